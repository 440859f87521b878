#!/usr/bin/env bash
# Builds Quillmere with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DQUILLMERE_WERROR=ON
ctest --test-dir build --output-on-failure -j"$(nproc)"
