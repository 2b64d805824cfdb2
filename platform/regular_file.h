#pragma once

#include <cstddef>
#include <string>

namespace orv {

// The bytes of a file the game reads, or why there are none.
struct FileRead {
    enum Fault { None, Missing, NotRegular, TooLarge, Unreadable };
    Fault fault = None;
    std::string bytes;
    std::string reason;  // what went wrong, without the path ("not a regular file", ...)

    bool ok() const { return fault == None; }
};

// Reads a whole file that must be a regular file of at most `maxBytes` bytes. A folder, a FIFO
// or a device is refused without reading from it (opening never waits for a FIFO's writer), and
// reading stops as soon as the file turns out larger than the cap.
FileRead readRegularFile(const std::string& path, size_t maxBytes);

}  // namespace orv
