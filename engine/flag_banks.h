#pragma once

#include <array>
#include <string>

#include "platform/fields.h"

namespace engine {

// A flag bank a room declares: prefix + first .. prefix + last ("a1" .. "a25").
struct FlagBank {
    std::string prefix{};
    int first = 1;
    int last = 0;
};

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

    // The storage of the bank with that prefix and its size (index 0 unused), or nullptr.
    bool* storage(const std::string& prefix, size_t& size) {
        auto pick = [&](auto& bank) {
            size = bank.size();
            return bank.data();
        };
        if (prefix == "temp") return pick(temp);
        if (prefix == "n") return pick(n);
        if (prefix == "th") return pick(th);
        if (prefix == "k") return pick(k);
        if (prefix == "l") return pick(l);
        if (prefix == "m") return pick(m);
        if (prefix == "ph") return pick(ph);
        if (prefix == "use") return pick(use);
        if (prefix == "h") return pick(h);
        if (prefix == "open") return pick(open);
        if (prefix == "fr") return pick(fr);
        if (prefix == "a") return pick(a);
        if (prefix == "b") return pick(b);
        if (prefix == "hi") return pick(hi);
        if (prefix == "t") return pick(t);
        if (prefix == "e") return pick(e);
        size = 0;
        return nullptr;
    }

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
