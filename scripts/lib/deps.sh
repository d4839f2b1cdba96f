# Sourced by scripts/run and scripts/test: installs the Debian packages the build needs when missing.
SCULLERY_PACKAGES=(
    cmake ninja-build g++ pkg-config clang-format
    libsdl2-dev libepoxy-dev libstb-dev libfast-float-dev libgl1-mesa-dri libegl-mesa0
    libglm-dev nlohmann-json3-dev libsqlite3-dev libspdlog-dev libcli11-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-dejavu-core fonts-comfortaa xvfb xauth
)

scullery_install_deps() {
    scullery_install_packages "${SCULLERY_PACKAGES[@]}"
}

# Installs the named Debian packages that are not installed yet.
scullery_install_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "error: packages missing (${missing[*]}) and neither root nor sudo is available" >&2
            return 1
        fi
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq || return 1
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}

# SCULLERY_JOBS caps the parallelism when the machine is shared.
scullery_jobs() {
    if [ -n "${SCULLERY_JOBS:-}" ]; then
        echo "$SCULLERY_JOBS"
        return
    fi
    nproc 2>/dev/null || echo 2
}
