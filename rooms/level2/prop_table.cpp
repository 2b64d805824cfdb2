/*
 * Builds the room's prop data as one list that pairs symbol names with specs, and hands it to the
 * engine for registration. Small helpers write the specs that recur, while the clock's is put
 * together in a loop. A child takes effect on the frame written beside it, so the pickups and gems
 * of self-stepping props sit one frame past the last step: the pillow steps on 2 and 3 and has its
 * pickup on 4.
 */
#include "rooms/level2/prop_table.h"

namespace {

using engine::PropSpec;
using Use = engine::ChildUse;

// The item repeats the number at the end of the child's name: "thinks5" goes with 5.
PropSpec pickupOn(int frame, const char* name, int item) {
    return {.children = {{frame, name, Use::Pickup, item}}};
}

// Here the item cannot be read off the name: "ybox1" is the picture of item 11.
PropSpec mirrorOn(int frame, const char* name, int item) {
    return {.children = {{frame, name, Use::Mirror, item}}};
}

// The arguments are the waits on frames 2, 3 and 4: glint(900, 1200, 1500) reaches frame 5 after
// 3600 ms.
PropSpec glint(int first, int second, int third) {
    return {.steps = {{2, first}, {3, second}, {4, third}}, .startsItself = true};
}

std::vector<engine::PropBinding> makeTable() {
    PropSpec clock;
    // These six waits and the one on frame 8 make 7 x 300 = 2100 ms from frame 2 to frame 9.
    for (int f = 2; f <= 7; ++f) clock.steps.push_back({f, 300});
    // Its last step first shows the back button again (the clock's rule hid it).
    clock.steps.push_back({.frame = 8, .ms = 300, .showsLeaving = "bck_btn"});
    clock.children = {{9, "thinks14", Use::Pickup, 14}};

    return {
        // Self-stepping props. The gems are units of the level's stack item, the gem bag.
        {"l2_pillow",
         {.steps = {{2, 300}, {3, 300}}, .children = {{4, "thinks13", Use::Pickup, 13}}}},
        {"l2_clock", clock},
        {"l2_bell", {.steps = {{3, 300}, {4, 300}, {5, 300}}}},
        {"l2_bell_box", {.steps = {{2, 300}}}},
        {"l2_casket_lock",
         {.steps = {{2, 300}, {3, 300}}, .children = {{4, "think1", Use::StackUnit}}}},
        {"l2_turn", {.steps = {{2, 300}}}},
        {"l2_lid", {.steps = {{2, 300}}, .startsItself = true}},
        {"l2_glint_a", glint(300, 300, 300)},
        {"l2_glint_b", glint(900, 1200, 1500)},
        {"l2_glint_c", glint(1500, 1800, 2100)},
        {"l2_glint_d", glint(300, 2400, 2500)},
        // Holders.
        {"l2_opener1", pickupOn(3, "thinks1", 1)},
        {"l2_opener2", pickupOn(3, "thinks2", 2)},
        {"l2_opener3", pickupOn(3, "thinks5", 5)},
        {"l2_compartment", pickupOn(2, "thinks4", 4)},
        {"l2_cabinet", pickupOn(4, "thinks12", 12)},
        {"l2_drawer_a", pickupOn(4, "thinks10", 10)},
        {"l2_drawer_b", pickupOn(4, "thinks16", 16)},
        {"l2_bed", pickupOn(2, "thinks11", 11)},
        {"l2_table_drawer", pickupOn(2, "thinks17", 17)},
        {"l2_gem_box", pickupOn(2, "thinks15", 15)},
        {"l2_gem_holder", {.children = {{1, "think2", Use::StackUnit}}}},
        {"l2_pouch", pickupOn(2, "thinks9", 9)},
        {"l2_locked_box", {.children = {{3, "think3", Use::StackUnit}}}},
        {"l2_casket", {.children = {{2, "j_mc", Use::UseTarget}}}},
        // Display copies.
        {"l2_pillow_copy", mirrorOn(4, "obj13", 13)},
        {"l2_pillow_far", mirrorOn(3, "thinks13", 13)},
        {"l2_bed_copy", mirrorOn(2, "ybox1", 11)},
        {"l2_cabinet_copy", mirrorOn(4, "thinks12", 12)},
        {"l2_gem_box_view", mirrorOn(2, "obj15", 15)},
        {"l2_gem_box_copy", mirrorOn(2, "obj15", 15)},
    };
}

}  // namespace

const std::vector<engine::PropBinding>& level2Props() {
    // Built on the first call and kept until the program ends, so references handed out stay
    // valid.
    static const std::vector<engine::PropBinding> table = makeTable();
    return table;
}

void registerLevel2Props(orv::Library& lib) {
    engine::registerProps(lib, level2Props());
}
