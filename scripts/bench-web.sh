#!/usr/bin/env bash
# The web build's benchmarks in headless Chromium (web/tests/browser-bench.js), the fixed step
# against the native release build's.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh >/dev/null
cache=${GLIMMER_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/glimmerdrop-web}
export NODE_PATH=$cache/node/node_modules
cmake --preset release >/dev/null
cmake --build --preset release --target glimmerdrop >/dev/null
server=
trap '[ -z "$server" ] || kill "$server"' EXIT
# A fixed step's time: the difference of a 660 s and a 60 s run, over the 30000 steps between,
# so that neither start-up counts; each run the fastest of three, so that the machine's noise
# counts little, and each in a data folder of its own, from the same first-run credit.
native_step=$(python3 -c 'import subprocess, sys, tempfile, time
def run(seconds):
    with tempfile.TemporaryDirectory() as data:
        start = time.monotonic()
        subprocess.run(sys.argv[1:] + [str(seconds), "--data-dir", data],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        return time.monotonic() - start
fastest = lambda seconds: min(run(seconds) for _ in range(3))
print(f"{(fastest(660) - fastest(60)) / 30000 * 1e6:.1f}")' \
    build/release/app/glimmerdrop --headless --autoplay --seed 7 --seconds)
echo "native: $native_step µs a fixed step of the seeded headless run"
source scripts/web/serve.sh
serve_web
node web/tests/browser-bench.js "http://127.0.0.1:$port" "$native_step"
