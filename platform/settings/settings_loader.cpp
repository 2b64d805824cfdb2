/*
 * Reads the settings file into a Settings value, or throws a SettingsError for the first fault
 * found. The file is size-limited and parsed, then a Reader for the top object hands out smaller
 * Readers for its sections, each checking type and range as a value is taken. No key read here is
 * optional, so a returned Settings has had all of these fields filled from the file.
 */
#include "platform/settings/settings_loader.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "platform/errors.h"
#include "platform/json_lite.h"
#include "platform/regular_file.h"
#include "platform/web_address.h"

namespace orv {

namespace {

constexpr int kWalkthroughLevels = 15;
constexpr size_t kMaxSettingsBytes = 1 << 20;
// Downloads are held in memory whole: a cap past this is a mistake, not a wish.
constexpr int64_t kMaxHttpBytes = int64_t{1} << 30;

// Reads typed values out of one JSON object, naming the file and the key path in every fault.
class Reader {
  public:
    Reader(const std::string& file, const JValue& object, std::string path)
        : file_(file), object_(object), path_(std::move(path)) {}

    // A missing delay in the ads section reads as the file name, then "ads.readyDelayMs: missing".
    [[noreturn]] void fail(const std::string& key, const std::string& what) const {
        throw SettingsError(file_ + ": " + keyPath(key) + ": " + what);
    }

    std::string keyPath(const std::string& key) const {
        return path_.empty() ? key : path_ + "." + key;
    }

    // The getters below go through here, so an absent key is reported before its type is looked
    // at.
    const JValue& value(const std::string& key) const {
        const JValue* v = object_.get(key);
        if (!v) fail(key, "missing");
        return *v;
    }

    // The new Reader carries the longer path, so a fault two levels down is still named in full,
    // as in links.walkthrough.3.
    Reader object(const std::string& key) const {
        const JValue& v = value(key);
        if (!v.isObject()) fail(key, "expected an object");
        return Reader(file_, v, keyPath(key));
    }

    std::string string(const std::string& key) const {
        const JValue& v = value(key);
        if (!v.isString()) fail(key, "expected a string");
        return v.str;
    }

    // Range-checked while still a double, so that no value is cast out of range.
    int64_t integer(const std::string& key, int64_t min, int64_t max) const {
        const JValue& v = value(key);
        // 2000.0 passes and 2.5 does not. NaN is refused here as well, since it is unequal to
        // itself; an infinity gets through but fails the range check.
        if (!v.isNumber() || v.num != std::floor(v.num)) fail(key, "expected a whole number");
        if (v.num < static_cast<double>(min)) fail(key, "must be at least " + std::to_string(min));
        if (v.num > static_cast<double>(max)) fail(key, "must be at most " + std::to_string(max));
        return static_cast<int64_t>(v.num);
    }

    std::string httpAddress(const std::string& key) const {
        std::string s = string(key);
        if (!isWebAddress(s)) fail(key, "not an http(s) address");
        return s;
    }

    const JValue& raw() const { return object_; }

  private:
    // References, not copies: the file name and the parsed document must outlive every Reader made
    // from them. In loadSettings both last until the function returns.
    const std::string& file_;
    const JValue& object_;
    std::string path_;
};

bool isHex64(const std::string& s) {
    if (s.size() != 64) return false;
    // The unsigned char matters, because isxdigit is undefined for negative values, which a plain
    // char can hold. Upper and lower case digits both pass.
    for (unsigned char c : s) {
        if (!std::isxdigit(c)) return false;
    }
    return true;
}

JValue parseFile(const std::string& path) {
    FileRead file = readRegularFile(path, kMaxSettingsBytes);
    if (!file.ok()) throw SettingsError(path + ": cannot read the settings: " + file.reason);
    // A parse fault is thrown again as a SettingsError, so callers meet one type for an unreadable
    // file, bad JSON and bad values.
    try {
        return parseJson(file.bytes, path);
    } catch (const ContentError& e) {
        throw SettingsError(e.what());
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
    // The upper limit is what makes the cast to int lossless. Zero is refused here, unlike for the
    // ads delay.
    s.httpTimeoutMs =
        static_cast<int>(http.integer("timeoutMs", 1, std::numeric_limits<int>::max()));
    s.httpMaxBytes = http.integer("maxBytes", 1, kMaxHttpBytes);
}

void readLinks(const Reader& root, Settings& s) {
    Reader links = root.object("links");
    s.rateLink = links.httpAddress("rate");
    s.moreGamesLink = links.httpAddress("moreGames");
    s.socialLink = links.httpAddress("social");

    Reader walkthrough = links.object("walkthrough");
    // Two passes: this one refuses keys that are not levels, the next one demands all 15. Keys are
    // compared as text, so "16" is refused and so is "01".
    for (const auto& [key, value] : walkthrough.raw().obj) {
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
    JValue doc = parseFile(path);
    if (!doc.isObject()) throw SettingsError(path + ": expected a JSON object at the top");
    Reader root(path, doc, "");

    Settings s;
    readAds(root, s);
    s.levelServer = root.httpAddress("levelServer");
    // An address ending in "levels" becomes one ending in "levels/"; one that already has the
    // slash stays as it is.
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
