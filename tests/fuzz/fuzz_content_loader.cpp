// libFuzzer target for the content loader.
//
// Input: a symbol file. What loads and passes the reference checks is then made, symbol by
// symbol, as the game would place it: none may crash, hang or take unbounded memory; a fault
// may only be a ContentError.
#include <cstdint>
#include <string>

#include "platform/content_loader.h"
#include "platform/errors.h"
#include "platform/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    orv::Runtime rt;
    rt.createStage(640, 480, 30);
    // A room file's own section has its reader in the engine; its symbols are fuzzed here.
    rt.library().registerSectionReader("room", [](const orv::Library::Section&, orv::Library&) {});
    try {
        orv::loadSymbolText(text, "fuzz.json", rt.library());
        orv::checkReferences(rt.library());
        rt.library().readSections();
    } catch (const orv::ContentError&) {
        return 0;
    }
    for (const auto& [name, def] : rt.library().symbols()) {
        try {
            orv::DisplayPtr made = rt.library().create(name);
            if (made) rt.stage().addChild(made);
            rt.scheduler().advanceFrames(2);
            if (made) rt.stage().removeChild(made.get());
        } catch (const orv::ContentError&) {
        }
    }
    return 0;
}
