// The entry point of the sample level library (see shell/level_module_entry.h).
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "levels/sample/sample_room.h"
#include "platform/content_loader.h"
#include "platform/library.h"
#include "shell/level_module_entry.h"

// The room's symbol file, embedded at build time (sample_room.json).
extern const std::string_view kSampleRoomContent;

namespace {

std::string replaceAll(std::string text, std::string_view from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The room's symbols go into the game's library once per run: they are read into a library of
// their own first and checked there, so a fault leaves the game's library as it was.
void addRoomSymbols(orv::Library& game, int level, const std::string& roomName) {
    if (game.symbol(roomName)) return;
    const std::string shownName = "level module " + std::to_string(level) + " (sample_room.json)";
    orv::Library own;
    orv::loadSymbolText(replaceAll(std::string(kSampleRoomContent), "@N@", std::to_string(level)),
                        shownName, own);
    orv::checkReferences(own);
    for (const auto& [name, def] : own.symbols()) game.addSymbol(def);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool orvanel_level_entry(
    const LevelModuleContext* context, LevelModuleResult* result) {
    if (!context || !result) return false;
    try {
        if (context->abi != kLevelModuleAbi) {
            result->error = "the level library is built for module interface " +
                            std::to_string(kLevelModuleAbi) + ", the game has " +
                            std::to_string(context->abi);
            return false;
        }
        if (!context->shell || !context->library) {
            result->error = "the game gave the level library no shell or library";
            return false;
        }
        const int level = context->level;
        const std::string roomName = "remote" + std::to_string(level);
        orv::Library& library = *context->library;
        addRoomSymbols(library, level, roomName);
        ShellApi* shell = context->shell;
        // The library stays loaded across visits: its class is bound at the first one.
        if (!library.hasClass(roomName))
            library.registerClass(
                roomName, [shell, level] { return std::make_shared<SampleRoom>(*shell, level); });
        result->level = library.create(roomName);
        if (!result->level) {
            result->error = "the level library made no room";
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        result->error = e.what();
        return false;
    }
}
