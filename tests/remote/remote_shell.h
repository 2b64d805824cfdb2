#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/modules/module_keys.h"
#include "platform/net/curl_http_service.h"
#include "tests/net/test_http_server.h"
#include "tests/shell/shell_harness.h"
#include "tests/store/temp_dir.h"

using Bytes = std::vector<uint8_t>;

// A shell run whose level server is a real HTTP server on 127.0.0.1 (level_server.py), serving
// a folder the test fills, with real downloads (libcurl). The modules are the sample level
// built with a load mark (its library's constructor sets kLoadMark), signed with a key pair
// made for the test, whose public key is the run's modulePublicKey.
class RemoteShell : public ::testing::Test {
  protected:
    static constexpr const char* kLoadMark = "ORVANEL_SAMPLE_LEVEL_RAN";
    static constexpr int kTimeoutMs = 3000;

    void SetUp() override;
    void TearDown() override;

    Mainclass& m() { return *h.main; }
    orv::Container& host() { return dynamic_cast<orv::Container&>(h.at("cont_mc")); }
    // The sample level signed as a module for `level`.
    Bytes module(int level) const;
    // Serves `file` as the module of `level` (games/orvanel/levelN.orvlevel).
    void serve(int level, const Bytes& file);
    // The address of level N's module under another first path segment ("slow/", "stall/").
    std::string addressUnder(const std::string& segment, int level) const;
    // Real time, at most 10 s, until no download is pending; each is delivered as it finishes.
    void waitDownloads();
    // The options panel's level-select button; the page must then be the level select.
    void leaveThroughOptions();
    // The paths the server was asked for so far.
    std::vector<std::string> requests();
    bool moduleCodeRan() const { return getenv(kLoadMark) != nullptr; }

    orv::modules::KeyPair key;
    TempDir served;
    std::unique_ptr<orv::test::TestHttpServer> server;
    ShellHarness h;
    std::unique_ptr<orv::net::CurlHttpService> http;
    Bytes library;  // the marked sample library
};
