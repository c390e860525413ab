#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's screenshots: the program under Xvfb with example settings
# (home station Q0XYZ in JO62qm, the example lists, 1296 MHz), the displayed
# time set to 2025-07-18 07:00:00 UTC, when the Moon stands about 40 degrees
# up at both ends, and the DX station Q0JKL in FN42kl.
#
# Usage: tools/screenshots.sh [BUILD_DIR]   (default: build; built if needed)
# HALVORIN_SHOT_DISPLAY picks the X display (default :33). Writes docs/*.png.
#
# It drives the program as a user would, with the keyboard where the dialogs
# allow and the mouse for the panel buttons, at the places the main window's
# form gives them (a menu bar about 20 pixels high above the panels). There
# is no window manager: keys go to the window under the pointer, or to the
# one given the focus.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
install_packages xvfb xdotool imagemagick

build=${1:-build}
display=${HALVORIN_SHOT_DISPLAY:-:33}
out=docs

if [ ! -x "$build/halvorin" ]; then
    install_packages "${BUILD_PACKAGES[@]}"
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
    cmake --build "$build" -j6 --target halvorin
fi

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

data="$work/AppData/Roaming/Halvorin"
mkdir -p "$data"
cp examples/*.txt "$data/"
cat > "$data/Halvorin.ini" <<'EOF'
[HOME_DATA]
Callsign=Q0XYZ
Grid=JO62qm
Location=Example City
TrackingSource=0
Latitude=52.5208333333
Longitude=13.375
Frequency=1296
EOF

Xvfb "$display" -screen 0 1920x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done

HOME="$work" "$build/halvorin" >"$work/halvorin.log" 2>&1 &
app_pid=$!
main=$(xdotool search --sync --onlyvisible --name '^Orsel Halvorin')
sleep 2

key() { xdotool key --delay 40 "$@"; }
# Home, then Down n times: the nth item of the focused combo box.
pick() {
    key Home
    local i
    for ((i = 0; i < $1; i++)); do key Down; done
}
click() { xdotool mousemove "$1" "$2" click 1; }

# The time dialog, from the ≡ button of the time panel: month, day, year
# (from 2000), hour, minute, second; Return is OK.
click 1365 863
xdotool search --sync --onlyvisible --name '^Time and Date Configuration$' >/dev/null
pick 6; key Tab; pick 17; key Tab; pick 25; key Tab; pick 7; key Tab; pick 0; key Tab; pick 0
key Return
sleep 1

# The DX entry dialog, from the DX grid button: call sign, Tab, grid; Return
# finishes the grid (which places the station) and is OK.
click 579 939
xdotool search --sync --onlyvisible --name '^Dx Select$' >/dev/null
xdotool type --delay 40 Q0JKL
key Tab
xdotool type --delay 40 FN42kl
key Return
sleep 1

# Out of the map, so no hover label shows; the panels refresh each second.
xdotool mousemove 1900 1190
sleep 3

mkdir -p "$out"
# Three quarters of the size in 256 colours keeps each picture small.
shrink() { convert "$1" -resize 75% -dither None -colors 256 "PNG8:$2"; }
import -window "$main" "$work/main.png"
shrink "$work/main.png" "$out/main-window.png"
echo "wrote $out/main-window.png"

# Plan > Mutual Windows opens on its first field; seven Tabs lead to the
# Plan button (the conditions, the DX choice, its grid and list fields),
# Space presses it. The plan covers the days ahead of the displayed time.
xdotool windowfocus --sync "$main"
key alt+p
sleep 0.5
key Return
planner=$(xdotool search --sync --onlyvisible --name '^Mutual Windows')
sleep 1
xdotool windowfocus --sync "$planner"
for _ in $(seq 7); do key Tab; done
key space
sleep 8
xdotool mousemove 1900 1190
sleep 1
import -window "$planner" "$work/planner.png"
shrink "$work/planner.png" "$out/mutual-windows.png"
echo "wrote $out/mutual-windows.png"
