#pragma once

#include <string>

namespace orv {

// Replaces the file at `path` with `contents` so that a crash at any moment leaves either the
// old file or the whole new one: the bytes go to a temporary file in the same folder, which is
// synced, renamed over the target, and then the folder itself is synced. The folder is created
// (with parents) when missing. Returns an empty string on success, otherwise the failed step and
// its reason; the target is untouched then.
std::string writeFileAtomically(const std::string& path, const std::string& contents);

// The prefix of the temporary files writeFileAtomically makes for `path` (leftovers of a run that
// was killed mid-write start with it).
std::string atomicTempPrefix(const std::string& path);

}  // namespace orv
