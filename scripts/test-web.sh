#!/usr/bin/env bash
# Builds the web build (scripts/build-web.sh) and tests it: the unit tests that can run under
# node, then the browser tests in headless Chromium against the native game's seeded run.
# Ends with one line, and a non-zero status when a test failed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
cache=${GLIMMER_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/glimmerdrop-web}
# emcc finds its own modules on NODE_PATH, the browser tests puppeteer-core.
export NODE_PATH=/usr/share/nodejs:$cache/node/node_modules

# The browser is driven through puppeteer-core (Debian's chromium; npm fetches no browser).
if [ ! -d "$NODE_PATH/puppeteer-core" ]; then
    mkdir -p "$cache/node"
    (cd "$cache/node" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund \
        puppeteer-core@22 >/dev/null)
fi

cmake --build build/web-cmake --target glimmer_tests
unit_status=0
ctest --test-dir build/web-cmake --verbose >build/web-cmake/ctest.log 2>&1 || unit_status=$?
grep -E '\[  (PASSED|FAILED) +\] [0-9]+ test' build/web-cmake/ctest.log || true

# The native run the browser's must repeat, in the language the browser reports.
cmake --preset release >/dev/null
cmake --build --preset release --target glimmerdrop >/dev/null
native=$(mktemp -d)
server=
trap 'rm -rf "$native"; [ -z "$server" ] || kill "$server"' EXIT
LANG=en_US.UTF-8 XDG_DATA_HOME=$native build/release/app/glimmerdrop --headless --autoplay \
    --seconds 60 --seed 7 >"$native/summary.txt" 2>"$native/log.txt"

source scripts/web/serve.sh
serve_web
browser_status=0
node web/tests/browser-test.js "http://127.0.0.1:$port" "$native/summary.txt" || browser_status=$?
if [ "$unit_status" -ne 0 ] || [ "$browser_status" -ne 0 ]; then
    echo "web tests failed (unit tests under node: status $unit_status; browser tests: status $browser_status)"
    exit 1
fi
echo "web tests passed"
