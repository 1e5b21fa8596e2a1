#!/usr/bin/env bash
# Runs one benchmark program of an earlier revision and of the working tree side by side,
# interleaved, so that both see the same machine load.
#
#   bench/compare_revisions.sh REVISION [BENCH] [ROUNDS]
#   bench/compare_revisions.sh HEAD~3 core_bench 3
set -euo pipefail
cd "$(dirname "$0")/.."
rev=${1:?usage: bench/compare_revisions.sh REVISION [BENCH] [ROUNDS]}
bench=${2:-core_bench}
rounds=${3:-3}
old=$(mktemp -d)
trap 'git worktree remove --force "$old" >/dev/null 2>&1 || rm -rf "$old"' EXIT
git worktree add -q --detach "$old" "$rev"
for tree in "$old" .; do
  cmake -S "$tree" -B "$tree/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$tree/build/release" --target "$bench" >/dev/null
done
for ((i = 1; i <= rounds; i++)); do
  for tree in "$old" .; do
    label=$([ "$tree" = . ] && echo "working tree" || echo "$rev")
    printf '%-14s ' "$label"
    "$tree/build/release/bench/$bench" --benchmark_repetitions=3 \
      --benchmark_report_aggregates_only=true 2>/dev/null | awk '/_median/ {printf "%s %s %s  ", $1, $2, $3} END {print ""}'
  done
done
