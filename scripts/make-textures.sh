#!/usr/bin/env bash
# Rebuilds the game's surface textures: builds the generator (tools/texgen) and writes every
# texture into content/textures/. The output is committed.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset debug >/dev/null
cmake --build --preset debug --target kelvaro_texgen
./build/debug/tools/kelvaro_texgen content/textures
