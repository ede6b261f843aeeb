#!/usr/bin/env bash
# The Debian package, as tools/setup.sh test checks it after the tests: built by CPack from a
# Release build, free of lintian's error-class findings, its desktop entry and metainfo
# accepted by their validators, installed with apt from the file, and the installed program
# run by the batch tests (built in build-asan) in probe mode against nginx and in batch mode
# against the local mail servers.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

jobs=$(nproc)
# Built with Debian's hardening flags, as a Debian package is.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DQV3_TESTS=OFF \
      -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"
cmake --build build-package -j "$jobs"
rm -f build-package/qv3nd_*.deb
(cd build-package && cpack -G DEB)
deb=$(echo build-package/qv3nd_*.deb)

lintian --fail-on error --tag-display-limit 0 "$deb"

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
desktop-file-validate "$contents"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$contents"/usr/share/metainfo/*.metainfo.xml

as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends --reinstall "./$deb"
QV3ND_UNDER_TEST=/usr/bin/qv3nd build-asan/tests/batch/batch_tests
