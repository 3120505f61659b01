#!/usr/bin/env bash
# Builds the libraries of the web build from Debian's own source packages into a cache outside
# the checkout: emscripten's ports would need the internet. Each library is built once; later
# runs (and CI on the same machine) find its stamp and skip it. Usage: build-deps.sh CACHE_DIR
set -euo pipefail
cache=$1
src=$cache/src
work=$cache/build
prefix=$cache/prefix
mkdir -p "$src" "$work" "$prefix/lib" "$prefix/include"
jobs=$(nproc)
export NODE_PATH=/usr/share/nodejs

# apt-get source needs a deb-src entry for the mirror and suites the binary packages come from.
ensure_sources() {
    if apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1; then return; fi
    local as_root=()
    [ "$(id -u)" -ne 0 ] && as_root=(sudo)
    local entries
    # Each stanza of binary packages again, for their sources.
    entries=$(awk 'BEGIN { RS = ""; ORS = "\n\n" }
                   /(^|\n)Types: deb(\n|$)/ { sub(/Types: deb/, "Types: deb-src"); print }' \
        /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
    local target=/etc/apt/sources.list.d/glimmerdrop-web-src.sources
    if [ -z "$entries" ]; then  # the one-line format of older installations
        entries=$(sed -n 's/^deb /deb-src /p' /etc/apt/sources.list)
        target=/etc/apt/sources.list.d/glimmerdrop-web-src.list
    fi
    echo "$entries" | "${as_root[@]}" tee "$target" >/dev/null
    "${as_root[@]}" apt-get update -qq
}

# The unpacked source tree of a Debian source package, fetched on first use.
source_of() {
    local package=$1
    local dir
    dir=$(find "$src" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n1)
    if [ -z "$dir" ]; then
        (cd "$src" && apt-get source -qq "$package" >/dev/null 2>&1)
        dir=$(find "$src" -maxdepth 1 -type d -name "$package-[0-9]*" | head -n1)
    fi
    echo "$dir"
}

done_stamp() { echo "$prefix/.built-$1"; }

# Runs one library's build with its output in its own log, unless its stamp says it is built.
build() {
    local name=$1
    shift
    [ -f "$(done_stamp "$name")" ] && return 0
    local log=$work/$name.log
    echo "web dependency: $name"
    if ! "$@" >"$log" 2>&1; then
        echo "web dependency $name failed; the end of $log:" >&2
        tail -n 30 "$log" >&2
        return 1
    fi
    touch "$(done_stamp "$name")"
}

cmake_build() {
    local name=$1 dir=$2
    shift 2
    rm -rf "${work:?}/$name"
    emcmake cmake -S "$dir" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
    cmake --build "$work/$name" -j "$jobs"
    cmake --install "$work/$name"
}

sdl2() {
    cmake_build sdl2 "$(source_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
}

sdl2_image() {
    cmake_build sdl2_image "$(source_of libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
        -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
        -DSDL2IMAGE_JPG_SAVE=OFF
}

sdl2_mixer() {
    cmake_build sdl2_mixer "$(source_of libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
}

freetype() {
    cmake_build freetype "$(source_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

sdl2_ttf() {
    cmake_build sdl2_ttf "$(source_of libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF \
        -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

box2d() {
    cmake_build box2d "$(source_of box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF \
        -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

googletest() {
    cmake_build googletest "$(source_of googletest)" -DBUILD_GMOCK=OFF \
        -Dgtest_disable_pthreads=ON
}

# The amalgamation is made natively (it needs tclsh), then compiled for the web.
sqlite() {
    local dir
    dir=$(source_of sqlite3)
    rm -rf "${work:?}/sqlite" && mkdir -p "$work/sqlite"
    (cd "$work/sqlite" && "$dir/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c)
    emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c "$work/sqlite/sqlite3.c" \
        -o "$work/sqlite/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite/sqlite3.o"
    cp "$work/sqlite/sqlite3.h" "$prefix/include/"
}

nettle() {
    local dir
    dir=$(source_of nettle)
    rm -rf "${work:?}/nettle" && mkdir -p "$work/nettle"
    cd "$work/nettle"
    emconfigure "$dir/configure" --host=wasm32-unknown-emscripten --prefix="$prefix" \
        --disable-shared --disable-assembly --disable-public-key --disable-openssl \
        --disable-documentation --disable-fat
    emmake make -j "$jobs" libnettle.a
    cp libnettle.a "$prefix/lib/"
    mkdir -p "$prefix/include/nettle"
    cp "$dir"/*.h "$prefix/include/nettle/"
    cp nettle-stdint.h version.h "$prefix/include/nettle/" 2>/dev/null || true
}

# Header-only libraries: the native packages' headers are the same on the web.
headers() {
    cp -r /usr/include/nlohmann /usr/include/CLI "$prefix/include/"
}

ensure_sources
build headers headers
# Independent chains at once: SDL2's configuration alone is serial and long.
status=0
{ build sdl2 sdl2 && build sdl2_image sdl2_image && build sdl2_mixer sdl2_mixer &&
    build freetype freetype && build sdl2_ttf sdl2_ttf; } &
sdl_chain=$!
{ build box2d box2d && build googletest googletest; } &
other_chain=$!
build sqlite sqlite || status=1
build nettle nettle || status=1
wait "$sdl_chain" || status=1
wait "$other_chain" || status=1
exit "$status"
