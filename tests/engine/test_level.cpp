/*
 * Builds a level and its matching content from one LevelProfile, so that engine tests need no
 * authored files. testLevelContent writes the symbol file as JSON text, taking most child names
 * from the profile, while the TestLevel constructor fills the hotspot tables and attaches scripts
 * to frames 1 to 3. Both must be given the same profile: the content's frame labels are the ones
 * the scripts stand behind, and its hotspot numbers are the indexes of the tables. Where the
 * profile names no second room, both sides use "c1" for frame 2.
 */
#include "test_level.h"

#include <sstream>

namespace {

// Escapes nothing, so names must hold no quotes or backslashes.
std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Writes the entries of one "children" array, with the separator before each entry but the first,
// so no trailing comma is left. Each array needs its own writer, because `first` covers one array,
// and the caller writes the brackets. `extra` goes in raw before the closing brace and so must
// start with a comma.
struct ChildWriter {
    std::ostringstream& out;
    bool first = true;
    void add(const std::string& name, const std::string& symbol, double x, double y,
             const std::string& extra = "") {
        out << (first ? "" : ",\n") << "  {\"name\": " << quoted(name)
            << ", \"symbol\": " << quoted(symbol) << ", \"at\": [" << x << ", " << y << "]" << extra
            << "}";
        first = false;
    }
};

}  // namespace

// With the prefix "t" units count from 1; otherwise they count from the item's own number, so item
// 5 with a target of 3 has units 5, 6 and 7.
int firstUnit(const engine::StackDef& d) {
    return d.unitFlagPrefix == "t" ? 1 : d.item;
}

std::string useTargetName(const engine::LevelProfile& p, int k) {
    return (p.usePrefix.empty() ? std::string("target") : p.usePrefix) + std::to_string(k);
}

TestLevel::TestLevel(engine::LevelProfile p) : Level(std::move(p)) {
    const auto& pr = profile();
    // Hotspots count from 1, so the table has one entry more than there are hotspots and entry 0
    // stays empty. Three hotspots give "", "c1", "c2", "c1".
    sceneTable.assign(static_cast<size_t>(pr.sceneHotspots) + 1, "");
    for (int n = 1; n <= pr.sceneHotspots; ++n)
        sceneTable[static_cast<size_t>(n)] = n % 2 ? "c1" : "c2";
    secondRoomTable.assign(static_cast<size_t>(pr.secondRoomHotspots) + 1, "c2");
    secondRoomTable[0] = "";
    addFrameScript(1, [this] { enterMainView(); });
    addFrameScript(2, [this] {
        // The same test as in secondLabel, so the scene entered here fits the label that the
        // content gives frame 2.
        if (profile().secondRoom.empty())
            enterCloseUp("c1", profile().mainView);
        else
            enterSecondRoom(profile().mainView);
    });
    addFrameScript(3, [this] { enterCloseUp("c2", secondLabel()); });
}

std::string TestLevel::secondLabel() const {
    return profile().secondRoom.empty() ? "c1" : profile().secondRoom;
}

