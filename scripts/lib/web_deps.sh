# Sourced by scripts/web: the Debian packages of the browser build (Emscripten and the header-only
# libraries it compiles from their own folders) and of the browser tests (Chromium and its driver).
SCULLERY_WEB_PACKAGES=(
    emscripten libfast-float-dev libstb-dev libglm-dev nlohmann-json3-dev libcli11-dev libspdlog-dev
    libfmt-dev fonts-dejavu-core fonts-comfortaa python3 cmake ninja-build brotli gzip python3-fonttools
)
SCULLERY_BROWSER_PACKAGES=(chromium chromium-driver python3-selenium)

# Debian's Emscripten looks for its JavaScript helpers (acorn) where Debian installs node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
