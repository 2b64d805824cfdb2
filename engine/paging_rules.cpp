/*
 * Holds the five sets of paging rules that move an inventory strip between pages and light or dim
 * its arrows. The rule objects have no fields: page, first, shift and the page flags all live in
 * the Strip passed to each call. The strip's storage and compaction hooks keep the next arrow in
 * line with the slots, while next and previous update the page state and then have the strip lay
 * its icons out. Pages count from 0, and the slot tested is mostly the first one of a following
 * page.
 */
#include "engine/paging_rules.h"

#include "engine/strip.h"

namespace engine {

namespace {

// The common shape of a next step: one page on (up to `lastPage`), then the layout.
void stepOn(Strip& s, int lastPage) {
    // At lastPage the index stays put and the same shift is worked out again. With a page size of
    // 5, going from page 1 to 2 gives a shift of 10.
    auto& p = s.pageState();
    if (p.page < lastPage) ++p.page;
    p.first = p.shift = s.pageSize() * p.page;
}

// The common shape of a previous step from page p: the page before's shift, the re-lay and
// the page index one down.
void stepBack(Strip& s) {
    // Leaves p.page unchanged, so callers that test it afterwards see the page being left, not the
    // one being reached. From page 2 with a page size of 5, t is 5, first is 6 and shift is 5.
    auto& p = s.pageState();
    int t = p.page > 0 ? s.pageSize() * (p.page - 1) : 0;
    p.first = t + 1;
    p.shift = t;
}

void relayAndDrop(Strip& s) {
    // Completes what stepBack began. The index drops only after the re-lay, so relay still runs
    // with the old page number, and page 0 never goes negative.
    auto& p = s.pageState();
    s.relay(p.shift);
    if (p.page > 0) --p.page;
}

// A page flag set with the next arrow lit, or cleared with it dim (0.5).
void setOn(Strip& s, bool& flag) {
    flag = true;
    s.lightNext();
}

void setOff(Strip& s, bool& flag) {
    flag = false;
    s.dimNext(0.5);
}

void nextBy(Strip& s, bool lit, double dim) {
    if (lit)
        s.lightNext();
    else
        s.dimNext(dim);
}

// Levels 6-9.
class RulesD : public PagingRuleSet {
  public:
    void checkout(Strip& s) override {
        // Flag K says that page K has an item, going by slots 6, 11 and 16. The last call that
        // fires decides the arrow: with slots 1 to 11 taken and v[3] still set, the flags for 1
        // and 2 light it, then clearing v[3] dims it. The arrow steps set it again for pages 1 to
        // 3.
        auto& v = s.pageState().inVar;
        if (!s.taken(6) && !v[1]) setOff(s, v[1]);
        // The first rule that lights the arrow looks at slot 5, not slot 6; rule 5 below
        // puts the flag right again, so only the arrow can show the difference.
        if (s.taken(5)) setOn(s, v[1]);
        if (s.taken(11)) setOn(s, v[2]);
        if (s.taken(16)) setOn(s, v[3]);
        if (!s.taken(6) && v[1]) setOff(s, v[1]);
        if (!s.taken(11) && v[2]) setOff(s, v[2]);
        if (!s.taken(16) && v[3]) setOff(s, v[3]);
    }
    void beforeMove(Strip& s) override {
        auto& v = s.pageState().inVar;
        int page = s.pageState().page;
        // On page 0 the next line at once sets the flag and lights the arrow, so this dimming can
        // last only on later pages.
        if (s.taken(6) && !v[1]) setOff(s, v[1]);
        if (s.taken(6) && page == 0 && !v[1]) setOn(s, v[1]);
        if (s.taken(11) && page == 1 && !v[2]) setOn(s, v[2]);
        if (s.taken(16) && page == 2 && !v[3]) setOn(s, v[3]);
        if (!s.taken(6) && page == 0 && v[1]) setOff(s, v[1]);
        if (!s.taken(11) && page == 1 && v[2]) setOff(s, v[2]);
        if (!s.taken(16) && page == 2 && v[3]) setOff(s, v[3]);
    }
    void next(Strip& s) override {
        auto& p = s.pageState();
        if (p.page < 4) {
            ++p.page;
            // Refreshes the flags before the branches below read them: page 1 looks at v[2], page
            // 2 at v[3]. On page 4 there is no move and no refresh, only the layout again.
            checkout(s);
        }
        p.first = p.shift = s.pageSize() * p.page;
        auto& v = p.inVar;
        if (p.page == 1) {
            s.lightPrev();
            nextBy(s, v[2], 0.5);
        } else if (p.page == 2) {
            s.lightPrev();
            nextBy(s, v[3], 0.58);
        } else if (p.page == 3) {
            s.lightPrev();
            nextBy(s, v[5], 0.58);
        }
        s.layOut(p.shift);
    }
    void previous(Strip& s) override {
        checkout(s);
        auto& p = s.pageState();
        auto& v = p.inVar;
        if (p.page == 0) {
            s.relay(0);
            return;
        }
        stepBack(s);
        // The index has not dropped yet, so 1 means page 0 is about to show: the previous arrow
        // dims and v[1] decides the next one.
        if (p.page == 1) {
            s.dimPrev(0.5);
            nextBy(s, v[1], 0.5);
        } else if (p.page == 2) {
            s.lightPrev();
            nextBy(s, v[2], 0.5);
        } else if (p.page == 3) {
            s.lightPrev();
            nextBy(s, v[3], 0.5);
        }
        relayAndDrop(s);
    }
};

// Level 1.
class RulesA1 : public PagingRuleSet {
  public:
    void checkout(Strip& s) override {
        auto& v = s.pageState().inVar;
        // Same scheme as RulesD with two flags only, for slots 6 and 11, and with v[1] set from
        // slot 6 itself.
        if (!s.taken(6) && !v[1]) setOff(s, v[1]);
        if (s.taken(6)) setOn(s, v[1]);
        if (s.taken(11)) setOn(s, v[2]);
        if (!s.taken(6) && v[1]) setOff(s, v[1]);
        if (!s.taken(11) && v[2]) setOff(s, v[2]);
    }
    void beforeMove(Strip& s) override {
        auto& v = s.pageState().inVar;
        int page = s.pageState().page;
        if (s.taken(6) && !v[1]) setOff(s, v[1]);
        // Has no test of v[1], so on page 0 the arrow is lit again at each call while slot 6 is
        // taken.
        if (s.taken(6) && page == 0) setOn(s, v[1]);
        if (s.taken(11) && page == 1 && !v[2]) setOn(s, v[2]);
        if (!s.taken(6) && page == 0 && v[1]) setOff(s, v[1]);
        if (!s.taken(11) && page == 1 && v[2]) setOff(s, v[2]);
    }
    void next(Strip& s) override {
        auto& p = s.pageState();
        if (p.page < 5) {
            ++p.page;
            checkout(s);
        }
        p.first = p.shift = s.pageSize() * p.page;
        if (p.page == 1) {
            s.lightPrev();
            nextBy(s, p.inVar[2], 0.5);
        } else if (p.page == 2) {
            s.lightPrev();
            // No flag exists beyond v[2], so page 2 dims the next arrow whatever the later slots
            // hold. Pages 3 to 5 have no branch and keep what checkout left.
            s.dimNext(0.58);
        }
        s.layOut(p.shift);
    }
    void previous(Strip& s) override {
        checkout(s);
        auto& p = s.pageState();
        if (p.page == 0) {
            s.relay(0);
            return;
        }
        stepBack(s);
        if (p.page == 1) {
            s.dimPrev(0.5);
            nextBy(s, p.inVar[1], 0.5);
        } else if (p.page == 2) {
            s.lightPrev();
            nextBy(s, p.inVar[2], 0.5);
        }
        relayAndDrop(s);
    }
};

// Level 2: pages of four, its page flags h1 (a later page is shown) and h2 (compaction
// found slot 5 empty).
class RulesA2 : public PagingRuleSet {
  public:
    void afterFreeSlot(Strip& s) override { slotFiveTaken(s); }
    void beforeMove(Strip& s) override {
        // With pages of four, slot 5 is the first slot of page 1. The flag h2 remembers that it
        // was empty, for previous to read.
        if (!s.taken(5)) {
            s.h(2) = true;
            s.dimNext(0.58);
        }
    }
    void afterMove(Strip& s) override { slotFiveTaken(s); }
    void next(Strip& s) override {
        stepOn(s, 2);
        if (s.pageState().page == 1) {
            s.lightPrev();
            s.dimNext(0.58);
            // Keeps slotFiveTaken from lighting the next arrow while a later page is shown.
            s.h(1) = true;
        }
        s.layOut(s.pageState().shift);
    }
    void previous(Strip& s) override {
        auto& p = s.pageState();
        if (p.page == 0) return;
        // With slot 5 found empty there is nothing to page to, so the next arrow stays dim;
        // otherwise it lights for the return to page 0.
        if (s.h(2)) {
            s.h(1) = s.h(2) = false;
            s.dimPrev(0.58);
            s.dimNext(0.58);
        } else {
            s.dimPrev(0.58);
            s.lightNext();
            s.h(1) = false;
        }
        // Goes straight to page 0, from page 2 as well as from page 1, unlike the other sets,
        // which step back one page.
        p.first = 1;
        p.shift = 0;
        s.relay(0);
        p.page = 0;
    }

