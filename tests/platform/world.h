#pragma once

#include <memory>
#include <string>

#include "platform/clip.h"
#include "platform/content_loader.h"
#include "platform/runtime.h"

namespace orv::test {

// A fresh runtime with a stage, for one test. Frame rate 10: a frame tick every 100 ms.
struct World {
    Runtime rt;

    explicit World(int width = 400, int height = 300, double fps = 10) {
        rt.createStage(width, height, fps);
    }
    Stage& stage() { return rt.stage(); }
    Scheduler& clock() { return rt.scheduler(); }
    Input& input() { return rt.input(); }
    Library& lib() { return rt.library(); }

    // Loads `{"symbols": {...}}` with the given body into the library.
    void symbols(const std::string& body, const std::string& file = "inline.json") {
        loadSymbolText("{\"symbols\": {" + body + "}}", file, rt.library());
    }
    template <class T = Clip>
    std::shared_ptr<T> create(const std::string& name) {
        return std::dynamic_pointer_cast<T>(rt.library().create(name));
    }
    // A plain box of the given size at (x, y), added to `parent` (the stage by default).
    template <class T = Clip>
    std::shared_ptr<T> box(const std::string& name, Rect r, Container* parent = nullptr) {
        auto o = std::make_shared<T>();
        o->name = name;
        o->x = r.x;
        o->y = r.y;
        o->bounds = {0, 0, r.w, r.h};
        (parent ? parent : &stage())->addChild(o);
        return o;
    }
};

}  // namespace orv::test
