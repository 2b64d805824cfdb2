#include "platform/settings/settings_loader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/errors.h"

namespace orv {

namespace {

using nlohmann::json;

constexpr int kWalkthroughLevels = 15;

// Reads typed values out of one JSON object, naming the file and the key path in every fault.
class Reader {
  public:
    Reader(const std::string& file, const json& object, std::string path)
        : file_(file), object_(object), path_(std::move(path)) {}

    [[noreturn]] void fail(const std::string& key, const std::string& what) const {
        throw PlatformError(file_ + ": " + keyPath(key) + ": " + what);
    }

    std::string keyPath(const std::string& key) const {
        return path_.empty() ? key : path_ + "." + key;
    }

    const json& value(const std::string& key) const {
        auto it = object_.find(key);
        if (it == object_.end()) fail(key, "missing");
        return *it;
    }

    Reader object(const std::string& key) const {
        const json& v = value(key);
        if (!v.is_object()) fail(key, "expected an object");
        return Reader(file_, v, keyPath(key));
    }

    std::string string(const std::string& key) const {
        const json& v = value(key);
        if (!v.is_string()) fail(key, "expected a string");
        return v.get<std::string>();
    }

    int64_t integer(const std::string& key, int64_t min, int64_t max) const {
        const json& v = value(key);
        if (!v.is_number_integer()) fail(key, "expected a whole number");
        if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(max)) {
            fail(key, "must be at most " + std::to_string(max));
        }
        int64_t n = v.get<int64_t>();
        if (n < min) fail(key, "must be at least " + std::to_string(min));
        if (n > max) fail(key, "must be at most " + std::to_string(max));
        return n;
    }

    std::string httpAddress(const std::string& key) const {
        std::string s = string(key);
        if (!isHttpAddress(s)) fail(key, "not an http(s) address");
        return s;
    }

    const json& raw() const { return object_; }

  private:
    static bool startsWithNoCase(const std::string& s, const char* prefix) {
        size_t n = std::strlen(prefix);
        if (s.size() < n) return false;
        for (size_t i = 0; i < n; ++i) {
            if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
        }
        return true;
    }

    // http:// or https://, then a host, and no blanks or control characters anywhere.
    static bool isHttpAddress(const std::string& s) {
        size_t rest;
        if (startsWithNoCase(s, "http://")) {
            rest = 7;
        } else if (startsWithNoCase(s, "https://")) {
            rest = 8;
        } else {
            return false;
        }
        if (rest >= s.size() || s[rest] == '/' || s[rest] == '?' || s[rest] == '#') return false;
        for (unsigned char c : s) {
            if (c <= ' ' || c == 0x7f) return false;
        }
        return true;
    }

    const std::string& file_;
    const json& object_;
    std::string path_;
};

bool isHex64(const std::string& s) {
    if (s.size() != 64) return false;
    for (unsigned char c : s) {
        if (!std::isxdigit(c)) return false;
    }
    return true;
}

std::string readWholeFile(const std::string& path) {
    auto unreadable = [&](int err) {
        return PlatformError(path + ": cannot read the settings: " + std::strerror(err));
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw unreadable(errno);
    std::string text;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            throw unreadable(err);
        }
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

json parseFile(const std::string& path) {
    std::string text = readWholeFile(path);
    try {
        return json::parse(text, nullptr, true, true);
    } catch (const json::parse_error& e) {
        throw PlatformError(path + ": malformed JSON: " + e.what());
    }
}

void readAds(const Reader& root, Settings& s) {
    Reader ads = root.object("ads");
    s.appId = ads.string("appId");
    s.bannerId = ads.string("banner");
    s.interstitialId = ads.string("interstitial");
    s.videoId = ads.string("video");
    // 0 is allowed: the stand-in is then ready at once.
    s.adReadyDelayMs =
        static_cast<int>(ads.integer("readyDelayMs", 0, std::numeric_limits<int>::max()));
}

void readHttp(const Reader& root, Settings& s) {
    Reader http = root.object("http");
    s.httpTimeoutMs =
        static_cast<int>(http.integer("timeoutMs", 1, std::numeric_limits<int>::max()));
    s.httpMaxBytes = http.integer("maxBytes", 1, std::numeric_limits<int64_t>::max());
}

void readLinks(const Reader& root, Settings& s) {
    Reader links = root.object("links");
    s.rateLink = links.httpAddress("rate");
    s.moreGamesLink = links.httpAddress("moreGames");
    s.socialLink = links.httpAddress("social");

    Reader walkthrough = links.object("walkthrough");
    for (const auto& [key, value] : walkthrough.raw().items()) {
        bool known = false;
        for (int level = 1; level <= kWalkthroughLevels; ++level) {
            if (key == std::to_string(level)) known = true;
        }
        if (!known) walkthrough.fail(key, "not a level (1 to 15)");
    }
    for (int level = 1; level <= kWalkthroughLevels; ++level) {
        s.walkthroughLinks[level] = walkthrough.httpAddress(std::to_string(level));
    }
}

}  // namespace

Settings loadSettings(const std::string& path) {
    json doc = parseFile(path);
    if (!doc.is_object()) throw PlatformError(path + ": expected a JSON object at the top");
    Reader root(path, doc, "");

    Settings s;
    readAds(root, s);
    s.levelServer = root.httpAddress("levelServer");
    if (s.levelServer.back() != '/') s.levelServer += '/';
    s.modulePublicKey = root.string("modulePublicKey");
    if (!isHex64(s.modulePublicKey)) {
        root.fail("modulePublicKey", "expected 64 hexadecimal characters");
    }
    readHttp(root, s);
    readLinks(root, s);
    return s;
}

}  // namespace orv
