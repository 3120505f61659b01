#!/usr/bin/env bash
# Builds the web build (scripts/build-web.sh) and tests it: the unit tests that can run under
# node, then the browser tests in headless Chromium against the native game's seeded run.
# Ends, as scripts/test.sh does, with the failing tests' names and one line "N passed, N failed";
# the status is non-zero when a test failed or a part did not run.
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
node web/tests/browser-test.js "http://127.0.0.1:$port" "$native/summary.txt" \
    | tee build/web-cmake/browser-test.log || browser_status=$?

# gtest's own count of the unit tests (a crash leaves none), and the browser tests' ok and FAIL.
count() { sed -nE "s/$1/\1/p" "$2" | tail -1; }
passed=$(count '^1: \[  PASSED  \] ([0-9]+) tests?\.$' build/web-cmake/ctest.log)
failed=$(count '^1: \[  FAILED  \] ([0-9]+) tests?, listed below:$' build/web-cmake/ctest.log)
problems=()
[ -n "$passed" ] || problems+=("the unit tests under node did not finish (ctest status $unit_status)")
passed=$((${passed:-0} + $(grep -c '^ok ' build/web-cmake/browser-test.log || true)))
failed=$((${failed:-0} + $(grep -c '^FAIL ' build/web-cmake/browser-test.log || true)))
if [ "$browser_status" -ne 0 ] && ! grep -q '^FAIL ' build/web-cmake/browser-test.log; then
    problems+=("the browser tests stopped (status $browser_status)")
fi
echo
if [ "$failed" -ne 0 ]; then
    echo "Failed tests:"
    # gtest's list after the run: the names alone, without the time each took.
    sed -nE 's/^1: \[  FAILED  \] ([^ ]+\.[^ ]+)$/    node: \1/p' build/web-cmake/ctest.log
    sed -nE 's/^FAIL (.*)/    browser: \1/p' build/web-cmake/browser-test.log
fi
closing="$passed passed, $failed failed"
for problem in "${problems[@]}"; do closing+="; $problem"; done
echo "$closing"
if [ "$failed" -ne 0 ] || [ ${#problems[@]} -ne 0 ]; then exit 1; fi
