// The cost of one tap (press and release, with its click) through a deep tree: hit testing
// down to the innermost object and bubbling back up through every ancestor's listener.
#include <benchmark/benchmark.h>

#include "platform/clip.h"
#include "platform/runtime.h"

namespace {

void tapThroughDeepTree(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    orv::Runtime rt;
    rt.createStage(1280, 720, 30);
    orv::Container* at = &rt.stage();
    int heard = 0;
    for (int d = 0; d < depth; ++d) {
        // Siblings the hit test has to look at and pass over at every level.
        for (int s = 0; s < 4; ++s) {
            auto sib = std::make_shared<orv::Clip>();
            sib->x = 600 + s * 10;
            sib->bounds = {0, 0, 5, 5};
            at->addChild(sib);
        }
        auto c = std::make_shared<orv::Clip>();
        c->x = 1;
        c->y = 1;
        c->bounds = {0, 0, 100, 100};
        c->addEventListener(orv::EventType::Click,
                            orv::Handler(c.get(), "tap", [&](orv::Event&) { ++heard; }));
        at->addChildAt(c, 0);
        at = c.get();
    }
    orv::Point p{static_cast<double>(depth) + 10, static_cast<double>(depth) + 10};
    for (auto _ : state) {
        rt.input().pointerDown(p);
        rt.input().pointerUp(p);
    }
    if (heard != depth * static_cast<int>(state.iterations()))
        state.SkipWithError("the click did not bubble through every level");
}

}  // namespace

BENCHMARK(tapThroughDeepTree)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);
