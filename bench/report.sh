#!/usr/bin/env bash
# The figures a player feels, measured and set beside their goals in one table:
#
#   bench/report.sh              PROCESSES=15 by default: fresh processes per start-up figure
#
# Builds the benchmark programs (and the game) in build/release, nothing else, then runs them.
# The window's figures run under Xvfb when xvfb-run is there (else on the display, or SDL's
# off-screen driver). Wall-clock figures follow the machine's load: read them on a quiet one.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/release
processes=${PROCESSES:-15}
targets=(game start_bench fight_frames_bench core_bench physics_bench game_bench desktop_bench)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target "${targets[@]}" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"  # the game never touches the player's own folder here
mkdir -p "$XDG_DATA_HOME"
bin=$build/bench
declare -A fig

# "name value" lines of a program into fig[].
collect() {
  while read -r name value; do
    [ -n "$name" ] && fig[$name]=$value
  done < <(grep -E '^[a-z_0-9]+ [-0-9.]+$' "$1" || true)
}
# The least and the median of the numbers of file $1 into fig[$2_min], fig[$2_median].
spread() {
  sort -n "$1" >"$1.sorted"
  fig[$2_min]=$(head -n 1 "$1.sorted")
  fig[$2_median]=$(awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}' "$1.sorted")
}
# The counters of a Google Benchmark JSON report as fig[BENCHMARK_NAME:COUNTER].
counters() {
  while read -r key value; do fig[$key]=$value; done < <(awk '
    /"name":/ { gsub(/[",]/, "", $2); name = $2 }
    /"(per_object|ratio|fps|drawCalls)":/ { gsub(/[":,]/, "", $1); gsub(/,/, "", $2); print name ":" $1, $2 }
  ' "$1")
}
windowed() {
  if command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
  else
    "$@"
  fi
}

echo "start-up: $processes fresh processes each" >&2
"$bin/start_bench" --interactive-frame >"$work/interactive" 2>/dev/null || true
collect "$work/interactive"
frame=${fig[interactive_frame]:?no first interactive frame found}
# The game prints its summary line right after the last frame, before it tears down.
"$bin/start_bench" --time "$processes" --until "frames of" \
  "$build/app/game" --headless --frames "$frame" >"$work/processes"
awk '/^ready_ms/ {print $2}' "$work/processes" >"$work/ready"
awk '/^process_ms/ {print $2}' "$work/processes" >"$work/process"
spread "$work/ready" ready
spread "$work/process" process
for ((i = 0; i < processes; i++)); do
  "$bin/start_bench" 2>/dev/null | awk '/^scene_start_ms/ {print $2}'
done >"$work/scene"
spread "$work/scene" scene

echo "the busiest fight, frame by frame" >&2
"$bin/fight_frames_bench" >"$work/fight" 2>/dev/null
collect "$work/fight"

echo "physics, core frame and teardown" >&2
"$bin/physics_bench" --benchmark_filter=Ragdolls --benchmark_format=json >"$work/physics" 2>/dev/null
counters "$work/physics"
"$bin/core_bench" --benchmark_format=json >"$work/core" 2>/dev/null
counters "$work/core"

echo "the window" >&2
windowed "$bin/game_bench" --benchmark_filter=WindowFightFrame --benchmark_format=json \
  >"$work/window" 2>/dev/null || true
counters "$work/window"
windowed "$bin/desktop_bench" --benchmark_filter=FixtureFrame --benchmark_format=json \
  >"$work/desktop" 2>/dev/null || true
counters "$work/desktop"

# row FIGURE VALUE UNIT SCALE [GOAL]: VALUE times SCALE in UNIT; ok when it is at most GOAL.
row() {
  local label=$1 value=${2:-} unit=$3 scale=$4 goal=${5:-}
  if [ -z "$value" ]; then
    printf '%-52s | %14s | %12s | %s\n' "$label" "n/a" "${goal:+<= $goal${unit:+ $unit}}" "-"
    return
  fi
  local shown ok
  read -r shown ok < <(awk -v v="$value" -v s="$scale" -v g="$goal" 'BEGIN {
    x = v * s
    printf (x >= 100 || x == int(x)) ? "%.0f" : "%.4g", x
    print " " ((g == "") ? "-" : (x <= g + 0) ? "yes" : "NO")
  }')
  printf '%-52s | %14s | %12s | %s\n' "$label" "$shown${unit:+ $unit}" "${goal:+<= $goal${unit:+ $unit}}" "$ok"
}
growth() {  # per-object cost at 100k over that at 1k
  local small=${fig["$1/1000$2:per_object"]:-} large=${fig["$1/100000$2:per_object"]:-}
  [ -n "$small" ] && [ -n "$large" ] && awk -v a="$large" -v b="$small" 'BEGIN {print a / b}'
}
teardown=BM_Teardown
ragdolls=BM_RagdollsOnTower_LayerVsRawBullet

printf '%-52s | %14s | %12s | %s\n' figure measured goal ok
printf '%s\n' "-----------------------------------------------------+----------------+--------------+----"
row "start: exec to first interactive frame, min" "${fig[ready_min]:-}" ms 1 30
row "start: exec to first interactive frame, median" "${fig[ready_median]:-}" ms 1 30
row "start: the same process to its exit, median" "${fig[process_median]:-}" ms 1
row "start: engine and game scene, fresh process, min" "${fig[scene_min]:-}" ms 1 20
row "start: engine and game scene, fresh process, median" "${fig[scene_median]:-}" ms 1 20
row "fight frame p50" "${fig[fight_frame_p50_us]:-}" us 1
row "fight frame p99" "${fig[fight_frame_p99_us]:-}" us 1
row "fight frame max" "${fig[fight_frame_max_us]:-}" us 1 200
row "allocations per steady fight frame, median" "${fig[fight_allocs_median]:-}" "" 1 2
row "allocations per steady fight frame, max" "${fig[fight_allocs_max]:-}" "" 1 2
row "steady fight frames with more than 2 allocations" "${fig[fight_allocs_frames_over_2]:-}" "" 1
row "physics layer / raw Bullet, 4 ragdolls" "${fig[$ragdolls/4/iterations:10:ratio]:-}" "" 1 1.05
row "physics layer / raw Bullet, 16 ragdolls" "${fig[$ragdolls/16/iterations:10:ratio]:-}" "" 1 1.05
row "core frame per object, 1k objects" "${fig[BM_FrameStep/1000:per_object]:-}" ns 1e9
row "core frame per object, 10k objects" "${fig[BM_FrameStep/10000:per_object]:-}" ns 1e9
row "core frame per object, 100k objects" "${fig[BM_FrameStep/100000:per_object]:-}" ns 1e9 10
row "teardown per object, 1k objects" "${fig[$teardown/1000/iterations:5:per_object]:-}" us 1e6
row "teardown per object, 10k objects" "${fig[$teardown/10000/iterations:5:per_object]:-}" us 1e6
row "teardown per object, 100k objects" "${fig[$teardown/100000/iterations:5:per_object]:-}" us 1e6 0.3
row "teardown per object, 100k over 1k (linear: ~1)" "$(growth $teardown /iterations:5 || true)" "" 1 2
row "window: draw calls of a fight frame (most)" "${fig[BM_WindowFightFrame/real_time:drawCalls]:-}" "" 1 30
row "window: fight fps" "${fig[BM_WindowFightFrame/real_time:fps]:-}" fps 1
row "window: fixture scene fps" "${fig[BM_FixtureFrame/real_time:fps]:-}" fps 1
echo
echo "first interactive frame: ${fig[interactive_frame]}; start-up figures over $processes processes"
echo "fight: ${fig[fight_frames]:-?} frames, best of ${fig[fight_fights]:-?} fights; weapon break at frame" \
  "${fig[fight_first_break_frame]:-?} (${fig[fight_break_frame_allocs]:-?} allocations), decided at" \
  "${fig[fight_decided_frame]:-?}, slowest frame ${fig[fight_frame_max_at]:-?}"
