#include "module_loader.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "module_parser.h"

namespace orv::modules {

namespace {

std::string fdPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

std::string dlErrorText(const char* fallback) {
    const char* e = dlerror();
    return e ? std::string(e) : std::string(fallback);
}

bool writeAll(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

LoadedModule::~LoadedModule() {
    release();
}

LoadedModule::LoadedModule(LoadedModule&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      handle_(std::exchange(other.handle_, nullptr)),
      entry_(std::exchange(other.entry_, nullptr)) {}

LoadedModule& LoadedModule::operator=(LoadedModule&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        handle_ = std::exchange(other.handle_, nullptr);
        entry_ = std::exchange(other.entry_, nullptr);
    }
    return *this;
}

void LoadedModule::release() {
    entry_ = nullptr;
    if (handle_) {
        dlclose(std::exchange(handle_, nullptr));
        // The dynamic loader knows the library by its path, /proc/self/fd/N. A library that
        // cannot be unloaded (C++ code with unique global symbols stays for good) keeps that
        // name: were N reused, dlopen of the next module would hand back this one. So while
        // the library stays, its descriptor stays open and N is never reused.
        if (void* resident = dlopen(fdPath(fd_).c_str(), RTLD_NOW | RTLD_NOLOAD)) {
            dlclose(resident);
            fd_ = -1;
            return;
        }
    }
    if (fd_ >= 0) close(std::exchange(fd_, -1));
}

LoadedModule loadModulePayload(std::span<const uint8_t> payload, std::string& error) {
    LoadedModule m;
    m.fd_ = memfd_create("orvanel-level", MFD_CLOEXEC);
    if (m.fd_ < 0) {
        error = std::string("memfd_create: ") + std::strerror(errno);
        return m;
    }
    if (!writeAll(m.fd_, payload)) {
        error = std::string("writing the module to memory: ") + std::strerror(errno);
        return m;
    }
    dlerror();
    m.handle_ = dlopen(fdPath(m.fd_).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m.handle_) {
        error = dlErrorText("dlopen failed");
        return m;
    }
    dlerror();
    m.entry_ = dlsym(m.handle_, kEntryPointName);
    if (!m.entry_) {
        error = dlErrorText("no entry point orvanel_level_entry");
        m.release();
        return m;
    }
    return m;
}

LoadedModule openModule(std::span<const uint8_t> file, const PublicKey& publicKey,
                        int expectedLevel, std::string& error) {
    const ParsedModule parsed = parseModule(file, publicKey, expectedLevel);
    if (!parsed.ok) {
        error = parsed.error;
        return {};
    }
    return loadModulePayload(parsed.payload, error);
}

}  // namespace orv::modules