  private:
    static void slotFiveTaken(Strip& s) {
        if (!s.taken(5)) return;
        s.h(2) = false;
        if (!s.h(1)) s.lightNext();
    }
};

// Levels 4 and 5.
class RulesC : public PagingRuleSet {
  public:
    void afterFreeSlot(Strip& s) override {
        // Slot 6 opens page 1, so the arrow lights only while h1 is clear, that is, before paging
        // on or after the return to page 0.
        if (s.taken(6) && !s.h(1)) s.lightNext();
    }
    void beforeMove(Strip& s) override {
        if (!s.taken(6)) s.dimNext(0.58);
    }
    // Lights the arrow on whatever page is shown.
    void afterMove(Strip& s) override {
        if (s.taken(6)) s.lightNext();
    }
    void next(Strip& s) override {
        stepOn(s, 5);
        int page = s.pageState().page;
        if (page == 1) {
            s.lightPrev();
            s.dimNext(0.58);
            s.h(1) = true;
        } else if (page == 2) {
            s.lightPrev();
            s.dimNext(0.58);
        }
        s.layOut(s.pageState().shift);
    }
    void previous(Strip& s) override {
        auto& p = s.pageState();
        if (p.page == 0) {
            s.relay(0);
            return;
        }
        stepBack(s);
        if (p.page == 1) {
            s.dimPrev(0.58);
            s.lightNext();
            s.h(1) = false;
            // Overrides the lighting above when slot 6 is empty, so the order of these lines
            // matters. Clearing h1 lets afterFreeSlot light the arrow again.
            if (!s.taken(6)) s.dimNext(0.58);
        } else if (p.page == 2) {
            s.lightPrev();
            s.lightNext();
        }
        relayAndDrop(s);
    }
};

// Level 3: the start dims both arrows and nothing lights them, so it shows page 0 only; its
// page steps are kept for a call from code.
class RulesB : public PagingRuleSet {
  public:
    void next(Strip& s) override {
        stepOn(s, 2);
        if (s.pageState().page >= 1) {
            s.lightPrev();
            s.dimNext(0.58);
        }
        s.layOut(s.pageState().shift);
    }
    void previous(Strip& s) override {
        auto& p = s.pageState();
        if (p.page == 0) {
            s.relay(0);
            return;
        }
        stepBack(s);
        if (p.page == 2) {
            s.lightPrev();
            s.lightNext();
        } else if (p.page == 1) {
            s.dimPrev(0.5);
            // Reads slot 6 directly, as this set keeps no page flags.
            nextBy(s, s.taken(6), 0.5);
        }
        relayAndDrop(s);
    }
};

}  // namespace

// Gives the caller sole ownership of a new rule set. The return after the switch covers a value
// outside the enumerators, which gets RulesD.
std::unique_ptr<PagingRuleSet> makePagingRules(PagingRules kind) {
    switch (kind) {
        case PagingRules::A1:
            return std::make_unique<RulesA1>();
        case PagingRules::A2:
            return std::make_unique<RulesA2>();
        case PagingRules::B:
            return std::make_unique<RulesB>();
        case PagingRules::C:
            return std::make_unique<RulesC>();
        case PagingRules::D:
            return std::make_unique<RulesD>();
    }
    return std::make_unique<RulesD>();
}

}  // namespace engine
