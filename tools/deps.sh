# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the set-up scripts: installs the Debian 12 packages that are
# missing, with sudo when not root. Usage: install_packages PKG...
install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Generates the locales that are missing, named as LANG names them
# (tr_TR.UTF-8), from the locales package, with sudo when not root; each is
# also enabled in /etc/locale.gen so a later locale-gen keeps it.
# Usage: install_locales NAME...
install_locales() {
    install_packages locales
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    local name lower
    for name in "$@"; do
        # locale -a spells UTF-8 as utf8.
        lower=$(printf '%s' "$name" | tr '[:upper:]' '[:lower:]' | sed 's/utf-8$/utf8/')
        locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | grep -qxF "$lower" && continue
        echo "Generating locale: $name"
        if [ -f /etc/locale.gen ] && grep -qE "^# *${name//./\\.} " /etc/locale.gen; then
            $sudo sed -i -E "s/^# *(${name//./\\.} )/\\1/" /etc/locale.gen
        fi
        $sudo localedef -i "${name%%.*}" -f "${name#*.}" "$name"
    done
}

BUILD_PACKAGES=(build-essential cmake qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
                libnova-dev libgl1-mesa-dri libxcb1-dev qt6-charts-dev)
TEST_PACKAGES=(xvfb xauth xdotool clang libclang-rt-14-dev appstream desktop-file-utils dpkg-dev locales
               lintian libhamlib-utils liberfa-dev python3 procps python3-icalendar
               clang-format)
