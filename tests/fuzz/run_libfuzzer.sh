#!/usr/bin/env bash
# A coverage-guided pass of every fuzz target with clang's libFuzzer (ASan + UBSan), from the
# same seed corpus and dictionaries the CTest driver runs use. The targets and the libraries
# they need build with clang 16 in build/libfuzzer (FUZZ_LIBFUZZER); the targets run side by
# side, one process each. Skips with a note when clang 16 or its fuzzer runtime is missing.
#
#   run_libfuzzer.sh                    the short pass of ./test (a fixed number of inputs each)
#   run_libfuzzer.sh --runs N           N inputs per target
#   run_libfuzzer.sh --time S [json]    S seconds per target (of the targets named, else all)
#
# New inputs libFuzzer finds go to build/libfuzzer/found/<target>, never into the committed
# corpus; a failing input is left as build/libfuzzer/crashes/<target>-crash-<hash>.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build/libfuzzer"
runs=1000000
seconds=""
names=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --time) seconds="$2"; shift 2 ;;
    -*) echo "usage: $0 [--runs N | --time SECONDS] [TARGET...]" >&2; exit 2 ;;
    *) names+=("$1"); shift ;;
  esac
done

cxx=clang++-16
mkdir -p "$out"
if ! command -v "$cxx" >/dev/null 2>&1 ||
   ! echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
     "$cxx" -fsanitize=fuzzer,address,undefined -x c++ - -o "$out/probe" >/dev/null 2>&1; then
  echo "libFuzzer pass skipped: $cxx with its fuzzer runtime (libclang-rt-16-dev) is not available"
  exit 0
fi

# Assertions stay on (no NDEBUG); -O1 keeps the stacks of reports readable.
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER="$cxx" \
  -DFUZZ_LIBFUZZER=ON -DBUILD_BENCHMARKS=OFF >"$out/configure.log" ||
  { tail -n 40 "$out/configure.log"; exit 1; }

# The list CMake writes: name, executable, seed folder, dictionary.
declare -A exe corpus dict
all=()
while read -r name path seeds words; do
  all+=("$name"); exe[$name]="$path"; corpus[$name]="$seeds"; dict[$name]="$words"
done <"$out/fuzz_targets.txt"
[ ${#names[@]} -eq 0 ] && names=("${all[@]}")
build=()
for name in "${names[@]}"; do
  [ -n "${exe[$name]:-}" ] || { echo "no fuzz target $name (there are: ${all[*]})" >&2; exit 2; }
  build+=("$(basename "${exe[$name]}")")
done
cmake --build "$out" --target "${build[@]}" >"$out/build.log" || { tail -n 60 "$out/build.log"; exit 1; }

if [ -n "$seconds" ]; then limit=(-max_total_time="$seconds"); else limit=(-runs="$runs"); fi
mkdir -p "$out/crashes"
pids=()
for name in "${names[@]}"; do
  rm -rf "$out/found/$name" && mkdir -p "$out/found/$name"
  (cd "$out" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "${exe[$name]}" "${limit[@]}" -seed=1 -max_len=4096 -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$out/crashes/$name-" -dict="${dict[$name]}" \
      "$out/found/$name" "${corpus[$name]}" >"$out/$name.log" 2>&1) &
  pids+=($!)
done

failed=()
for i in "${!names[@]}"; do
  name="${names[$i]}"
  if wait "${pids[$i]}"; then
    # The last status line: "#N DONE cov: C ft: F corp: K/SIZE ...".
    done_line=$(grep -E '^#[0-9]+' "$out/$name.log" | tail -n 1 || true)
    inputs=$(grep -o '^stat::number_of_executed_units: [0-9]*' "$out/$name.log" | grep -o '[0-9]*$' || true)
    took=$(grep -oE '^Done [0-9]+ runs in [0-9]+' "$out/$name.log" | grep -oE '[0-9]+$' || true)
    echo "libFuzzer: $name ran ${inputs:-?} inputs in ${took:-?} s:$(echo "$done_line" |
      grep -oE ' (cov|ft): [0-9]+| corp: [0-9]+' | tr -d '\n' || true)"
  else
    failed+=("$name")
    echo "libFuzzer: $name FAILED (log: $out/$name.log)"
    grep -A 40 -m 1 -E 'ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error' \
      "$out/$name.log" || tail -n 30 "$out/$name.log"
    crash=$(grep -o 'Test unit written to .*' "$out/$name.log" | tail -n 1 | cut -d' ' -f5- || true)
    [ -z "$crash" ] || echo "replay: ${exe[$name]} $crash"
  fi
done
[ ${#failed[@]} -eq 0 ] || { echo "libFuzzer failed: ${failed[*]}"; exit 1; }