std::string testLevelContent(const engine::LevelProfile& p, const std::string& symbol) {
    std::ostringstream out;
    auto sym = [&symbol](const std::string& s) { return symbol + "_" + s; };
    std::string second = p.secondRoom.empty() ? "c1" : p.secondRoom;
    out << "{\"symbols\": {\n";
    out << quoted(symbol) << ": {\"class\": " << quoted(symbol)
        << ", \"size\": [1280, 720], \"frames\": 3, \"labels\": {" << quoted(p.mainView) << ": 1, "
        << quoted(second) << ": 2, \"c2\": 3}, \"children\": [\n";
    ChildWriter level{out};
    level.add(p.inventory, symbol + "_inventory", 40, 600);
    // The arrows' authored look (alpha 0.3 under a shown blocker) tells the levels that keep
    // it apart from those whose start sets it.
    level.add(p.nextArrow, sym("box"), 900, 600, ", \"alpha\": 0.3");
    level.add(p.nextBlocker, sym("box"), 900, 600);
    level.add(p.prevArrow, sym("box"), 20, 600, ", \"alpha\": 0.3");
    level.add(p.prevBlocker, sym("box"), 20, 600);
    level.add(p.backButton, sym("box"), 1200, 20);
    std::vector<std::string> blockers = {p.panelBlocker};
    if (!p.animationBlocker.empty()) blockers.push_back(p.animationBlocker);
    for (auto& b : p.hideEveryStart) blockers.push_back(b);
    for (auto& b : p.hideFirstStart) blockers.push_back(b);
    for (auto& b : p.pickupRules)
        if (!b.show.empty()) blockers.push_back(b.show);
    // Names already written above. A blocker that is also one of these, or that several rules
    // share, is written just once, since the list grows with each blocker added.
    std::vector<std::string> placed = {p.inventory, p.nextArrow,   p.nextBlocker,
                                       p.prevArrow, p.prevBlocker, p.backButton};
    for (auto& b : blockers) {
        bool dup = false;
        for (auto& q : placed) dup = dup || q == b;
        if (dup) continue;
        placed.push_back(b);
        level.add(b, sym("cover"), 0, 0);
    }
    for (int n = 1; n <= p.sceneHotspots; ++n)
        level.add("hit" + std::to_string(n), sym("box"), 30.0 * n, 40, ", \"frames\": 1");
    for (int n = 1; n <= p.secondRoomHotspots; ++n)
        level.add("hitj" + std::to_string(n), sym("box"), 30.0 * n, 80, ", \"frames\": 2");
    for (int n = 1; n <= p.icons; ++n)
        level.add(p.pickupPrefix + std::to_string(n), sym("box"), 30.0 * n, 200);
    // A stack without a unit prefix gets no pickups. First unit 4 and target 3 give units 4, 5 and
    // 6, at x 120, 150 and 180.
    for (auto& d : p.stacks)
        if (!d.unitPrefix.empty())
            for (int u = firstUnit(d); u < firstUnit(d) + d.target; ++u)
                level.add(d.unitPrefix + std::to_string(u), sym("box"), 30.0 * u, 260);
    for (int k = 1; k <= 4; ++k) level.add(useTargetName(p, k), sym("box"), 100.0 * k, 320);
    for (int k = 1; k <= 2; ++k)
        level.add("panel" + std::to_string(k), sym("panel"), 545.3, 1271.85);
    level.add(p.clockText, sym("clocktext"), 600, 20);
    out << "\n]},\n";

    out << quoted(symbol + "_inventory") << ": {\"size\": [10, 10], \"children\": [\n";
    ChildWriter inv{out};
    // Slots are 100 wide and 110 apart, so slot 3 starts at 220.
    for (int k = 1; k <= p.slots; ++k)
        inv.add(p.slotPrefix + std::to_string(k), sym("slot"), 110.0 * (k - 1), 0);
    for (int n = 1; n <= p.icons; ++n) {
        std::string iconSym = sym("icon");
        // An icon that belongs to a stack gets a symbol of its own, with a text child named by the
        // stack; the others share the plain icon. If several stacks name the same item, the last
        // one wins.
        for (auto& d : p.stacks)
            if (d.item == n) iconSym = sym("icon_" + d.text);
        inv.add(p.iconPrefix + std::to_string(n), iconSym, -500, -500);
    }
    out << "\n]},\n";
    // Each entry ends in a comma because the fixed symbols follow; the panel, written last, has
    // none.
    for (auto& d : p.stacks)
        out << quoted(sym("icon_" + d.text))
            << ": {\"size\": [100, 100], \"children\": [{\"name\": " << quoted(d.text)
            << ", \"symbol\": " << quoted(sym("clocktext")) << "}]},\n";
    // Icons have four frames, as many as the looks of the fullest container icon.
    out << quoted(sym("box")) << ": {\"size\": [20, 20]},\n"
        << quoted(sym("cover")) << ": {\"size\": [0, 0]},\n"
        << quoted(sym("slot")) << ": {\"size\": [100, 100]},\n"
        << quoted(sym("icon")) << ": {\"size\": [100, 100], \"frames\": 4},\n"
        << quoted(sym("clocktext")) << ": {\"kind\": \"text\", \"size\": [80, 20]},\n"
        << quoted(sym("panel")) << ": {\"size\": [400, 300], \"children\": [{\"name\": "
        << "\"close\", \"symbol\": " << quoted(sym("box")) << "}, {\"name\": \"inside1\", "
        << "\"symbol\": " << quoted(sym("box")) << ", \"at\": [50, 50]}]}\n";
    out << "}}\n";
    return out.str();
}
