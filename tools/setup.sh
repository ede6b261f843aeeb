#!/usr/bin/env bash
# Sets a fresh Debian 12 machine up for qv3nd and builds it.
#   tools/setup.sh run [ARGS...]  installs what is missing, builds, runs build/qv3nd ARGS
#   tools/setup.sh test           installs what is missing, builds with the sanitizers, runs every test
#                                 (the runner's tests also under ThreadSanitizer), then builds,
#                                 checks, installs and runs the Debian package, and cross-builds
#                                 the Windows program and tests it under wine
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-run}
[ $# -gt 0 ] && shift

build_packages=(g++ cmake ninja-build libgtest-dev)
# The wizard: Qt 6 Widgets and Svg (the offscreen platform the tests use comes with
# libqt6gui6), a font the windows are measured by and one with the Chinese result label of
# the log; on a desktop the X11 and Wayland platforms.
ui_packages=(qt6-base-dev qt6-svg-dev fonts-dejavu-core fonts-wqy-microhei)
desktop_packages=(qt6-qpa-plugins qt6-wayland)
# The servers and console tools the tests run against, all on 127.0.0.1 (iproute2's ip and
# tc also make the shaped links of the throughput tests), gsettings with GNOME's proxy schema
# for the desktop proxy settings, and xdg-utils for the desktop's default browser and mail
# client.
test_packages=(nginx-light postfix dovecot-core dovecot-pop3d dovecot-imapd dovecot-lmtpd
               bind9-dnsutils iputils-ping traceroute iproute2 curl libglib2.0-bin gsettings-desktop-schemas
               xdg-utils
               # The JSON Schema validator the batch report's test checks the report with.
               python3-jsonschema
               # The package's build and checks: shlibdeps, lintian, the desktop and metainfo validators.
               dpkg-dev file lintian desktop-file-utils appstream
               # The Windows program: the cross compiler, GoogleTest's source, wine to run it,
               # NSIS and zip for its installer and archive, rsvg-convert and Pillow for its
               # icon and splash picture, a virtual X display and wine's fonts for its dialogs.
               g++-mingw-w64-x86-64-posix googletest wine wine64 nsis zip unzip librsvg2-bin python3-pil
               xvfb fonts-wine)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

install_missing() {
  local missing=()
  for p in "$@"; do
    installed "$p" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

jobs=$(nproc)
case "$mode" in
  run)
    install_missing "${build_packages[@]}" "${ui_packages[@]}" "${desktop_packages[@]}"
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV3_TESTS=OFF
    cmake --build build -j "$jobs"
    exec build/qv3nd "$@"
    ;;
  test)
    # postfix installs without a system-wide mail setup: the tests run it from their own folders.
    installed postfix ||
      echo "postfix postfix/main_mailer_type select No configuration" | as_root debconf-set-selections
    install_missing "${build_packages[@]}" "${ui_packages[@]}" "${test_packages[@]}"
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV3_WERROR=ON -DQV3_SANITIZE=ON
    cmake --build build-asan -j "$jobs"
    ctest --test-dir build-asan -j "$jobs" --output-on-failure
    # The child machinery's, the test runner's, the upload's and the script fetch's threads
    # once more under ThreadSanitizer.
    cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV3_WERROR=ON -DQV3_TSAN=ON
    cmake --build build-tsan -j "$jobs" --target jobs_tests runner_tests report_tests batch_tests wizard_tests
    ctest --test-dir build-tsan -j "$jobs" --output-on-failure -L 'jobs|runner|report|wizard'
    # The batch mode's threads, in the program its tests start (no pause at the program's exit,
    # which the tests time).
    TSAN_OPTIONS=atexit_sleep_ms=0 ctest --test-dir build-tsan -j "$jobs" --output-on-failure -L batch
    # The Debian package, built, checked, installed and run.
    tools/package-check.sh
    # The Windows program, cross-built and tested under wine.
    tools/windows-check.sh
    ;;
  *)
    echo "usage: tools/setup.sh run [ARGS...] | tools/setup.sh test" >&2
    exit 2
    ;;
esac
