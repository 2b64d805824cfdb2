// Level hosting on the level host page.
#include "platform/errors.h"
#include "platform/runtime.h"
#include "shell/level_modules.h"
#include "shell/mainclass.h"

// Hosts the level of `lev` in this visit's `cont_mc`: a built-in level is created by its class
// name "level" + number and held in bgClip; a downloaded level keeps the loader shown.
void Mainclass::startFunc() {
    need("ophide").visible = false;
    need("stopPanel").visible = false;
    orv::DisplayObject& loader = need("loader_mc");
    auto& host = need<orv::Container>("cont_mc");
    if (lev < kFirstRemoteLevel) {
        loader.visible = false;
        std::string className = "level" + std::to_string(lev);
        orv::DisplayPtr made = orv::library().create(className);
        if (!made) return;
        auto level = std::dynamic_pointer_cast<orv::Clip>(made);
        if (!level)
            throw orv::ContentError(made->sourceFile() + ": the level symbol '" + className +
                                    "' is not a clip");
        level->name = className;  // "main/cont_mc/level4" in paths and messages
        bgClipObj = level;
        host.addChild(level);
        return;
    }
    if (URLArray.count(lev) == 0) return;  // entry 16: no module, the loader stays
    // Downloaded levels are fetched, verified and hosted here; until then the loader stays.
}
