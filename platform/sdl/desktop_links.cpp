/*
 * Starts xdg-open for web addresses and keeps the process ids until the children have ended.
 * open() checks the address, spawns and records the child; reap() later asks about each recorded
 * child without blocking. Spawning and reaping are passed in as functions, so both can be
 * replaced.
 */
#include "desktop_links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/web_address.h"

extern char** environ;

namespace orv {

SpawnResult spawnProgram(const std::vector<std::string>& argv) {
    // An empty vector would leave only the null terminator, with no program name to start.
    if (argv.empty()) return {-1, EINVAL};
    std::vector<char*> args;
    // The pointers borrow the strings in argv, which outlive the call; the list must end with a
    // null pointer.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error number itself rather than setting errno.
    if (rc != 0) return {-1, rc};
    return {pid, 0};
}

DesktopLinks::DesktopLinks(Spawn spawn, Reaped reaped)
    : spawn_(std::move(spawn)), reaped_(std::move(reaped)) {}

bool DesktopLinks::reapIfDone(pid_t pid) {
    int status = 0;
    // WNOHANG makes waitpid return 0 for a child still running, which then stays on the list.
    pid_t r = waitpid(pid, &status, WNOHANG);
    // A child that is gone for another reason (ECHILD) is not waited for again either.
    return r == pid || (r < 0 && errno == ECHILD);
}

void DesktopLinks::open(const std::string& url) {
    // xdg-open also accepts file paths and other schemes, so the check has to come before the
    // spawn.
    if (!hasWebScheme(url)) {
        std::cerr << "orvanel: link refused, not an http(s) address: '" << url << "'\n";
        return;
    }
    SpawnResult r = spawn_({"xdg-open", url});
    if (r.error == ENOENT) {
        std::cerr << "orvanel: cannot open " << url << ": xdg-open is not installed\n";
        return;
    }
    // Only positive ids may be recorded: waitpid treats 0 and -1 as groups of children.
    if (r.error != 0 || r.pid <= 0) {
        std::cerr << "orvanel: cannot open " << url << ": xdg-open: " << std::strerror(r.error)
                  << "\n";
        return;
    }
    children_.push_back(r.pid);
}

void DesktopLinks::reap() {
    // The test itself reaps the child, so an id it accepts must leave the list at once.
    children_.erase(
        std::remove_if(children_.begin(), children_.end(), [&](pid_t pid) { return reaped_(pid); }),
        children_.end());
}

}  // namespace orv
