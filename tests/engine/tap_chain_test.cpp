// Tap chains and the props told in their frame vocabulary, as a table of members: each row is
// a member's description, the use rules of its level that move it, and a walk through its
// stages with what must hold after each beat. They run on a level generated from level 6's
// profile (its needle stack is the one props hand out), each member in a content symbol that
// places every child on the frames its records name.
#include <array>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prop.h"
#include "engine_fixture.h"
#include "platform/content_loader.h"
#include "platform/errors.h"
#include "platform/stage.h"

namespace {

using engine::ChildUse;
using engine::PlayedRun;
using engine::Prop;
using engine::PropChild;
using engine::PropFrame;
using engine::PropSpec;
using engine::PropStep;
using engine::Toggle;
using engine::ToolIcon;

// ---- The vocabulary of the rows ----

PropChild tap(std::string name, std::string flag, int next) {
    return {.name = std::move(name),
            .use = ChildUse::TapTarget,
            .sets = {std::move(flag)},
            .next = next};
}
PropChild tapHandingOut(std::string name, std::string flag, int next) {
    PropChild c = tap(std::move(name), std::move(flag), next);
    c.handsOutUnit = true;
    return c;
}
PropChild tapPlayingOn(std::string name, int next) {
    return {.name = std::move(name), .use = ChildUse::TapTarget, .next = next, .playOn = true};
}
PropChild useSpot(std::string name) {
    return {.name = std::move(name), .use = ChildUse::UseTarget};
}
PropChild pickup(std::string name) {
    return {.name = std::move(name), .use = ChildUse::Pickup};
}
PropChild stackUnit(std::string name) {
    return {.name = std::move(name), .use = ChildUse::StackUnit};
}
PropChild sceneTarget(std::string name, std::string label) {
    return {.name = std::move(name), .use = ChildUse::SceneTarget, .scene = std::move(label)};
}
PropStep after(int ms) {
    return {.ms = ms};
}
PropStep thenScene(int ms, const char* label) {
    return {.ms = ms, .scene = label};
}
PropFrame arms(int frame, PropChild c) {
    return {.frame = frame, .children = {std::move(c)}};
}
PropFrame waits(int frame, int ms) {
    return {.frame = frame, .delay = after(ms)};
}

// A use rule of the level: item `item` on hotspot `hitobj<hotspot>` sets `flag` and sends the
// member to `frame`; it spends the item, or only hides its icon (a tool used again later, a
// container that keeps its slot), and may show the animation blocker.
struct Rule {
    int item;
    int hotspot;
    std::string flag;
    int frame;
    bool spends;
    bool showsBlocker = false;
};

// One beat of a walk: what is done, the member's frame afterwards (0: not looked at) and what
// else must hold then, as words:
//   acts:    tap X | use ITEM X | take ITEM | wait MS | ticks N | send FRAME | set FLAG |
//            show X | again (the scene left and entered again: a fresh member, restored) |
//            leave (the scene left)
//   expects: FLAG | !FLAG | FIELD=N | scene=LABEL | playing | !playing |
//            X:shown | X:hidden | X:armed | X@FRAME
// X is a child of the member, else a child of the level; iconN is the icon of item N.
struct Beat {
    std::string act;
    int frame;
    std::string expect = "";
};

struct Member {
    const char* name;
    int frames;
    PropSpec spec;
    std::vector<Rule> rules = {};
    // Use hotspots of the scene or panel that holds the member, armed by that scene's or
    // panel's own script: here they stand on every frame of the member's symbol.
    std::vector<std::string> sceneHotspots = {};
    bool inPanel = false;
    std::vector<Beat> walk = {};
};

// Failures name the member, not its bytes.
void PrintTo(const Member& m, std::ostream* os) {
    *os << m.name;
}

// ---- The members ----

Member fishTank() {
    const ToolIcon tool{33, {"use13", "use15", "use17"}};
    return {
        "FishTank",
        16,
        {.frames = {arms(2, tap("stneed", "ph30", 3)),
                    arms(3, tapHandingOut("stneed1", "ph31", 5)),
                    {.frame = 5, .toolIcon = tool, .children = {useSpot("hitobj15")}},
                    arms(6, tap("ntneed", "ph32", 7)),
                    arms(7, tap("ntneed1", "ph33", 8)),
                    arms(8, tap("stkneed", "ph34", 9)),
                    arms(9, tapHandingOut("stkneed1", "ph35", 10)),
                    {.frame = 10, .toolIcon = tool, .children = {useSpot("hitobj17")}},
                    arms(11, tap("fneed", "ph36", 12)),
                    arms(12, tap("fneed1", "ph37", 13)),
                    arms(13, tapHandingOut("fsneed1", "ph39", 16)),
                    {.frame = 16, .toolIcon = tool}},
         .restore = {{"use13", 2},
                     {"ph30", 3},
                     {"ph31", 5},
                     {"use15", 6},
                     {"ph32", 7},
                     {"ph33", 8},
                     {"ph34", 9},
                     {"ph35", 10},
                     {"use17", 11},
                     {"ph36", 12},
                     {"ph37", 13},
                     {"ph39", 16}}},
        {{33, 13, "use13", 2, false}, {33, 15, "use15", 6, false}, {33, 17, "use17", 11, true}},
        {"hitobj13"},
        false,
        {{"take 33", 1, "icon33:shown"},
         {"use 33 hitobj13", 2, "use13 icon33:hidden stneed:armed"},
         {"tap stneed", 3, "ph30 icon33:hidden"},
         {"again", 3, "stneed1:armed gmcout=0"},
         {"tap stneed1", 5, "ph31 m38 gmcout=1 icon33:shown hitobj15:armed"},
         {"again", 5, "gmcout=1 icon33:shown"},
         {"use 33 hitobj15", 6, "use15 icon33:hidden"},
         {"tap ntneed", 7, "ph32"},
         {"tap ntneed1", 8, "ph33"},
         {"tap stkneed", 9, "ph34"},
         {"tap stkneed1", 10, "ph35 gmcout=2 icon33:shown hitobj17:armed"},
         {"again", 10, "gmcout=2 icon33:shown"},
         {"use 33 hitobj17", 11, "use17 icon33:hidden"},
         {"tap fneed", 12, "ph36"},
         {"tap fneed1", 13, "ph37"},
         {"tap fsneed1", 16, "ph39 !ph38 gmcout=3 gmvar icon33:hidden"},
         {"again", 16, "gmcout=3 icon33:hidden"}},
    };
}

// A ring in its panel: the ring tool (item 34) on the panel's hotspot, three needles, the arrow
// piece. `othersUsed` are the other rings' use flags set before: with both set the tool's icon
// stays hidden at the end.
Member ring(const char* name, int hotspot, std::array<std::string, 3> taps,
            std::array<std::string, 3> flags, const std::string& piece, const std::string& taken,
            std::vector<std::string> othersUsed) {
    std::string spot = "hitobj" + std::to_string(hotspot);
    std::string use = "use" + std::to_string(hotspot);
    Member m{name,
             5,
             {.frames = {arms(2, tap(taps[0], flags[0], 3)),
                         arms(3, tap(taps[1], flags[1], 4)),
                         arms(4, tap(taps[2], flags[2], 5)),
                         {.frame = 5,
                          .toolIcon = ToolIcon{34, {"use20", "use21", "use22"}},
                          .children = {pickup(piece)}}}},
             {{34, hotspot, use, 2, false}},
             {spot},
             true};
    for (const std::string& f : othersUsed) m.walk.push_back({"set " + f, 1});
    bool last = othersUsed.size() == 2;
    m.walk.insert(m.walk.end(), {{"take 34", 1},
                                 {"use 34 " + spot, 2, use + " icon34:hidden"},
                                 {"tap " + taps[0], 3, flags[0]},
                                 {"tap " + taps[1], 4, flags[1]},
                                 {"tap " + taps[2], 5,
                                  flags[2] + " " + piece + ":armed" +
                                      (last ? " icon34:hidden" : " icon34:shown")},
                                 {"tap " + piece, 5, taken + " " + piece + ":hidden"}});
    return m;
}

Member colourDisplay() {
    return {
        "ColourDisplay",
        57,
        {.frames = {waits(2, 300),
                    {.frame = 3, .blocker = Toggle::Hide, .children = {tapPlayingOn("autorot", 4)}},
                    {.frame = 4,
                     .run = PlayedRun{.last = 57,
                                      .marks = {{4, "ph6"}, {17, "ph7"}, {31, "ph8"}, {45, "ph9"}},
                                      .returnTo = 3}}},
         .restore = {{"use7", 2}}},
        {{11, 7, "use7", 2, true}},
        {"hitobj7"},
        false,
        {{"take 11", 1},
         {"show stop_mc", 1},
         {"use 11 hitobj7", 2, "use7 icon11:hidden stop_mc:shown"},
         {"wait 299", 2},
         {"wait 1", 3, "stop_mc:hidden autorot:armed !ph6"},
         {"tap autorot", 4, "ph6 !ph7 playing"},
         {"ticks 12", 16, "!ph7"},
         {"ticks 1", 17, "ph7 !ph8"},
         {"ticks 14", 31, "ph8 !ph9"},
         {"ticks 14", 45, "ph9 playing"},
         {"ticks 11", 56, "playing"},
         {"ticks 1", 3, "!playing"},  // frame 57 returns to the tap stage
         {"ticks 5", 3},
         // Started again: the same run, the flags already set stay set.
         {"tap autorot", 4, "playing"},
         {"ticks 53", 3, "!playing ph6 ph7 ph8 ph9"},
         // The restore goes to the timed stage, which runs again before the tap is offered.
         {"again", 2},
         {"wait 300", 3, "autorot:armed"}},
    };
}

Member washingMachine() {
    return {
        "WashingMachine",
        12,
        {.frames = {arms(1, tap("tap1", "ph2", 2)),
                    {.frame = 2, .blocker = Toggle::Show, .delay = after(300)},
                    waits(3, 300),
                    {.frame = 4, .blocker = Toggle::Hide, .children = {useSpot("hitobj2")}},
                    waits(5, 300),
                    waits(6, 300),
                    waits(7, 300),
                    waits(8, 300),
                    {.frame = 9, .blocker = Toggle::Hide, .children = {tap("washing", "ph3", 10)}},
                    {.frame = 10, .blocker = Toggle::Show, .delay = after(300)},
                    waits(11, 300),
                    {.frame = 12, .blocker = Toggle::Hide, .children = {pickup("object4")}}},
         .restore = {{"ph2", 4}, {"use2", 9}, {"ph3", 12}}},
        {{3, 2, "use2", 5, true, true}},
        {},
        false,
        {{"tap tap1", 2, "ph2 stop_mc:shown"},
         {"wait 300", 3, "stop_mc:shown"},
         {"wait 300", 4, "stop_mc:hidden hitobj2:armed"},
         {"again", 4, "stop_mc:hidden hitobj2:armed"},
         {"take 3", 4},
         {"use 3 hitobj2", 5, "use2 stop_mc:shown icon3:hidden"},
         {"wait 900", 8, "stop_mc:shown"},
         {"wait 300", 9, "stop_mc:hidden washing:armed"},
         {"tap washing", 10, "ph3 stop_mc:shown"},
         {"wait 600", 12, "stop_mc:hidden object4:armed object4:shown"},
         {"tap object4", 12, "n4 object4:hidden"},
         {"again", 12, "object4:hidden"}},
    };
}

// Room 6's handle: its last step is its frame's own script, a delay that hides the blocker and
// moves the level (to "c2" here) only while the handle still shows that frame.
Member handle() {
    engine::Action stillThere;
    stillThere.kind = engine::Action::Kind::If;
    stillThere.when = {{.kind = engine::Condition::Kind::FrameIs, .name = ".", .number = 3}};
    stillThere.then = {engine::act::hide("stop_mc"), engine::act::scene("c2")};
    engine::Action later;
    later.kind = engine::Action::Kind::After;
    later.number = 300;
    later.then = {stillThere};
    return {
        "Handle",
        4,
        {.frames = {arms(2, tap("gear1", "ph14", 3)),
                    {.frame = 3, .blocker = Toggle::Show, .script = {.restore = {later}}}},
         .restore = {{"use10", 2}, {"ph14", 4}}},
        {{19, 10, "use10", 2, true}},
        {"hitobj10"},
        false,
        {{"take 19", 1},
         {"use 19 hitobj10", 2, "use10 icon19:hidden gear1:armed stop_mc:hidden"},
         {"tap gear1", 3, "ph14 stop_mc:shown"},
         // Left before the delay ends: the level stays where the player went.
         {"leave", 0},
         {"wait 300", 0, "scene=bg1"},
         {"again", 4},
         // Sent on before the delay ends, it moves nothing.
         {"send 3", 3, "stop_mc:shown"},
         {"wait 100", 3},
         {"send 4", 4},
         {"wait 200", 4, "scene=bg1 stop_mc:shown"},
         {"send 3", 3},
         {"wait 299", 3, "scene=bg1 stop_mc:shown"},
         {"wait 1", 3, "scene=c2 stop_mc:hidden"}},
    };
}

// Room 7's flower pot: the back button is hidden from its second tap until item 1 is taken.
Member flowerPot() {
    return {
        "FlowerPot",
        11,
        {.frames = {arms(1, tap("flows", "ph2", 2)),
                    {.frame = 2, .blocker = Toggle::Show, .delay = after(300)},
                    {.frame = 3, .blocker = Toggle::Hide, .children = {tap("flows1", "ph3", 4)}},
                    {.frame = 4, .backButton = Toggle::Hide, .children = {tap("flows2", "ph4", 5)}},
                    arms(5, tap("flows3", "ph5", 6)),
                    arms(6, tap("flows4", "ph6", 7)),
                    arms(7, tap("flows5", "ph7", 8)),
                    arms(8, tap("flows6", "ph8", 9)),
                    arms(9, pickup("object1")),
                    {.frame = 11, .backButton = Toggle::Show}},
         .restore = {{"ph2", 3},
                     {"ph3", 4},
                     {"ph4", 5},
                     {"ph5", 6},
                     {"ph6", 7},
                     {"ph7", 8},
                     {"ph8", 9},
                     {"n1", 11}}},
        {},
        {},
        false,
        {{"tap flows", 2, "ph2 stop_mc:shown backbtn:shown"},
         // Left during the timed stage: the new visit skips it, the old delay moves nothing.
         {"again", 3, "stop_mc:hidden backbtn:shown flows1:armed"},
         {"wait 300", 3},
         {"tap flows1", 4, "ph3 backbtn:hidden"},
         {"tap flows2", 5, "ph4"},
         // A restore passes the frames of the stages done: frame 4 hides the button again.
         {"show backbtn", 5},
         {"again", 5, "backbtn:hidden flows3:armed"},
         {"tap flows3", 6, "ph5"},
         {"tap flows4", 7, "ph6"},
         {"tap flows5", 8, "ph7"},
         {"tap flows6", 9, "ph8 object1:armed backbtn:hidden"},
         {"tap object1", 9, "n1 object1:hidden"},
         {"again", 11, "backbtn:shown"}},
    };
}

// Room 8's toy: its frame 8 is passed over; the pickup frame keeps the player in the scene.
Member toy() {
    return {
        "Toy",
        12,
        {.frames = {arms(1, tap("toys", "ph1", 2)),
                    arms(2, tap("toys1", "ph2", 3)),
                    arms(3, tap("toys2", "ph3", 4)),
                    arms(4, tap("toys3", "ph4", 5)),
                    arms(5, tap("toys4", "ph5", 6)),
                    arms(6, tap("toys5", "ph6", 7)),
                    arms(7, tap("toys6", "ph7", 9)),
                    arms(9, tap("toys7", "ph8", 10)),
                    {.frame = 10, .backButton = Toggle::Hide, .children = {pickup("object1")}},
                    {.frame = 12, .backButton = Toggle::Show}},
         .restore = {{"ph1", 2},
                     {"ph2", 3},
                     {"ph3", 4},
                     {"ph4", 5},
                     {"ph5", 6},
                     {"ph6", 7},
                     {"ph7", 9},
                     {"ph8", 10},
                     {"n1", 12}}},
        {},
        {},
        false,
        {{"tap toys", 2, "ph1"},
         {"tap toys1", 3, "ph2"},
         {"tap toys2", 4, "ph3"},
         {"again", 4, "toys3:armed"},
         {"tap toys3", 5, "ph4"},
         {"tap toys4", 6, "ph5"},
         {"tap toys5", 7, "ph6"},
         {"tap toys6", 9, "ph7 toys7:armed"},
         {"tap toys7", 10, "ph8 backbtn:hidden object1:armed"},
         {"again", 10, "backbtn:hidden object1:shown"},
         {"tap object1", 10, "n1 object1:hidden"},
         {"again", 12, "backbtn:shown"}},
    };
}

// Room 8's girl figures: the last delay moves the level (the test level's close-up "c2"
// stands for the room's next scene).
Member girlFigures() {
    return {
        "GirlFigures",
        6,
        {.frames = {arms(1, tap("girls", "ph12", 2)),
                    arms(2, useSpot("hitobj5")),
                    waits(3, 300),
                    {.frame = 4, .blocker = Toggle::Hide, .children = {tap("girls1", "ph13", 5)}},
                    {.frame = 5, .delay = thenScene(300, "c2")}},
         .restore = {{"ph12", 2}, {"use5", 4}, {"ph13", 6}}},
        {{11, 5, "use5", 3, true, true}},
        {},
        false,
        {{"tap girls", 2, "ph12 hitobj5:armed"},
         {"again", 2, "hitobj5:armed"},
         {"take 11", 2},
         {"use 11 hitobj5", 3, "use5 stop_mc:shown icon11:hidden"},
         {"wait 300", 4, "stop_mc:hidden girls1:armed"},
         {"tap girls1", 5, "ph13 scene=bg1"},
         // Left before the delay ends: the level stays where the player went.
         {"leave", 0},
         {"wait 300", 0, "scene=bg1"},
         {"again", 6},
         // Sent to the timed stage and left alone there, the member moves the level.
         {"send 5", 5},
         {"wait 299", 5, "scene=bg1"},
         {"wait 1", 5, "scene=c2"}},
    };
}

// A bottle in its panel: the fill rule (the container, item 12, on the panel's hotspot) sends
// it to frame 2 and hides the container's icon; the chain shows the icon again at the look of
// its liquid. A bottle is never used up.
Member bottle(const char* name, int hotspot, const char* spiller, const char* poured,
              const char* dtclick, const char* seen, int look) {
    std::string spot = "hitobj" + std::to_string(hotspot);
    std::string fill = "use 12 " + spot;
    std::string shown = std::string(seen) + " icon12:shown icon12@" + std::to_string(look);
    Member m{name,
             6,
             {.frames = {arms(2, tap(spiller, poured, 3)),
                         {.frame = 3, .blocker = Toggle::Show, .delay = after(300)},
                         {.frame = 4, .blocker = Toggle::Hide, .children = {tap(dtclick, seen, 6)}},
                         {.frame = 6, .iconLook = engine::IconLook{12, look}}}},
             {{12, hotspot, "use" + std::to_string(hotspot), 2, false}},
             {spot},
             true};
    m.walk = {{"take 12", 1, "icon12@1"},
              {fill, 2, "icon12:hidden"},
              {std::string("tap ") + spiller, 3, std::string(poured) + " stop_mc:shown"},
              {"wait 300", 4, "stop_mc:hidden"},
              {std::string("tap ") + dtclick, 6, shown},
              {fill, 2, "icon12:hidden"},
              {std::string("tap ") + spiller, 3},
              {"wait 300", 4},
              {std::string("tap ") + dtclick, 6, shown}};
    return m;
}

// Room 6's diamond box, a container told in the same frames: its open frame offers an item
// and a unit of the diamond stack, each hidden once taken.
Member diamondBox() {
    return {
        "DiamondBox",
        3,
        {.frames = {{.frame = 3, .children = {pickup("object12"), stackUnit("diamond14")}}},
         .restore = {{"use7", 2}, {"diamond", 3}}},
        {},
        {},
        false,
        {{"set use7", 1},
         {"again", 2},
         {"set diamond", 2},
         {"again", 3, "object12:armed diamond14:armed"},
         {"tap diamond14", 3, "k14 ggcout=1 diamond14:hidden"},
         {"tap object12", 3, "n12 object12:hidden"},
         {"again", 3, "object12:hidden diamond14:hidden ggcout=1"}},
    };
}

// Room 6's fridge: a tap opens it, and the open door leads to the tins' scene ("c2" here).
Member fridge() {
    return {
        "Fridge",
        2,
        {.frames = {arms(1, tap("fridge", "ph18", 2)), arms(2, sceneTarget("fridge1", "c2"))},
         .restore = {{"ph18", 2}}},
        {},
        {},
        false,
        {{"tap fridge", 2, "ph18 fridge1:armed"},
         {"again", 2, "fridge1:armed scene=bg1"},
         {"tap fridge1", 2, "scene=c2"}},
    };
}

std::vector<Member> members() {
    return {
        fishTank(),
        ring("OrangeRing", 20, {"needle1", "needle2", "needle4"}, {"ph23", "ph24", "ph25"},
             "object35", "n35", {}),
        ring("PinkRing", 21, {"pinkne", "pinkne1", "pinkne2"}, {"ph26", "ph27", "ph28"}, "object36",
             "n36", {"use20"}),
        ring("BlueRing", 22, {"bluene", "bluene1", "bluene2"}, {"phx1", "phx2", "phx3"}, "object37",
             "n37", {"use20", "use21"}),
        colourDisplay(),
        washingMachine(),
        handle(),
        flowerPot(),
        toy(),
        girlFigures(),
        bottle("BlueBottle", 9, "spiller1", "ph15", "dtclick1", "ph23", 2),
        bottle("RedBottle", 10, "spiller2", "ph16", "dtclick2", "ph24", 3),
        bottle("GreenBottle", 11, "spiller3", "ph17", "dtclick3", "ph25", 4),
        diamondBox(),
        fridge(),
    };
}

// ---- The fixture ----

// The generated level of level 6's profile, with the room's own flags of the blue ring.
class ChainLevel : public TestLevel {
  public:
    explicit ChainLevel(engine::LevelProfile p) : TestLevel(std::move(p)) {
        for (int i = 1; i <= 3; ++i) fields.add("phx" + std::to_string(i), phx[i]);
    }
    std::array<bool, 4> phx{};
};

// Every child a member's records name, on the frame of its record; the scene's hotspots on
// every frame.
std::string contentOf(const Member& m, const std::string& symbol) {
    std::ostringstream out;
    out << "{\"symbols\": {\"" << symbol << "\": {\"frames\": " << m.frames
        << ", \"size\": [400, 300], \"children\": [";
    const char* sep = "";
    auto place = [&](const std::string& name, const std::string& frames) {
        out << sep << "{\"name\": \"" << name << "\", \"symbol\": \"" << symbol
            << "_part\", \"frames\": " << frames << "}";
        sep = ", ";
    };
    for (const PropFrame& r : m.spec.frames)
        for (const PropChild& c : r.children) place(c.name, std::to_string(r.frame));
    for (const std::string& h : m.sceneHotspots) place(h, "[1, " + std::to_string(m.frames) + "]");
    out << "]}, \"" << symbol << "_part\": {\"size\": [40, 40]}}}";
    return out.str();
}

class TapChains : public EngineFixture, public ::testing::WithParamInterface<Member> {
  protected:
    void SetUp() override {
        auto p = engine::profiles::level6();
        orv::loadSymbolText(testLevelContent(p, "chainlevel"), "chainlevel.json", rt.library());
        rt.library().registerClass("chainlevel", [p] { return std::make_shared<ChainLevel>(p); });
        hostSymbol("chainlevel");

        const Member& m = GetParam();
        orv::loadSymbolText(contentOf(m, symbol), "tap_chain_test.json", rt.library());
        engine::registerProps(rt.library(), {{symbol, m.spec}});
        for (const Rule& r : m.rules) {
            level().useRules.push_back({.item = r.item, .hotspot = r.hotspot, .run = [this, r] {
                                            level().setFlag(r.flag, true);
                                            if (r.showsBlocker) level().show("stop_mc", true);
                                            if (r.spends)
                                                level().removeobj(r.item);
                                            else
                                                level().icon(r.item).visible = false;
                                            chain_->gotoAndStop(r.frame);
                                        }});
        }
        enter();
    }

