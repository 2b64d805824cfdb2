#pragma once

#include <array>

#include "platform/fields.h"

namespace engine {

// The numbered Boolean flags every level carries, all false at creation and indexed from 1
// (index 0 is unused). The sizes cover the ranges every room uses; each room gives its own
// flags their meaning. All are reachable by name ("ph12", "temp5") through the level's fields.
struct FlagBanks {
    std::array<bool, 41> temp{};  // taken flags, levels 1-2
    std::array<bool, 51> n{};     // taken flags, levels 3 and 6-9
    std::array<bool, 41> th{};    // taken flags, levels 4-5
    std::array<bool, 41> k{};     // stack units
    std::array<bool, 41> l{};
    std::array<bool, 41> m{};
    std::array<bool, 61> ph{};
    std::array<bool, 61> use{};
    std::array<bool, 21> h{};
    std::array<bool, 21> open{};
    std::array<bool, 11> fr{};  // freed flags of the guarded consumes
    std::array<bool, 61> a{};
    std::array<bool, 41> b{};
    std::array<bool, 21> hi{};  // level 3's selection flags
    std::array<bool, 21> t{};
    std::array<bool, 21> e{};

    void registerIn(orv::Fields& f) {
        f.bank("temp", temp);
        f.bank("n", n);
        f.bank("th", th);
        f.bank("k", k);
        f.bank("l", l);
        f.bank("m", m);
        f.bank("ph", ph);
        f.bank("use", use);
        f.bank("h", h);
        f.bank("open", open);
        f.bank("fr", fr);
        f.bank("a", a);
        f.bank("b", b);
        f.bank("hi", hi);
        f.bank("t", t);
        f.bank("e", e);
    }
};

}  // namespace engine
