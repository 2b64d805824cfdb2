#pragma once

#include <memory>

#include "engine/profile.h"

namespace engine {

class Strip;

// One of the five sets of paging rules: when the next arrow lights, and what a page step
// shows. The hooks run inside storage and compaction at the points the strip names.
class PagingRuleSet {
  public:
    virtual ~PagingRuleSet() = default;
    // After the free-slot search has taken a slot.
    virtual void afterFreeSlot(Strip&) {}
    // In every compaction sweep that finds a hole before the last slot (a one-pass
    // compaction: at every position), before anything moves.
    virtual void beforeMove(Strip&) {}
    // After compaction moved an item down.
    virtual void afterMove(Strip&) {}
    // The page-flag update that the arrow steps run (levels 1 and 6-9).
    virtual void checkout(Strip&) {}
    virtual void next(Strip&) = 0;
    virtual void previous(Strip&) = 0;
};

std::unique_ptr<PagingRuleSet> makePagingRules(PagingRules kind);

}  // namespace engine
