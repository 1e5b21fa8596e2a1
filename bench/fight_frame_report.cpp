// The busiest stage's frames one by one (see busiest_fight.h), headless, without the recording
// of drawn frames: median, 99th percentile and longest frame, and heap allocations per frame.
// With FIGHT_FRAME_SITES=1 it also lists where the allocations of the steady frames come from
// (return addresses; feed them to addr2line -f -C -e fight_frame_report). The frames run the same
// every time: FIGHT_FRAME_COLLECT=N under valgrind --tool=callgrind --collect-atstart=no counts
// frame N only (the frame with the most allocations is printed: that is where a fighter dies and
// its ragdoll wakes, or where a weapon breaks).
//
//   fight_frame_report [FRAMES]

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define FIGHT_FRAME_TOGGLE() CALLGRIND_TOGGLE_COLLECT
#else
#define FIGHT_FRAME_TOGGLE()
#endif

#include "bench/allocation_counter.h"
#include "bench/busiest_fight.h"
#include "engine/backends/headless/headless_backend.h"
#include "engine/core/core.h"

namespace {

bool tracing = false;
bool inTrace = false;
constexpr int kDepth = 8;
struct Site {
    void* frames[kDepth];
    bool operator<(const Site& o) const {
        return std::lexicographical_compare(frames, frames + kDepth, o.frames, o.frames + kDepth);
    }
};
std::map<Site, long>* sites = nullptr;

// Where an allocation of a traced frame comes from.
void TraceAllocation() {
    if (!tracing || inTrace) return;
    inTrace = true;
    Site s{};
    // This function's own frame left out; the counter's frames may come first (inlined or not).
    void* raw[kDepth + 1] = {};
    int n = backtrace(raw, kDepth + 1);
    for (int i = 1; i < n; ++i)
        s.frames[i - 1] = raw[i];
    ++(*sites)[s];
    inTrace = false;
}

}  // namespace

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.f / 60.f;

template <class T>
T Percentile(std::vector<T> v, double q) {
    if (v.empty()) return T{};
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 600;
    const bool listSites = std::getenv("FIGHT_FRAME_SITES") != nullptr;
    const char* collect = std::getenv("FIGHT_FRAME_COLLECT");
    const int collectFrame = collect ? std::atoi(collect) : -1;
    engine::Engine engine;
    engine::HeadlessBackend& backend = engine::HeadlessBackend::Install(engine);
    backend.recordFrames = false;
    bench::BusiestFight stage{[&] { engine.Step(kDt); }};
    stage.Start();
    std::vector<double> micros;
    std::vector<long> allocs;
    sites = new std::map<Site, long>();
    bench::onAllocation = TraceAllocation;
    bench::countingAllocations = true;
    for (int i = 0; i < frames; ++i) {
        if (stage.over) stage.Start();
        const long before = bench::allocations.load();
        tracing = listSites;
        if (i == collectFrame) FIGHT_FRAME_TOGGLE();
        const auto t0 = Clock::now();
        engine.Step(kDt);
        const auto t1 = Clock::now();
        if (i == collectFrame) FIGHT_FRAME_TOGGLE();
        tracing = false;
        micros.push_back(std::chrono::duration<double>(t1 - t0).count() * 1e6);
        allocs.push_back(bench::allocations.load() - before);
    }
    std::printf(
        "frames %d  frame_us median %.1f p99 %.1f max %.1f  allocs median %ld p99 %ld max %ld\n",
        frames, Percentile(micros, 0.5), Percentile(micros, 0.99),
        *std::max_element(micros.begin(), micros.end()), Percentile(allocs, 0.5),
        Percentile(allocs, 0.99), *std::max_element(allocs.begin(), allocs.end()));
    const auto most = std::max_element(allocs.begin(), allocs.end()) - allocs.begin();
    const auto slowest = std::max_element(micros.begin(), micros.end()) - micros.begin();
    std::printf("most allocations in frame %ld, slowest frame %ld\n", static_cast<long>(most),
                static_cast<long>(slowest));
    if (listSites) {
        std::vector<std::pair<long, Site>> top;
        for (const auto& [s, n] : *sites)
            top.emplace_back(n, s);
        std::sort(top.begin(), top.end(),
                  [](const auto& a, const auto& b) { return a.first > b.first; });
        for (size_t i = 0; i < std::min<size_t>(top.size(), 25); ++i) {
            std::printf("%ld:", top[i].first);
            for (void* f : top[i].second.frames) {
                Dl_info info{};
                if (f && dladdr(f, &info) && info.dli_fbase)
                    std::printf(" %#lx",
                                static_cast<unsigned long>(static_cast<char*>(f) -
                                                           static_cast<char*>(info.dli_fbase)));
            }
            std::printf("\n");
        }
    }
    return 0;
}
