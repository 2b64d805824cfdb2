// Room 1's seven inspection panels and what each close does to its item.
#include "platform/clip.h"
#include "platform/runtime.h"
#include "rooms/level1/level1.h"

namespace {

engine::PanelDef panel(int item, const char* clip, const char* close, std::function<void()> part) {
    engine::PanelDef d;
    d.item = item;
    d.panel = clip;
    d.closeButton = close;
    d.closePart = std::move(part);
    return d;
}

}  // namespace

void level1::setUpPanels() {
    panels.push_back(
        panel(2, "pan_mc", "close_mc", [this] { closeOpenable(2, a[11], 2, temp[3]); }));
    panels.push_back(
        panel(5, "pan1_mc", "close1", [this] { closeOpenable(5, a[10], 2, temp[19]); }));
    panels.push_back(
        panel(8, "pan2_mc", "close2", [this] { closeOpenable(8, a[12], 3, temp[9]); }));
    panels.push_back(
        panel(11, "pan3_mc", "close3", [this] { closeOpenable(11, a[13], 2, temp[13]); }));
    // The doll's close leaves the glows: the knife stays selected for the tile.
    panels.push_back(panel(17, "pan4_mc", "close4", [this] { closeDoll(); }));
    panels.back().clearsGlows = false;
    // One look at the paper opens the gem lock's gate.
    panels.push_back(panel(18, "pan5_mc", "close5", [this] { closePaper(); }));
    panels.back().onOpen = [this] { b[7] = true; };
    panels.push_back(panel(24, "jar_penal", "close6", [this] { closeJar(); }));
}

void level1::iconFrame(int item, int frame) {
    if (auto* c = dynamic_cast<orv::Clip*>(&icon(item))) c->gotoAndStop(frame);
}

void level1::iconChildFrame(int item, std::string_view path, int frame) {
    if (auto* ic = dynamic_cast<orv::Container*>(&icon(item)))
        if (auto* c = dynamic_cast<orv::Clip*>(ic->find(path))) c->gotoAndStop(frame);
}

// The engine hides the icon again after this when the item is no longer held, so an item
// spent while its panel was open never comes back.
void level1::closeOpenable(int item, bool opened, int openFrame, bool emptied) {
    if (opened) iconFrame(item, openFrame);
    icon(item).visible = true;
    if (opened && emptied) removeobj(item);
}

void level1::closeDoll() {
    if (a[14]) {
        b[8] = true;
        iconFrame(17, 3);
        orv::setTimeout(this, 100, [this] { knife_fun(); });
    }
    icon(17).visible = true;
    if (a[14] && temp[6]) removeobj(17);
}

void level1::closePaper() {
    move_inv();
    iconFrame(18, 2);
    icon(18).visible = true;
}

// The jar's icon takes at most one newly placed star per close, the first that matches.
void level1::closeJar() {
    if (a[19] && !a[21])
        iconChildFrame(24, "jar/star2", 2);
    else if (a[20] && !a[21])
        iconChildFrame(24, "jar/star3", 2);
    else if (a[18] && !a[21])
        iconChildFrame(24, "jar/star1", 2);
    else if (a[21])
        iconChildFrame(24, "jar", 2);
    icon(24).visible = true;
    if (a[21] && temp[21]) removeobj(24);
}
