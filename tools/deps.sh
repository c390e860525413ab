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

BUILD_PACKAGES=(build-essential cmake qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
                libnova-dev libgl1-mesa-dri qt6-charts-dev)
TEST_PACKAGES=(xvfb xauth xdotool clang libclang-rt-14-dev appstream desktop-file-utils dpkg-dev)
