/*
 * Runs the game shell against a real local HTTP server, with sample modules signed by a key made
 * for each test. SetUp points the settings at that server and key and hooks the download service
 * into the scheduler; tests then write modules into the served directory and enter levels.
 * Downloads advance when the scheduler polls, so waitDownloads must turn it until none is pending.
 */
#include "tests/remote/remote_shell.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "platform/modules/module_writer.h"

namespace {

Bytes readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

void RemoteShell::SetUp() {
    unsetenv(kLoadMark);
    library = readBytes(SAMPLE_LEVEL_MARKED);
    key = orv::modules::generateKeyPair();
    std::filesystem::create_directories(served.path() + "/games/orvanel");
    // The server's root has to be in the environment before the server is created on the next
    // line.
    setenv("ORVANEL_LEVEL_SERVER_ROOT", served.path().c_str(), 1);
    server = std::make_unique<orv::test::TestHttpServer>();

    h.settings.levelServer = server->url("/");
    h.settings.modulePublicKey = orv::modules::toHex(key.publicKey);
    h.settings.httpTimeoutMs = kTimeoutMs;
    // Room for every module of the tests, not for one a few kilobytes larger.
    h.settings.httpMaxBytes = static_cast<int64_t>(module(12).size()) + 4096;
    http = std::make_unique<orv::net::CurlHttpService>(h.settings.httpTimeoutMs,
                                                       h.settings.httpMaxBytes);
    h.rt.services().http = http.get();
    // The poll captures this and uses http, so TearDown clears it before the service goes away.
    h.rt.scheduler().setPoll([this] { http->poll(); });
    h.startToTitle();
}

void RemoteShell::TearDown() {
    h.rt.scheduler().setPoll({});
    h.rt.services().http = nullptr;
}

Bytes RemoteShell::module(int level) const {
    return orv::modules::buildModule(library, level, key.secretKey);
}

void RemoteShell::serve(int level, const Bytes& file) {
    // Truncates, so serving a level again replaces its earlier file.
    std::ofstream out(served.file("games/orvanel/level" + std::to_string(level) + ".orvlevel"),
                      std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
}

// The segment carries its own trailing slash: "slow/" and 12 give
// /slow/games/orvanel/level12.orvlevel.
std::string RemoteShell::addressUnder(const std::string& segment, int level) const {
    return server->url("/" + segment + "games/orvanel/level" + std::to_string(level) + ".orvlevel");
}

void RemoteShell::waitDownloads() {
    // Real time, because the transfers use real sockets.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (http->pending() > 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "a download is still pending";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        h.rt.scheduler().runDue();
    }
}

void RemoteShell::leaveThroughOptions() {
    h.tap("options");
    h.wait(600);
    h.tap("optionsPanel/levelSelectBtn");
    EXPECT_EQ(m().currentLabel(), "levelpage");
}

std::vector<std::string> RemoteShell::requests() {
    std::string text;
    http->get(server->url("/requests"),
              [&text](orv::HttpResult r) { text.assign(r.body.begin(), r.body.end()); });
    // The callback writes into a local string, so it has to finish before this returns. Other
    // pending downloads are completed too.
    waitDownloads();
    std::vector<std::string> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) out.push_back(line);
    return out;
}
