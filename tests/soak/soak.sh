#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program under Xvfb for MINUTES minutes the way an operator's
# shack leaves it: play mode at "+Week", the view mode switched every few
# seconds, the pointer moving over the map, a station list opened and closed
# now and then. Samples resident memory and open file descriptors every 10 s
# and prints one line:
#   soak_minutes=N rss_growth_mb=X fd_growth=Y crashes=Z
# Growth is that of the floor: the lowest sample of the last stretch against
# the lowest of the first stretch after the first minute, each a quarter of
# the samples but no more than five minutes: opening a list or drawing the
# globes swings the resident size by tens of MB and back, and the pictures
# and textures alive at a sample add 2.5 MB steps for a minute or two.
# Every sample also goes to standard error. Exits non-zero on a crash, on
# descriptor growth or, in runs of 10 minutes or more, on more than 5 MB
# memory growth: in the first minutes the heap and Qt's caches still grow
# towards their plateau (about 193 MB here), so a short run only reports it.
#
# usage: tests/soak/soak.sh MINUTES [PROGRAM]
set -euo pipefail
cd "$(dirname "$0")/../.."
minutes=${1:-2}
program=$(readlink -f "${2:-build/halvorin}")
command -v xdotool >/dev/null || { . tools/deps.sh; install_packages xdotool; }

scratch=$(mktemp -d)
data="$scratch/AppData/Roaming/Halvorin"
mkdir -p "$data"
cat > "$data/Halvorin.ini" <<'INI'
[HOME_DATA]
Callsign=Q0SOAK
Grid=FN42kl
Location=Soak test
TrackingSource=0
Latitude=42.479
Longitude=-71.125
Frequency=1296
INI
for f in examples/*.txt; do [ -f "$f" ] && cp "$f" "$data/"; done

exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$scratch/display")"

cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

start_program() {
    HOME="$scratch" QT_QPA_PLATFORM=xcb "$program" >"$scratch/log" 2>&1 &
    app_pid=$!
    window=""
    for _ in $(seq 100); do
        window=$(xdotool search --name "Orsel Halvorin" 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || { echo "soak: the program shows no window" >&2; cat "$scratch/log" >&2; exit 1; }
    sleep 2
    # The central widget starts below the menu bar.
    menu_height=20
}

click() { xdotool mousemove --window "$window" "$1" "$2" click 1 2>/dev/null || true; }

# Panel button centres in central-widget coordinates (frame origin + button).
press_week_plus() { click $((1350 + 220 + 30)) $((menu_height + 824 + 80 + 15)); }
press_play()      { click $((1350 + 250 + 15)) $((menu_height + 824 + 15)); }
press_view_mode() { click $((1350 + 40 + 15)) $((menu_height + 824 + 15)); }
open_and_close_list() {
    click 35 10
    sleep 0.3
    # Configure, Favorites, then the last entry of the submenu: the favourites list.
    xdotool key --window "$window" Down Down Down Right Up Return 2>/dev/null || true
    sleep 2
    xdotool key Escape 2>/dev/null || true
    sleep 0.3
}

crashes=0
start_program
press_week_plus
press_play

rss_kb() { awk '/^VmRSS/ {print $2}' "/proc/$app_pid/status" 2>/dev/null || echo 0; }
# Open descriptors, less the one eventfd that each thread's event loop holds:
# Qt's pool threads (image conversions use them) end after 30 s idle and come
# back on demand, so their eventfds come and go without leaking. An eventfd
# beyond one a thread still counts.
fds() {
    local all event threads
    all=$(ls "/proc/$app_pid/fd" 2>/dev/null | wc -l)
    event=$(ls -l "/proc/$app_pid/fd" 2>/dev/null | grep -c 'anon_inode:\[eventfd\]' || true)
    threads=$(ls "/proc/$app_pid/task" 2>/dev/null | wc -l)
    if [ "$event" -gt "$threads" ]; then echo $((all - threads)); else echo $((all - event)); fi
}

end=$(( $(date +%s) + minutes * 60 ))
start=$(date +%s)
next_sample=$start
rss_samples=(); fd_samples=()
step=0
while [ "$(date +%s)" -lt "$end" ]; do
    if ! kill -0 "$app_pid" 2>/dev/null; then
        crashes=$((crashes + 1))
        echo "soak: the program stopped; its log:" >&2
        tail -n 20 "$scratch/log" >&2 || true
        start_program
        press_week_plus
        press_play
        rss_samples=(); fd_samples=()
    fi
    now=$(date +%s)
    if [ "$now" -ge "$next_sample" ]; then
        rss=$(rss_kb); fd=$(fds)
        echo "sample t=$((now - start))s rss_kb=$rss fds=$fd" >&2
        if [ $((now - start)) -ge 60 ]; then
            rss_samples+=("$rss"); fd_samples+=("$fd")
        fi
        next_sample=$((next_sample + 10))
    fi
    step=$((step + 1))
    # The pointer wanders over the map every step; the view flips every 5 s
    # (and back), a list opens every 20 s.
    xdotool mousemove --window "$window" $((20 + RANDOM % 1600)) $((menu_height + RANDOM % 800)) 2>/dev/null || true
    if [ $((step % 10)) -eq 0 ]; then press_view_mode; fi
    if [ $((step % 40)) -eq 0 ]; then open_and_close_list; fi
    sleep 0.5
done

[ ${#rss_samples[@]} -gt 0 ] || { rss_samples=("$(rss_kb)"); fd_samples=("$(fds)"); }
# floor_growth V1 V2 ...: lowest of the last stretch minus lowest of the first.
floor_growth() {
    printf '%s\n' "$@" | awk '{v[NR] = $1} END {
        n = int(NR / 4); if (n > 30) n = 30; if (n < 3) n = 3; if (n > NR) n = NR
        a = v[1]; for (i = 1; i <= n; i++) if (v[i] < a) a = v[i]
        b = v[NR]; for (i = NR - n + 1; i <= NR; i++) if (v[i] < b) b = v[i]
        print b - a }'
}
rss_growth_mb=$(awk -v k="$(floor_growth "${rss_samples[@]}")" 'BEGIN {printf "%.1f", k / 1024}')
fd_growth=$(floor_growth "${fd_samples[@]}")
echo "soak_minutes=$minutes rss_growth_mb=$rss_growth_mb fd_growth=$fd_growth crashes=$crashes"
if [ "$minutes" -ge 10 ]; then
    awk -v g="$rss_growth_mb" 'BEGIN {exit !(g < 5.0)}' || { echo "soak: memory grew by $rss_growth_mb MB" >&2; exit 1; }
fi
[ "$fd_growth" -le 0 ] || { echo "soak: $fd_growth more file descriptors" >&2; exit 1; }
[ "$crashes" -eq 0 ] || exit 1
