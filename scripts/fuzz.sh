#!/usr/bin/env bash
# Builds one fuzz target with clang and libFuzzer into build-fuzz and runs it:
#   scripts/fuzz.sh dxf|xlsx [seconds] [libFuzzer options...]
# See tools/fuzz/README.md. Not part of the normal build or the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
kind="${1:?dxf or xlsx}"
seconds="${2:-300}"
shift $(($# > 1 ? 2 : 1))
if ! command -v clang++ >/dev/null; then
  echo "clang is needed: apt-get install clang libclang-rt-14-dev" >&2
  exit 1
fi
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DORVANE_FUZZ=ON -DORVANE_TESTS=OFF -DORVANE_BENCH=OFF >/dev/null
cmake --build build-fuzz --target "fuzz_$kind"
mkdir -p "build-fuzz/corpus-$kind"
seeds=("tests/corpus/$kind")
[ "$kind" = dxf ] && seeds+=(resources)
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  "build-fuzz/tools/fuzz/fuzz_$kind" -max_total_time="$seconds" -rss_limit_mb=4096 \
  "build-fuzz/corpus-$kind" "${seeds[@]}" "$@"
