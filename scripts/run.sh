#!/usr/bin/env bash
# Builds the release build and starts the game; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target glimmerdrop
exec build/release/app/glimmerdrop "$@"
