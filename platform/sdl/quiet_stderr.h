#pragma once

namespace orv {

// While it lives, whatever the process writes to its standard error goes nowhere; the old
// standard error comes back when it ends. For calls into libraries that print their own
// diagnostics straight to file descriptor 2 (the audio libraries do, probing for a device),
// when the game reports the outcome itself.
class QuietStderr {
  public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;  // the standard error to restore; -1 when it could not be silenced
};

}  // namespace orv
