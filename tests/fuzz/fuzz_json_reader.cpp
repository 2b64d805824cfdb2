// libFuzzer target for the JSON reader and writer.
//
// Input: a document, read in both dialects. Whatever reads must write out as JSON that reads
// back (strictly) to the same text; whatever does not read must say so with a ContentError
// that names the file.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/json_lite.h"
#include "platform/json_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Exactly the input's size on the heap, so any read past its end is caught.
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (orv::JsonDialect dialect : {orv::JsonDialect::Authored, orv::JsonDialect::Strict}) {
        orv::JValue value;
        try {
            value = orv::parseJson(text, "fuzz.json", dialect);
        } catch (const orv::ContentError& e) {
            if (std::string_view(e.what()).substr(0, 10) != "fuzz.json:") std::abort();
            continue;
        }
        const std::string written = orv::writeJson(value);
        const std::string again =
            orv::writeJson(orv::parseJson(written, "written.json", orv::JsonDialect::Strict));
        if (again != written) std::abort();
    }
    return 0;
}