    // The scene (or panel) holding the member is entered: a fresh member at frame 1, the
    // scene's hotspots armed, then the restore.
    void enter() {
        auto p = std::dynamic_pointer_cast<Prop>(rt.library().create(symbol));
        ASSERT_TRUE(p);
        chain_ = p.get();
        holder().addChild(p);
        for (const std::string& h : GetParam().sceneHotspots) level().armUse(p->need(h));
        p->restore();
    }
    void leaveScene() {
        holder().removeChild(chain_);
        chain_ = nullptr;
    }
    orv::Container& holder() {
        return GetParam().inPanel ? level().need<orv::Container>("panel1") : level();
    }

    orv::DisplayObject* named(const std::string& name) {
        if (name.rfind("icon", 0) == 0 && name.size() > 4 && std::isdigit(name[4]))
            return &level().icon(std::stoi(name.substr(4)));
        if (chain_)
            if (orv::DisplayObject* o = chain_->find(name)) return o;
        return level().find(name);
    }
    orv::DisplayObject& need(const std::string& name) {
        orv::DisplayObject* o = named(name);
        if (!o) throw std::runtime_error("nothing named " + name);
        return *o;
    }

    void perform(const std::string& act) {
        std::istringstream in(act);
        std::string verb, a, b;
        in >> verb >> a >> b;
        if (verb == "tap") {
            press(need(a));
        } else if (verb == "use") {
            select(std::stoi(a));
            press(need(b));
        } else if (verb == "take") {
            take(std::stoi(a));
        } else if (verb == "wait") {
            wait(std::stoi(a));
        } else if (verb == "ticks") {
            rt.scheduler().advanceFrames(std::stoi(a));
        } else if (verb == "send") {
            chain_->gotoAndStop(std::stoi(a));
        } else if (verb == "set") {
            level().setFlag(a, true);
        } else if (verb == "show") {
            need(a).visible = true;
        } else if (verb == "again") {
            if (chain_) leaveScene();
            enter();
        } else if (verb == "leave") {
            leaveScene();
        } else {
            FAIL() << "unknown act " << verb;
        }
    }

