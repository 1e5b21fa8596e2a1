#!/usr/bin/env bash
# A short coverage-guided pass of each fuzz target with clang's libFuzzer (ASan + UBSan),
# from the same seed corpus and dictionaries the CTest driver runs use. Skips with a note
# when clang or its fuzzer runtime is missing. Usage: run_libfuzzer.sh [runs per target]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
runs="${1:-20000}"
out="$root/build/libfuzzer"
mkdir -p "$out"

flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$root")
if ! command -v clang++ >/dev/null 2>&1 ||
   ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
     clang++ "${flags[@]}" -x c++ - -o "$out/probe" >/dev/null 2>&1; then
  echo "libFuzzer pass skipped: clang++ with its fuzzer runtime (libclang-rt-14-dev) is not available"
  exit 0
fi

declare -A sources=(
  [json]="platform/json/json_reader.cpp"
  [plist]="platform/plist/property_list.cpp platform/plist/plist_value.cpp platform/plist/binary_plist_shape.cpp"
)
declare -A libs=([json]="" [plist]="$(pkg-config --libs libplist-2.0)")
for target in json plist; do
  src=()
  for s in ${sources[$target]}; do src+=("$root/$s"); done
  # shellcheck disable=SC2086
  clang++ "${flags[@]}" "$root/tests/fuzz/${target}_fuzz_target.cpp" "${src[@]}" \
    "$root/engine/core/log.cpp" ${libs[$target]} -o "$out/${target}_fuzz"
  # New inputs libFuzzer finds go to a scratch folder, never into the committed corpus.
  rm -rf "$out/${target}_found" && mkdir -p "$out/${target}_found"
  (cd "$out" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "./${target}_fuzz" -runs="$runs" -seed=1 -max_len=4096 \
      -dict="$root/tests/fuzz/${target}.dict" "$out/${target}_found" "$root/tests/fuzz/corpus/$target" \
      2>"$out/${target}_fuzz.log") || { tail -n 40 "$out/${target}_fuzz.log"; exit 1; }
  echo "libFuzzer: ${target} ran $runs inputs: $(grep -o 'cov: [0-9]*' "$out/${target}_fuzz.log" | tail -n 1)"
done
