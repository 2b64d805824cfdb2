/*
 * Turns downloaded bytes into a level object in a fixed order: read the key, verify and parse the
 * module, find or load its library, then call its entry point. Each step depends on the one
 * before, and a failure returns at once with a reason and no level. Loaded libraries are shared
 * between calls through one map keyed by signature.
 */
#include "shell/remote_level_loader.h"

#include <algorithm>
#include <array>
#include <exception>
#include <map>

#include "platform/modules/module_keys.h"
#include "platform/modules/module_loader.h"
#include "platform/modules/module_parser.h"
#include "shell/level_module_entry.h"

namespace {

using orv::modules::LoadedModule;
using Signature = std::array<uint8_t, orv::modules::kSignatureSize>;

// The libraries loaded in this process, by the signature of the module that brought them. A
// signature names one signed content, so the same module seen again finds its library here.
// Never freed: see makeRemoteLevel.
std::map<Signature, LoadedModule>& residentLibraries() {
    // Allocated with new and never deleted, so no static destructor unloads the libraries at exit
    // while objects may still need their code.
    static auto* libraries = new std::map<Signature, LoadedModule>;
    return *libraries;
}

// Does not check the length: call it only on a file parseModule has accepted.
Signature signatureOf(std::span<const uint8_t> file) {
    Signature s{};
    std::copy_n(file.begin() + orv::modules::kSignatureOffset, s.size(), s.begin());
    return s;
}

}  // namespace

RemoteLevelOutcome makeRemoteLevel(std::span<const uint8_t> file, const std::string& publicKeyHex,
                                   int level, ShellApi& shell, orv::Library& library) {
    RemoteLevelOutcome out;
    const auto key = orv::modules::publicKeyFromHex(publicKeyHex);
    if (!key) {
        out.error = "the modulePublicKey setting is not a public key";
        return out;
    }
    const orv::modules::ParsedModule parsed = orv::modules::parseModule(file, *key, level);
    if (!parsed.ok) {
        out.error = parsed.error;
        return out;
    }

    auto& libraries = residentLibraries();
    const Signature signature = signatureOf(file);
    auto it = libraries.find(signature);
    if (it == libraries.end()) {
        std::string error;
        LoadedModule loaded = orv::modules::loadModulePayload(parsed.payload, error);
        if (!loaded) {
            out.error = "its library does not load: " + error;
            return out;
        }
        // Only a successful load is recorded, so a module whose library failed to load is tried
        // afresh next time.
        it = libraries.emplace(signature, std::move(loaded)).first;
    }

    // The cast checks nothing; the module must be built with the same LevelModuleEntry signature
    // and context layout.
    const auto entry = reinterpret_cast<LevelModuleEntry>(it->second.entry());
    LevelModuleContext context;
    context.level = level;
    context.shell = &shell;
    context.library = &library;
    LevelModuleResult result;
    try {
        if (!entry(&context, &result)) {
            out.error = result.error.empty() ? "its entry point failed" : result.error;
            return out;
        }
    } catch (const std::exception& e) {
        out.error = std::string("its entry point failed: ") + e.what();
        return out;
    } catch (...) {
        // A library's own throw of something else must not end the game.
        out.error = "its entry point failed: it threw something that is not an exception";
        return out;
    }
    // An entry point can report success and still leave the level empty; callers rely on a null
    // level always coming with a reason.
    if (!result.level) {
        out.error = "its entry point made no level";
        return out;
    }
    out.level = std::move(result.level);
    return out;
}