    void check(const std::string& word) {
        SCOPED_TRACE(word);
        if (size_t at = word.find(':'); at != std::string::npos) {
            orv::DisplayObject& o = need(word.substr(0, at));
            std::string how = word.substr(at + 1);
            if (how == "armed")
                EXPECT_TRUE(o.hasEventListener(orv::EventType::MouseDown) && o.buttonMode);
            else
                EXPECT_EQ(o.visible, how == "shown");
        } else if (size_t at = word.find('@'); at != std::string::npos) {
            auto* c = dynamic_cast<orv::Clip*>(&need(word.substr(0, at)));
            ASSERT_TRUE(c);
            EXPECT_EQ(c->currentFrame(), std::stoi(word.substr(at + 1)));
        } else if (size_t at = word.find('='); at != std::string::npos) {
            std::string name = word.substr(0, at), value = word.substr(at + 1);
            if (name == "scene")
                EXPECT_EQ(level().currentLabel(), value);
            else
                EXPECT_EQ(orv::fieldValueText(level().fields.get(name)), value);
        } else if (word == "playing" || word == "!playing") {
            ASSERT_TRUE(chain_);
            EXPECT_EQ(chain_->isPlaying(), word == "playing");
        } else if (word[0] == '!') {
            EXPECT_FALSE(level().flag(word.substr(1)));
        } else {
            EXPECT_TRUE(level().flag(word));
        }
    }

