#!/usr/bin/env bash
# Brings the web build up to date, serves build/web on 127.0.0.1 and prints the address
# (browsers load the wasm only over http; port: $1, else 8080).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh  # nothing to do when it is up to date
port=${1:-8080}
echo "Glimmerdrop: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory build/web "$port"
