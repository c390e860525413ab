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
