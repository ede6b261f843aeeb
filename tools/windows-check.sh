#!/usr/bin/env bash
# The Windows program, as tools/setup.sh test checks it after the Linux tests: cross-built with
# mingw-w64, its tests run under wine against the real servers that the server broker (built in
# build-asan) starts for them on 127.0.0.1, except the cases that tests/windows_exclusions.txt
# names with their reasons; the wizard's dialogs on a virtual X display, where they also draw
# the pictures of the README's Windows section into build-win/screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
build=build-win
# wine's state in the build folder, never in the home; no questions about its add-ons.
export WINEPREFIX=$PWD/$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

broker_pid=
display_pid=
finish() {
  for pid in $broker_pid $display_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  wineserver -k 2>/dev/null || true
}
trap finish EXIT

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
      -DCMAKE_BUILD_TYPE=Release -DQV3_WERROR=ON -DQV3_WIZARD=OFF
cmake --build "$build" -j "$jobs"
# The dialogs' display, Xvfb on a free display number, there before wine's desktop starts.
rm -f "$build/xvfb.display"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5> "$build/xvfb.display" 2> "$build/xvfb.log" &
display_pid=$!
for _ in $(seq 100); do [ -s "$build/xvfb.display" ] && break; sleep 0.1; done
export DISPLAY
DISPLAY=:$(cat "$build/xvfb.display")
# One wineserver for the whole run, so that no test pays for the prefix's start (it needs
# the prefix's folder, which a fresh build folder does not have yet).
mkdir -p "$WINEPREFIX"
wineserver -p
wineboot --init
# wine draws the windows' frames itself (there is no window manager) and needs fonts of its
# own in the prefix, else labels clip; the log's fixed-width font takes the result label's
# Chinese characters, and the dialog font the verdict list's marks, from WenQuanYi
# (fonts-wqy-microhei, as the Qt face's tests have it).
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f > /dev/null
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp /usr/share/wine/fonts/*.ttf /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$WINEPREFIX/drive_c/windows/Fonts/"
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v 'Courier New' \
     /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei Mono' /f > /dev/null
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma \
     /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f > /dev/null
rm -rf "$build/screenshots" && mkdir -p "$build/screenshots"
export QV3_SCREENSHOTS
QV3_SCREENSHOTS=$(winepath -w "$build/screenshots")

cmake --build build-asan --target server_broker
# The port of an earlier run's broker must not be taken for this one's.
rm -f "$build/broker.port"
build-asan/tests/support/server_broker > "$build/broker.port" &
broker_pid=$!
# An ASan broker on a loaded machine may take a few seconds to listen.
for _ in $(seq 300); do [ -s "$build/broker.port" ] && break; sleep 0.1; done
export QV3_SERVER_BROKER
QV3_SERVER_BROKER=$(cat "$build/broker.port")

excluded=$(grep -v '^#' tests/windows_exclusions.txt | awk 'NF { print $2 }' | paste -sd '|')
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 120 -E "$excluded"
for picture in "$build"/screenshots/*.bmp; do
  /usr/bin/python3 -c 'import sys; from PIL import Image; Image.open(sys.argv[1]).save(sys.argv[2])' \
    "$picture" "${picture%.bmp}.png"
done

# The installer and the zip; the installer run silently, the installed program's probe mode
# against nginx and its batch mode against the mail servers, then the uninstaller, after which
# nothing of the program is left.
rm -f "$build"/qv3nd-*-win64.*
(cd "$build" && cpack -G "NSIS;ZIP" > cpack.log)
# The listing read whole first: grep -q ending early would leave unzip writing to a closed pipe.
listing=$(unzip -l "$build"/qv3nd-*-win64.zip)
grep -q 'qv3nd\.exe' <<< "$listing"
grep -q 'qv3nd\.com' <<< "$listing"
wine "$(echo "$build"/qv3nd-*-win64.exe)" /S
folder="$WINEPREFIX/drive_c/Program Files/Corvane qv3nd"
program="C:\\Program Files\\Corvane qv3nd\\qv3nd.exe"
test -f "$folder/qv3nd.exe"

result_ok=$'\xa6\x5e\xb6\xc7\xbf\xf9\xbb\x7e: 0\r\r'
# Servers of the broker's for as long as descriptors 3 and 4 stay open.
exec 3<>"/dev/tcp/127.0.0.1/$QV3_SERVER_BROKER"
printf 'nginx\n0\n' >&3
read -r status http_port nginx_folder <&3
[ "$status" = OK ]
echo '<html>qv3</html>' > "$nginx_folder/www/index.html"
output=$(wine "$program" -case HTTP -host 127.0.0.1 -port "$http_port" 2>&1)
grep -aqF "$result_ok" <<< "$output" || { echo "installed probe mode: $output" >&2; exit 1; }

# Typed in a console, as a user does: cmd finds qv3nd.com before qv3nd.exe, the window
# program, which it starts and waits for, handing on its status (cmd would neither wait for
# qv3nd.exe nor take its status). The probe's output comes before the next prompt.
printf '%s\r\n' "cd /d \"C:\\Program Files\\Corvane qv3nd\"" \
       "qv3nd -case HTTP -host 127.0.0.1 -port $http_port" 'echo status %ERRORLEVEL%' \
       'qv3nd -batch -nosuch' 'echo status %ERRORLEVEL%' exit > "$build/console-session.txt"
output=$(wine cmd < "$build/console-session.txt" 2>&1)
statuses=$(grep -ao '>status [0-9]*' <<< "$output" | paste -sd ' ')
[ "$statuses" = ">status 0 >status 2" ] && grep -aqF "$result_ok" <<< "${output%%>status*}" ||
  { echo "typed in a console: $output" >&2; exit 1; }

# The Start-menu entry opens the wizard: the splash, then the setup page, no console.
entry=$(find "$WINEPREFIX/drive_c" -name 'Corvane qv3nd.lnk' | head -n 1)
[ -n "$entry" ] || { echo "no Start-menu entry" >&2; exit 1; }
QV3_START_ENTRY=$(winepath -w "$entry") QV3_SCREENSHOTS= wine "$build/win32_ui_tests.exe" \
  --gtest_filter='ProgramStart.*' > "$build/start-entry.log" 2>&1 ||
  { cat "$build/start-entry.log" >&2; exit 1; }

exec 4<>"/dev/tcp/127.0.0.1/$QV3_SERVER_BROKER"
printf 'mail\n0\n' >&4
read -r status smtp_port pop3_port imap_port _ <&4
[ "$status" = OK ]
work=$build/installed-run
rm -rf "$work" && mkdir -p "$work"
printf '%s\r\n' "SMTP -host 127.0.0.1 -port $smtp_port" "POP3 -host 127.0.0.1 -port $pop3_port" \
       "IMAP -host 127.0.0.1 -port $imap_port" > "$work/mail.conf"
output=$(cd "$work" && QV3ND_PASS='Qv3-pw!x7' wine "$program" -batch -script mail.conf -out run.out \
         -user tester -domain qv3.test 2>&1)
[ "$(grep -acF "$result_ok" <<< "$output")" -eq 3 ] || { echo "installed batch mode: $output" >&2; exit 1; }
exec 3>&- 4>&-

wine "$folder/Uninstall.exe" /S
# The uninstaller copies itself away and goes on from there.
for _ in $(seq 100); do [ -e "$folder" ] || break; sleep 0.1; done
[ ! -e "$folder" ] || { echo "left after the uninstall:" >&2; find "$folder" >&2; exit 1; }
! find "$WINEPREFIX/drive_c" -iname '*corvane*' | grep . >&2
! wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvane qv3nd' > /dev/null 2>&1
echo "Windows installer: installed, run and uninstalled"
