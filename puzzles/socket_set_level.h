#pragma once

#include <string>

#include "engine/level.h"
#include "platform/runtime.h"
#include "puzzles/socket_set.h"

namespace puzzles {

// A socket set of an engine level: the level is its host, and each of its hotspots gets one
// use rule of the level, so a tap the set takes counts as a successful use (the level's use
// dispatch then clears the glows or drops the selection as its variant does).
class LevelSocketSet : private SocketHost {
  public:
    // With `useRules` false the set adds no rows: the room arms its hotspots with taps of its
    // own that fill the set (fillFrom).
    LevelSocketSet(engine::Level& level, SocketSetMember member, bool useRules = true)
        : level_(level), set_(*this, std::move(member)) {
        if (!useRules) return;
        for (const std::string& h : set_.hotspots()) {
            engine::UseRule r;
            r.target = h;
            r.when = [this, h] { return set_.accepts(h); };
            r.run = [this, h] { set_.fill(h); };
            level_.useRules.push_back(std::move(r));
        }
    }
    LevelSocketSet(const LevelSocketSet&) = delete;
    LevelSocketSet& operator=(const LevelSocketSet&) = delete;

    SocketSet& set() { return set_; }
    void restore() { set_.restore(); }
    // A tap of the room's own on a socket's hotspot: a fill it accepts first clears the glows.
    void fillFrom(const std::string& hotspot) {
        if (!set_.accepts(hotspot)) return;
        level_.fillnull();
        set_.fill(hotspot);
    }

  private:
    bool flag(const std::string& name) const override { return level_.flag(name); }
    void setFlag(const std::string& name, bool value) override { level_.setFlag(name, value); }
    int selectedItem() const override { return level_.selectedItem(); }
    std::string sceneLabel() const override { return level_.currentLabel(); }
    orv::DisplayObject* find(const std::string& path) const override { return level_.find(path); }
    void removeobj(int item) override { level_.removeobj(item); }
    void hideIcon(int item) override { level_.icon(item).visible = false; }
    bool stackComplete(int item) const override { return level_.stackComplete(item); }
    int stackCount(int item) const override { return level_.stackCount(item); }
    void takeUnit(int item) override { level_.takeUnit(item); }
    void interstitial() override { level_.requestInterstitial(); }
    void later(int ms, std::function<void()> fn) override {
        orv::setTimeout(&level_, ms, std::move(fn));
    }

    engine::Level& level_;
    SocketSet set_;
};

}  // namespace puzzles
