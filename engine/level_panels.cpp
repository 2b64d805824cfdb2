#include "engine/level.h"
#include "platform/runtime.h"

namespace engine {

namespace {
constexpr double kPanelSeconds = 0.5;

void slideTo(orv::DisplayObject& panel, orv::Point to) {
    orv::TweenTo target;
    target.x = to.x;
    target.y = to.y;
    orv::tweenTo(&panel, kPanelSeconds, target);
}
}  // namespace

int Level::panelFor(int item) const {
    for (size_t k = 0; k < panels.size(); ++k)
        if (panels[k].item == item) return static_cast<int>(k) + 1;
    return 0;
}

void Level::attachClose(int k) {
    const PanelDef& d = panels[static_cast<size_t>(k - 1)];
    if (d.ownClose) return;
    auto& panel = need<orv::Container>(d.panel);
    auto& button = panel.need(d.closeButton);
    // One handler per panel: attaching it at every opening adds nothing.
    button.addEventListener(eventOf(profile_.closeTap),
                            orv::Handler(this, "close" + std::to_string(k), [this, k](orv::Event&) {
                                closepanel(k);
                            }).ownedBy(this));
    button.buttonMode = true;
}

void Level::openpanel(int k) {
    if (k < 1 || k > static_cast<int>(panels.size()) || panelOpen_) return;
    const PanelDef& d = panels[static_cast<size_t>(k - 1)];
    auto& panel = need(d.panel);
    panelOpen_ = true;
    openPanel_ = k;
    if (auto* o = ophide()) o->visible = true;
    show(profile_.panelBlocker, true);
    // The glows stay on the icon and its slot until the close.
    if (profile_.panelDropsSelection) dropSelection();
    if (d.item >= 1 && d.item <= profile_.icons) icon(d.item).visible = false;
    switch (profile_.panelMotion) {
        case PanelMotion::AtOnce:
            panel.x = kPanelShown.x;
            panel.y = kPanelShown.y;
            break;
        case PanelMotion::TweenFromRest:
            panel.visible = true;
            panel.x = kPanelRest.x;
            panel.y = kPanelRest.y;
            slideTo(panel, kPanelShown);
            break;
        case PanelMotion::TweenFromHere:
            panel.visible = true;
            slideTo(panel, kPanelShown);
            break;
    }
    attachClose(k);
    run(d.openActions, actionScope());
    if (d.onOpen) d.onOpen();
}

void Level::closepanel(int k) {
    // Only the panel that is open closes: a second tap during the closing slide, or a close
    // of another panel, changes nothing.
    if (!panelOpen_ || openPanel_ != k) return;
    const PanelDef& d = panels[static_cast<size_t>(k - 1)];
    auto& panel = need(d.panel);
    panelOpen_ = false;
    openPanel_ = 0;
    if (auto* o = ophide()) o->visible = false;
    show(profile_.panelBlocker, false);
    if (profile_.panelDropsSelection) dropSelection();
    if (d.clearsGlows) fillnull();
    run(d.closeActions, actionScope());
    if (d.closePart) d.closePart();
    // An item spent while its panel was open stays hidden, whatever the room part showed.
    if (d.item >= 1 && d.item <= profile_.icons && !holds(d.item)) icon(d.item).visible = false;
    orv::Point rest = d.restAfterClose.value_or(kPanelRest);
    if (profile_.panelMotion == PanelMotion::AtOnce) {
        panel.x = rest.x;
        panel.y = rest.y;
    } else {
        slideTo(panel, rest);
    }
}

}  // namespace engine
