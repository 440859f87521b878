#!/usr/bin/env bash
# Builds Quillmere and starts the program on its bundled idiom library (build/bin/data).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/bin/quillmere
