#include "rooms/level7/level7.h"

#include <string>

#include "platform/text_field.h"

namespace {
constexpr const char* kCode = "8904334752";
constexpr int kShownDigits = 10;
}  // namespace

level7::level7(engine::RoomPtr room) : RoomLevel(std::move(room)) {
    fields.add("ccnt", ccnt);
}

void level7::mfun(int digit) {
    ++ccnt;
    auto& display = need<orv::TextField>("letter_txt");
    if (ccnt <= kShownDigits) display.text += std::to_string(digit);
    // Tested after every press, shown or not: a code typed before the pen was tapped opens
    // with the next press once it has been.
    if (display.text != kCode || !flagRef("ph15")) return;
    setFlag("ph20", true);
    freefun(4);
    goTo("s29");
}

void level7::clrfun() {
    ccnt = 0;
    need<orv::TextField>("letter_txt").text = "";
}
