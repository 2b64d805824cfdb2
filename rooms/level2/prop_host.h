#pragma once

#include "platform/event.h"

// What room 2's props use of the running level: its pickup, gem and use handlers, its taken
// flags and its back button. The level class provides it; props find it through the shell.
class Level2PropHost {
  public:
    virtual ~Level2PropHost() = default;

    // Pickup handler of items (`thinks` + N), gem pickup handler (`think` + N) and the use
    // dispatcher, to attach to a prop's children (press).
    virtual orv::Handler pickupHandler() = 0;
    virtual orv::Handler gemHandler() = 0;
    virtual orv::Handler useHandler() = 0;
    // Taken flags: `temp` + item, `t` + gem.
    virtual bool itemTaken(int item) const = 0;
    virtual bool gemTaken(int gem) const = 0;
    virtual void showBackButton() = 0;
};

// The running level as room 2, or nullptr when another level is running.
Level2PropHost* runningLevel2();
