#!/usr/bin/env bash
# Builds and runs the libFuzzer targets (fuzz/) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer.
#
#   bash scripts/fuzz.sh build                      build every target into build-fuzz/fuzz/
#   bash scripts/fuzz.sh list                       name the targets
#   bash scripts/fuzz.sh run TARGET [SECONDS] [ARGS...]
#                                                   fuzz one target (default 600 seconds)
#   bash scripts/fuzz.sh replay TARGET PATH...      run a target once on each file (or on
#                                                   every file of a folder), no fuzzing
#
# A run starts from the target's seeds in fuzz/corpus/TARGET/ and keeps what it learns in
# build-fuzz/corpus/TARGET/; crashing inputs land in build-fuzz/artifacts/TARGET/. Extra
# arguments of a run go to libFuzzer (for example -jobs=2).
# QUILLMERE_FUZZ_BUILD names another build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${QUILLMERE_FUZZ_BUILD:-build-fuzz}"

install_deps() {
    bash scripts/install-deps.sh
    local missing=()
    for p in clang libclang-rt-dev; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo_cmd=()
        [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
        "${sudo_cmd[@]}" apt-get update
        DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y \
            --no-install-recommends "${missing[@]}"
    fi
}

targets() {
    for source in fuzz/*Fuzzer.cpp; do
        basename "$source" .cpp
    done
}

case "${1:-}" in
    build)
        install_deps
        CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DQUILLMERE_FUZZ=ON -DQUILLMERE_SANITIZE=ON -DQUILLMERE_BENCH=OFF
        cmake --build "$build" --target fuzzers -j"$(nproc)"
        ;;
    list)
        targets
        ;;
    run | replay)
        target="${2:?name a target: bash scripts/fuzz.sh list}"
        program="$build/fuzz/$target"
        [ -x "$program" ] || { echo "no $program: run bash scripts/fuzz.sh build" >&2; exit 1; }
        export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
        export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
        if [ "$1" = replay ]; then
            shift 2
            exec "$program" -runs=0 "$@"
        fi
        seconds="${3:-600}"
        shift $(($# < 3 ? $# : 3))
        mkdir -p "$build/corpus/$target" "$build/artifacts/$target"
        dict=()
        [ -f "fuzz/dict/$target.dict" ] && dict=(-dict="fuzz/dict/$target.dict")
        exec "$program" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
            -print_final_stats=1 -artifact_prefix="$build/artifacts/$target/" "${dict[@]}" \
            "$@" "$build/corpus/$target" "fuzz/corpus/$target"
        ;;
    *)
        sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'
        exit 2
        ;;
esac
