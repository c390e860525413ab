# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the CPU scripts of bench/: a scratch home folder with a home
# station, and the measurement of a running program's CPU from /proc.

# Makes a scratch home folder with a Berlin home station in its settings and
# prints its path; the data folder is "$scratch/AppData/Roaming/Halvorin".
cpu_scratch_home() {
    local scratch
    scratch=$(mktemp -d)
    mkdir -p "$scratch/AppData/Roaming/Halvorin"
    cat > "$scratch/AppData/Roaming/Halvorin/Halvorin.ini" <<'INI'
[HOME_DATA]
Callsign=DL0ABC
Grid=JO62qm
Location=Berlin
TrackingSource=0
Latitude=52.52
Longitude=13.4
Frequency=1296.0
INI
    printf '%s\n' "$scratch"
}

# Reads the user and system time of process pid (all its threads) over the
# next `seconds` seconds and prints "name=X", X in percent of one core.
cpu_measure() {
    local pid=$1 seconds=$2 name=$3 start end hz
    start=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep "$seconds"
    end=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    hz=$(getconf CLK_TCK)
    awk -v a="$start" -v b="$end" -v hz="$hz" -v s="$seconds" -v n="$name" \
        'BEGIN { printf "%s=%.2f\n", n, (b - a) / hz / s * 100 }'
}

# Starts program with HOME=$scratch on the X server of $DISPLAY and waits for
# its main window; sets pid and window, or says so and exits. name labels
# the message.
cpu_start_window() {
    local program=$1 scratch=$2 name=$3
    HOME="$scratch" QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
    pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name "Orsel Halvorin" 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || { echo "$name: the program shows no window" >&2; exit 1; }
}

# Presses the window's map at a North American point (a DX station) and its
# view-mode, "+Hour" and play buttons, in window coordinates at the designed
# size: the central widget starts below the 20-pixel menu bar, the time
# panel at (1350, 824) inside it.
cpu_menu_height=20
cpu_click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; }
cpu_click_map() { cpu_click 500 $((cpu_menu_height + 250)); }
cpu_click_view_mode() { cpu_click $((1350 + 40 + 15)) $((cpu_menu_height + 824 + 15)); }
cpu_click_hour_step() { cpu_click $((1350 + 73 + 30)) $((cpu_menu_height + 824 + 80 + 15)); }
cpu_click_play() { cpu_click $((1350 + 250 + 15)) $((cpu_menu_height + 824 + 15)); }
