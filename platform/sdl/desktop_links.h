#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace orv {

// What starting a program gave: its process id, or the errno of the failure.
struct SpawnResult {
    pid_t pid = -1;
    int error = 0;
};

// Starts a program from an argument vector, found on PATH; no shell is involved.
SpawnResult spawnProgram(const std::vector<std::string>& argv);

// Opens web addresses in the desktop's browser with xdg-open. Only http and https addresses
// are opened; anything else is refused with one line on stderr. The address is passed as one
// argument, never through a shell. Finished children are reaped by `reap()`, called every
// frame, so none is left as a zombie.
class DesktopLinks : public LinkService {
  public:
    using Spawn = std::function<SpawnResult(const std::vector<std::string>&)>;
    // Checks whether a child has finished: true when it has (and is reaped).
    using Reaped = std::function<bool(pid_t)>;

    DesktopLinks(Spawn spawn = spawnProgram, Reaped reaped = reapIfDone);

    void open(const std::string& url) override;
    // Collects the children that have finished.
    void reap();
    int running() const { return static_cast<int>(children_.size()); }

    static bool reapIfDone(pid_t pid);

  private:
    Spawn spawn_;
    Reaped reaped_;
    std::vector<pid_t> children_;
};

}  // namespace orv
