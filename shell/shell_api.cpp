/*
 * Keeps one non-owning pointer to the running shell; theShell throws while it is null.
 */
#include "shell_api.h"

#include "platform/errors.h"

namespace {
ShellApi* runningShell = nullptr;
}

ShellApi& theShell() {
    if (!runningShell) throw orv::PlatformError("no game shell is running");
    return *runningShell;
}

void setTheShell(ShellApi* shell) {
    runningShell = shell;
}
