#!/usr/bin/env bash
# Builds the web build when it is missing, serves build/web on 127.0.0.1 and prints the address
# (browsers load the wasm only over http; port: $1, else 8080).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/web/index.html ] || scripts/build-web.sh
port=${1:-8080}
echo "Glimmerdrop: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
