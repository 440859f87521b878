#!/usr/bin/env bash
# Builds Quillmere with warnings as errors and runs every test; then builds the same tests
# with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and runs them there,
# stopping at the first report.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh -DQUILLMERE_WERROR=ON
ctest --test-dir build --output-on-failure -j"$(nproc)"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLMERE_SANITIZE=ON -DQUILLMERE_WERROR=ON \
    -DQUILLMERE_BENCH=OFF
cmake --build build-asan -j"$(nproc)"
# Leaks inside system libraries (fontconfig, Qt's own caches) are listed, with a reason
# each, in tests/lsan.supp; leaks of our own code are never suppressed.
LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
