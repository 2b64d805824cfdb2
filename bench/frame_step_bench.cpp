// One frame step of a busy scene: 500 playing clips whose frame changes swap children, with
// intervals and tweens running.
#include <benchmark/benchmark.h>

#include "platform/clip.h"
#include "platform/content_loader.h"
#include "platform/runtime.h"

namespace {

void frameStep(benchmark::State& state) {
    const int clips = static_cast<int>(state.range(0));
    orv::Runtime rt;
    rt.createStage(1280, 720, 30);
    orv::loadSymbolText(R"({"symbols": {
        "Spin": {"frames": 8, "autoplay": true, "size": [20, 20], "children": [
            {"name": "a", "symbol": "Dot", "frames": [1, 4]},
            {"name": "b", "symbol": "Dot", "frames": [5, 8]},
            {"name": "c", "symbol": "Dot"}]},
        "Dot": {"size": [4, 4]}}})",
                        "bench.json", rt.library());
    // Groups of ten, so the tree has depth as well as breadth.
    std::vector<orv::Clip*> all;
    for (int g = 0; g < clips / 10; ++g) {
        auto group = std::make_shared<orv::Clip>();
        rt.stage().addChild(group);
        for (int i = 0; i < 10; ++i) {
            auto c = std::dynamic_pointer_cast<orv::Clip>(rt.library().create("Spin"));
            c->x = i * 30;
            c->y = g * 10;
            group->addChild(c);
            all.push_back(c.get());
        }
    }
    int fired = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        if (i % 3 == 0) orv::setInterval(all[i], 20 + static_cast<int>(i % 50), [&] { ++fired; });
        if (i % 2 == 0) orv::tweenTo(all[i], 1e6, {.x = 1000, .alpha = 0});
    }
    for (auto _ : state) rt.scheduler().advanceFrames(1);
    benchmark::DoNotOptimize(fired);
    state.counters["clips"] = static_cast<double>(all.size());
}

}  // namespace

BENCHMARK(frameStep)->Arg(500)->Unit(benchmark::kMicrosecond);
