#!/usr/bin/env bash
# Builds the game for the browser into build/web/ (index.html, its script, wasm and data). On a
# fresh Debian 12 it installs what it needs; the libraries, built from Debian's source packages,
# are kept in a cache outside the checkout ($GLIMMER_WEB_CACHE, else ~/.cache/glimmerdrop-web)
# and built only once.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web

cache=${GLIMMER_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/glimmerdrop-web}
scripts/web/build-deps.sh "$cache"

export NODE_PATH=/usr/share/nodejs
build=build/web-cmake
mkdir -p "$build"
# Replaced only when it changes: the page is linked again whenever the font is newer.
scripts/web/make-font.py /usr/share/fonts/truetype/wqy/wqy-microhei.ttc "$build/font.new.ttf" \
    Assets platform app >/dev/null
cmp -s "$build/font.new.ttf" "$build/font.ttf" || mv "$build/font.new.ttf" "$build/font.ttf"
# node 20 rejects the test emulator emcmake sets; the tests under node get their own flag.
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DGLIMMER_WEB_PREFIX="$cache/prefix" -DGLIMMER_WEB_FONT="$PWD/$build/font.ttf" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch" >/dev/null
cmake --build "$build" --target glimmerdrop

mkdir -p build/web
cp "$build/app/glimmerdrop.html" build/web/index.html
cp "$build/app/glimmerdrop.js" "$build/app/glimmerdrop.wasm" "$build/app/glimmerdrop.data" build/web/
echo "build/web: $(du -b build/web/glimmerdrop.wasm | cut -f1) bytes of wasm," \
    "$(du -b build/web/glimmerdrop.data | cut -f1) of data"
