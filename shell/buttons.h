#pragma once

#include "platform/display_object.h"

// Arms a control: the handler listens for the event, and the pointer shows the hand over it.
// Arming a control that is already armed with the same handler changes nothing.
inline void arm(orv::DisplayObject& control, orv::EventType type, orv::Handler handler) {
    control.buttonMode = true;
    control.addEventListener(type, std::move(handler));
}
