#include "engine_fixture.h"

#include "platform/content_loader.h"
#include "platform/stage.h"
#include "probes/probes.h"

EngineFixture::EngineFixture() {
    rt.createStage(1280, 720, 30);
    rt.services().random = &random;
}

EngineFixture::~EngineFixture() {
    // level_ is destroyed before shell, so the shell's pointer to it is dropped first.
    shell.level = nullptr;
}

TestLevel& EngineFixture::host(const engine::LevelProfile& p) {
    // A new name per call (testlevel1, testlevel2) lets one test host several levels.
    std::string symbol = "testlevel" + std::to_string(++symbols_);
    orv::loadSymbolText(testLevelContent(p, symbol), symbol + ".json", rt.library());
    // The profile is captured by value, so the factory does not depend on the caller's reference.
    rt.library().registerClass(symbol, [p] { return std::make_shared<TestLevel>(p); });
    return static_cast<TestLevel&>(hostSymbol(symbol));
}

engine::Level& EngineFixture::hostProbe(char variant) {
    if (!probesLoaded_) {
        for (const char* f : probes::kContentFiles)
            orv::loadSymbolFile(std::string(PROBE_DIR) + "/" + f, f, rt.library());
        orv::checkReferences(rt.library());
        probes::registerClasses(rt.library());
        probesLoaded_ = true;
    }
    const char* symbol = variant == 'a'   ? "level1"
                         : variant == 'b' ? "level3"
                         : variant == 'c' ? "level4"
                                          : "level6";
    return hostSymbol(symbol);
}

engine::Level& EngineFixture::hostSymbol(const std::string& symbol) {
    auto obj = rt.library().create(symbol);
    level_ = std::dynamic_pointer_cast<engine::Level>(obj);
    if (!level_) throw std::runtime_error(symbol + " is not a level");
    level_->name = "level";
    // Set before addChild, because the level's first script runs on the stage and may ask the
    // shell for its level.
    shell.level = level_.get();
    rt.stage().addChild(level_);
    if (settle_) wait(150);
    return *level_;
}

void EngineFixture::leave() {
    rt.stage().removeChild(level_.get());
}

void EngineFixture::fire(orv::DisplayObject& o, engine::Tap tap) {
    orv::Event e(engine::eventOf(tap));
    o.dispatchEvent(e);
}

void EngineFixture::tapAt(orv::DisplayObject& o) {
    orv::Point c = o.stageBounds().centre();
    rt.input().pointerDown(c);
    rt.input().pointerUp(c);
}

void EngineFixture::take(int item) {
    auto& p = profile();
    auto& pickup = level_->need(p.pickupPrefix + std::to_string(item));
    if (!pickup.visible) return;  // a hidden pickup takes no tap
    level_->armPickup(pickup);
    fire(pickup, p.pickupTap);
}

void EngineFixture::takeUnit(int item) {
    auto& p = profile();
    for (auto& d : p.stacks) {
        if (d.item != item) continue;
        // Without a unit prefix there is no clip to tap, so the unit is added directly.
        if (d.unitPrefix.empty()) {
            level_->addUnit(item);
            return;
        }
        // Hidden units are passed over: with first unit 1 and a target of 3, units 1 to 3 are
        // tried in order.
        for (int u = firstUnit(d); u < firstUnit(d) + d.target; ++u) {
            auto& unit = level_->need(d.unitPrefix + std::to_string(u));
            if (!unit.visible) continue;
            level_->armStackUnit(unit, item);
            fire(unit, p.pickupTap);
            return;
        }
    }
}

void EngineFixture::select(int item) {
    fire(level_->icon(item), profile().iconTap);
}

void EngineFixture::useOn(int k) {
    auto& t = level_->need(useTargetName(profile(), k));
    level_->armUse(t);
    fire(t, profile().useTap);
}
