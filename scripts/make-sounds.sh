#!/usr/bin/env bash
# Rebuilds the game's sound content: builds the generator (tools/soundgen) and writes every clip
# into content/audio/, printing each one's length, peak and RMS. The output is committed.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset debug >/dev/null
cmake --build --preset debug --target kelvaro_soundgen
./build/debug/tools/kelvaro_soundgen content/audio
