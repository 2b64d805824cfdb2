// Which addresses the game opens or downloads from: the scheme compares in any case.
#include <gtest/gtest.h>

#include "platform/headless/recording_services.h"
#include "platform/web_address.h"

namespace {

// The two flags differ where a web scheme is followed by an unusable rest: an empty host, a space
// or a control character leaves hasWebScheme true and makes isWebAddress false. A leading space or
// a missing // already fails the scheme.
TEST(WebAddress, SchemeInAnyCaseThenAHost) {
    struct Case {
        const char* url;
        bool scheme;   // hasWebScheme
        bool address;  // isWebAddress
    };
    const Case cases[] = {
        {"http://a.example/", true, true},       {"https://a.example/x?y=1#z", true, true},
        {"HTTPS://a.example/", true, true},      {"Http://a.example", true, true},
        {"hTtPs://A.EXAMPLE", true, true},       {"https://", true, false},
        {"https:///path", true, false},          {"https://a.example/with space", true, false},
        {"https://a.example/\x7f", true, false}, {"ftp://a.example/", false, false},
        {"HTTPX://a.example/", false, false},    {"https:a.example", false, false},
        {" https://a.example", false, false},    {"", false, false},
    };
    for (const Case& c : cases) {
        // Adds the URL to a failure message, since all rows share the same two checks.
        SCOPED_TRACE(c.url);
        EXPECT_EQ(orv::hasWebScheme(c.url), c.scheme);
        EXPECT_EQ(orv::isWebAddress(c.url), c.address);
    }
}

TEST(WebAddress, HeadlessLinksOpenAnUpperCaseScheme) {
    orv::RecordingLinks links;
    links.open("HTTPS://example.org/rate");
    links.open("FTP://example.org/rate");
    // The accepted link is recorded with its letter case unchanged; the ftp one only raises the
    // refused count.
    EXPECT_EQ(links.opened(), std::vector<std::string>{"HTTPS://example.org/rate"});
    EXPECT_EQ(links.refused(), 1);
}

}  // namespace
