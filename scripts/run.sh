#!/usr/bin/env bash
# Builds Quillmere and starts it on its bundled idiom library.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# The main window is not built yet: show the bundled library's summary instead.
build/bin/quillmere-lib info build/bin/data
