#pragma once

#include <algorithm>

namespace orv {

struct Point {
    double x = 0;
    double y = 0;
};

// An axis-aligned box. An empty box (w or h not above 0) covers nothing.
struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    bool empty() const { return !(w > 0 && h > 0); }
    bool contains(Point p) const {
        return !empty() && p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
    }
    bool intersects(const Rect& o) const {
        return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h &&
               o.y < y + h;
    }
    Point centre() const { return {x + w / 2, y + h / 2}; }
    // The smallest box holding both; an empty side is ignored.
    Rect united(const Rect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(x + w, o.x + o.w), b = std::max(y + h, o.y + o.h);
        return {l, t, r - l, b - t};
    }
};

}  // namespace orv
