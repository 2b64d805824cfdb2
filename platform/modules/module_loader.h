#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "module_format.h"

namespace orv::modules {

// The name of the one symbol a level module exports (extern "C").
inline constexpr const char* kEntryPointName = "orvanel_level_entry";

// A level's shared library loaded from memory. Keep it alive while the level runs: the library
// is unloaded when this goes. Move-only; an empty one (load failed) is false.
class LoadedModule {
  public:
    LoadedModule() = default;
    ~LoadedModule();
    LoadedModule(LoadedModule&& other) noexcept;
    LoadedModule& operator=(LoadedModule&& other) noexcept;
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    explicit operator bool() const { return handle_ != nullptr; }
    // The address of orvanel_level_entry; the caller casts it to the entry point's type.
    void* entry() const { return entry_; }

  private:
    friend LoadedModule loadModulePayload(std::span<const uint8_t>, std::string&);
    void release();

    int fd_ = -1;
    void* handle_ = nullptr;
    void* entry_ = nullptr;
};

// Loads the payload of a module as a shared library from memory (memfd_create, then dlopen of
// /proc/self/fd/N with RTLD_NOW | RTLD_LOCAL) and resolves orvanel_level_entry. Loading runs the
// library's own code (its constructors): call this only with the payload of a module that
// parseModule accepted, never with bytes whose signature has not verified. On failure returns
// an empty module and sets `error` (dlerror's text, or the system call that failed).
LoadedModule loadModulePayload(std::span<const uint8_t> payload, std::string& error);

// The one safe way from downloaded bytes to a running library: parseModule, then
// loadModulePayload only when the module verified. `error` says why nothing was loaded.
LoadedModule openModule(std::span<const uint8_t> file, const PublicKey& publicKey,
                        int expectedLevel, std::string& error);

}  // namespace orv::modules
