#!/usr/bin/env bash
# Installs the Debian 12 packages the build and the tests need; with --fuzz, also the compiler of
# the fuzz preset; with --web, also what the web build and its browser tests need. Does nothing when all are present. apt's output goes to build/setup.log, so
# that a first run shows its stages rather than a thousand lines of package installation.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    build-essential cmake ninja-build pkg-config
    libsqlite3-dev nettle-dev nlohmann-json3-dev libcli11-dev
    libgtest-dev libbenchmark-dev
    libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    fonts-wqy-microhei tzdata
)
case "${1-}" in
    "") ;;
    # libFuzzer and clang's sanitizer runtimes: clang only recommends them, and recommendations
    # are not installed.
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    # dpkg-dev unpacks the source packages the web libraries are built from, tcl makes SQLite's
    # amalgamation.
    --web) packages+=(emscripten dpkg-dev tcl fonttools chromium nodejs) ;;
    *)
        echo "usage: scripts/install-deps.sh [--fuzz|--web]" >&2
        exit 2
        ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

count="${#missing[@]} packages"
[ ${#missing[@]} -eq 1 ] && count="1 package"
install=(apt-get install -y --no-install-recommends "${missing[@]}")
ask_for_root() {
    echo "Installing $count needs root. Run as root:" >&2
    echo "    apt-get update && DEBIAN_FRONTEND=noninteractive ${install[*]}" >&2
    echo "then run this command again." >&2
    exit 1
}

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || ask_for_root
    as_root=(sudo)
    # Asked here, while the terminal is ours: below, every output goes to the log.
    sudo -v || ask_for_root
fi

log=build/setup.log
mkdir -p build
: >"$log"
# Runs one stage with its output in the log; a failure shows where the log is and how it ends.
stage() {
    local title=$1
    shift
    echo "$title"
    if ! "$@" >>"$log" 2>&1; then
        echo "That failed. The last lines of $log:" >&2
        tail -n 20 "$log" | sed 's/^/    /' >&2
        exit 1
    fi
}

stage "Updating the package lists (log: $log)..." "${as_root[@]}" apt-get update
stage "Installing $count (log: $log)..." \
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
echo "Packages installed."
