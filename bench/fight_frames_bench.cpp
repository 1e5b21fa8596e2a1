// The busiest fight (busiest_fight.h) frame by frame, as the headless game steps it (no backend,
// so nothing records the frames): FRAMES frames from the start of the fight on, through the
// weapon break, the decisive hit and what follows it. Prints "name value" lines:
//
//   build/release/bench/fight_frames_bench [FRAMES [FIGHTS]]   (default 600 frames, 5 fights)
//
// The same fight is fought FIGHTS times from a fresh stage load (it is deterministic); each
// frame's time is the least over the fights, so that a moment the machine took away shows in no
// figure while a frame that is slow every time does. Heap allocations are counted by the
// replaced operator new below while a frame of the first fight is stepped; the steady frames are
// all but those a weapon broke in, whose pieces are made then (reported on their own).

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/busiest_fight.h"
#include "engine/core/core.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.f / 60.f;

struct FrameRecord {
    double seconds = 0;
    long allocations = 0;
    bool broke = false;  // a weapon broke in this frame
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto i = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[i];
}

int Positive(const char* text, int fallback) {
    const int n = std::atoi(text);
    if (n > 0) return n;
    std::fprintf(stderr, "fight_frames_bench: \"%s\" is no count above 0, using %d\n", text,
                 fallback);
    return fallback;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? Positive(argv[1], 600) : 600;
    const int fights = argc > 2 ? Positive(argv[2], 5) : 5;

    engine::Engine engine;
    bench::BusiestFight fight{[&] { engine.Step(kDt); }};
    bool broke = false;
    // Before the weapons are handed out: a weapon takes its owner's break handlers when given.
    auto watch = [&](fight::Actor* a) {
        if (a) a->onWeaponBroken.Add([&] { broke = true; });
    };
    watch(fight.world->localActor.get());
    for (const auto& a : fight.world->remoteActors)
        watch(a.get());

    std::vector<double> best(static_cast<size_t>(frames), 1e9);
    std::vector<FrameRecord> first;  // the first fight's frames: allocations, breaks
    int overAt = -1;                 // the frame the first fight was decided in
    for (int f = 0; f < fights; ++f) {
        fight.Start();
        for (int i = 0; i < frames; ++i) {
            if (fight.over && overAt < 0) overAt = i;
            broke = false;
            bench::allocations.store(0, std::memory_order_relaxed);
            bench::countingAllocations.store(true, std::memory_order_relaxed);
            const auto t0 = Clock::now();
            engine.Step(kDt);
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            bench::countingAllocations.store(false, std::memory_order_relaxed);
            auto& b = best[static_cast<size_t>(i)];
            b = std::min(b, s);
            if (f == 0)
                first.push_back({s, bench::allocations.load(std::memory_order_relaxed), broke});
        }
    }

    std::vector<double> us;
    for (double s : best)
        us.push_back(s * 1e6);
    std::vector<double> steadyAllocs;
    int mostAllocsAt = -1;  // the steady frame with the most allocations
    int overTwo = 0;        // steady frames with more than two allocations
    long breakAllocs = 0;
    int breaks = 0, firstBreak = -1;
    for (size_t i = 0; i < first.size(); ++i) {
        if (first[i].broke) {
            ++breaks;
            if (firstBreak < 0) firstBreak = static_cast<int>(i);
            breakAllocs = std::max(breakAllocs, first[i].allocations);
        } else {
            if (mostAllocsAt < 0 ||
                first[i].allocations > first[static_cast<size_t>(mostAllocsAt)].allocations)
                mostAllocsAt = static_cast<int>(i);
            steadyAllocs.push_back(static_cast<double>(first[i].allocations));
            overTwo += first[i].allocations > 2 ? 1 : 0;
        }
    }
    if (steadyAllocs.empty()) steadyAllocs.push_back(0);  // a single frame, and a weapon broke
    std::printf("fight_frames %d\n", frames);
    std::printf("fight_fights %d\n", fights);
    std::printf("fight_decided_frame %d\n", overAt);
    std::printf("fight_weapon_breaks %d\n", breaks);
    std::printf("fight_first_break_frame %d\n", firstBreak);
    std::printf("fight_frame_p50_us %.1f\n", Percentile(us, 0.5));
    std::printf("fight_frame_p99_us %.1f\n", Percentile(us, 0.99));
    const auto slowest = std::max_element(us.begin(), us.end());
    std::printf("fight_frame_max_us %.1f\n", *slowest);
    std::printf("fight_frame_max_at %d\n", static_cast<int>(slowest - us.begin()));
    std::printf("fight_allocs_median %.0f\n", Percentile(steadyAllocs, 0.5));
    std::printf("fight_allocs_max %.0f\n",
                *std::max_element(steadyAllocs.begin(), steadyAllocs.end()));
    std::printf("fight_allocs_max_at %d\n", mostAllocsAt);
    std::printf("fight_allocs_frames_over_2 %d\n", overTwo);
    std::printf("fight_break_frame_allocs %ld\n", breakAllocs);
    return 0;
}