    const std::string symbol = "member";
    Prop* chain_ = nullptr;
};

TEST_P(TapChains, WalkThroughTheirStages) {
    const std::vector<Beat>& walk = GetParam().walk;
    for (size_t i = 0; i < walk.size(); ++i) {
        const Beat& beat = walk[i];
        SCOPED_TRACE("beat " + std::to_string(i + 1) + ": " + beat.act);
        perform(beat.act);
        if (beat.frame) {
            ASSERT_TRUE(chain_);
            EXPECT_EQ(chain_->currentFrame(), beat.frame);
        }
        std::istringstream words(beat.expect);
        for (std::string w; words >> w;) check(w);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Members, TapChains, ::testing::ValuesIn(members()),
                         [](const ::testing::TestParamInfo<Member>& info) {
                             return std::string(info.param.name);
                         });

// ---- Content faults ----

class TapChainContent : public EngineFixture {};

TEST_F(TapChainContent, AChildARecordNamesMustStandOnItsFrame) {
    hostProbe('d');
    orv::loadSymbolText(R"({"symbols": {
      "tc_chain": {"frames": 3, "children": [{"name": "knob", "symbol": "tc_part", "frames": 3}]},
      "tc_part": {"size": [40, 40]}
    }})",
                        "tc_content.json", rt.library());
    engine::registerProps(rt.library(),
                          {{"tc_chain", {.frames = {arms(2, tap("knob", "ph1", 3))}}}});
    auto p = std::dynamic_pointer_cast<Prop>(rt.library().create("tc_chain"));
    p->name = "chain";
    level().addChild(p);
    try {
        p->gotoAndStop(2);
        FAIL() << "no error";
    } catch (const orv::ContentError& e) {
        std::string what = e.what();
        for (const char* part : {"tc_content.json", "chain", "'knob'"})
            EXPECT_NE(what.find(part), std::string::npos) << what;
    }
}

}  // namespace
