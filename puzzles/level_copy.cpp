/*
 * Copies the current frames of a puzzle's clips into numbered fields of the running level's clip
 * and reads such fields back as a list. Both directions build each field name from the prefix and
 * the clip number, so writer and reader must be given the same prefix and family.
 */
#include "level_copy.h"

#include "platform/errors.h"
#include "platform/fields.h"

namespace puzzles {

namespace {

orv::Fields& levelFields(PuzzleHost& host) {
    auto* named = dynamic_cast<orv::HasFields*>(&host.levelClip());
    if (!named)
        throw orv::PlatformError("level '" + host.levelClip().path() +
                                 "' has no named fields for a puzzle's copy of its faces");
    return named->fields;
}

}  // namespace

void copyFacesToLevel(const orv::Clip& puzzle, const ClipFamily& family, PuzzleHost& host,
                      const std::string& prefix) {
    orv::Fields& fields = levelFields(host);
    // A clip that is not found is skipped and its field keeps its old value: with clip 2 of 3
    // gone, only fields 1 and 3 are written.
    for (int k = 1; k <= family.count; ++k)
        if (const orv::Clip* c = findClip(puzzle, family, k))
            fields.set(prefix + std::to_string(k), c->currentFrame());
}

std::vector<int> facesOnLevel(const ClipFamily& family, PuzzleHost& host,
                              const std::string& prefix) {
    orv::Fields& fields = levelFields(host);
    std::vector<int> faces;
    for (int k = 1; k <= family.count; ++k) {
        std::string name = prefix + std::to_string(k);
        orv::FieldValue v = fields.get(name);
        const int* face = std::get_if<int>(&v);
        // Throwing rather than skipping keeps clip k at index k-1 in the result.
        if (!face) throw orv::PlatformError("level field '" + name + "' is not a whole number");
        faces.push_back(*face);
    }
    return faces;
}

}  // namespace puzzles
