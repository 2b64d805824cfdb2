/*
 * Maps text names to pointers at C++ members, so a value can be read or written by name. Reads and
 * writes go through find, which tries the plain names and then the numbered banks; call and
 * hasMethod search the operations in the same order. The values themselves stay with their owner:
 * a registered member or array must outlive its use here and keep its address. Registering a name
 * again in the same map replaces the earlier entry.
 */
#include "fields.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace orv {

std::string fieldValueText(const FieldValue& v) {
    struct {
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            // Whole numbers print without a point, so 3.0 and the int 3 both give "3". The 1e15
            // limit also keeps the cast inside long long.
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
                return std::to_string(static_cast<long long>(d));
            // Twelve significant digits: enough for a position compared to 0.001, without
            // the noise of the last binary digits (0.1 + 0.2 prints as 0.3).
            std::ostringstream s;
            s << std::setprecision(12) << d;
            return s.str();
        }
        std::string operator()(const std::string& s) const { return s; }
    } text;
    return std::visit(text, v);
}

void Fields::add(const std::string& name, bool& ref) {
    plain_[name] = &ref;
}
void Fields::add(const std::string& name, int& ref) {
    plain_[name] = &ref;
}
void Fields::add(const std::string& name, double& ref) {
    plain_[name] = &ref;
}
void Fields::add(const std::string& name, std::string& ref) {
    plain_[name] = &ref;
}

void Fields::addObject(const std::string& name, std::function<DisplayObject*()> get) {
    objects_[name] = std::move(get);
}

void Fields::addBank(const std::string& prefix, int first, int last, std::function<Ref(int)> at) {
    banks_[prefix] = Bank{first, last, std::move(at)};
}

void Fields::method(const std::string& name, std::function<void()> fn) {
    methods_[name] = std::move(fn);
}

void Fields::methodBank(const std::string& prefix, int first, int last,
                        std::function<void(int)> fn) {
    methodBanks_[prefix] = MethodBank{first, last, std::move(fn)};
}

// Splits off the digits at the end: "ph12" gives "ph" and 12, "a1b2" gives "a1b" and 2. The prefix
// never ends in a digit, so a bank must not be registered with one that does.
bool Fields::splitNumbered(const std::string& name, std::string& prefix, int& number) {
    size_t i = name.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
    // No digits at the end, nothing but digits, or more than six of them: not a numbered name. The
    // cap of six keeps stoi in range.
    if (i == name.size() || i == 0 || name.size() - i > 6) return false;
    prefix = name.substr(0, i);
    number = std::stoi(name.substr(i));
    return true;
}

Fields::Ref Fields::find(const std::string& name) const {
    // A plain name wins over a bank member spelled the same.
    auto it = plain_.find(name);
    if (it != plain_.end()) return it->second;
    std::string prefix;
    int n = 0;
    if (splitNumbered(name, prefix, n)) {
        auto b = banks_.find(prefix);
        // The range is checked before at(n), because the bank functions index their storage
        // unchecked.
        if (b != banks_.end() && n >= b->second.first && n <= b->second.last)
            return b->second.at(n);
    }
    throw UnknownField("no field named '" + name + "'");
}

bool Fields::has(const std::string& name) const {
    try {
        find(name);
        return true;
    } catch (const UnknownField&) {
        return false;
    }
}

FieldValue Fields::get(const std::string& name) const {
    Ref r = find(name);
    return std::visit([](auto* p) -> FieldValue { return *p; }, r);
}

bool* Fields::boolRef(const std::string& name) const {
    Ref r = find(name);
    if (auto* b = std::get_if<bool*>(&r)) return *b;
    throw UnknownField("'" + name + "' is not a flag");
}

// Numbers count as true when they are not 0, text when it is not empty.
bool Fields::getBool(const std::string& name) const {
    FieldValue v = get(name);
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    if (auto* d = std::get_if<double>(&v)) return *d != 0;
    return !std::get<std::string>(v).empty();
}

// The field keeps its declared type and the value is converted to it. Text sets a flag to true
// only when it is exactly "true", and 2.9 becomes 2 in an int. Text for a number goes through
// stod, which throws before the field is touched when no number is there.
void Fields::set(const std::string& name, const FieldValue& v) {
    Ref r = find(name);
    auto asDouble = [&]() -> double {
        if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
        if (auto* i = std::get_if<int>(&v)) return *i;
        if (auto* d = std::get_if<double>(&v)) return *d;
        return std::stod(std::get<std::string>(v));
    };
    if (auto* p = std::get_if<bool*>(&r)) {
        **p = std::holds_alternative<std::string>(v) ? std::get<std::string>(v) == "true"
                                                     : asDouble() != 0;
    } else if (auto* p = std::get_if<int*>(&r)) {
        **p = static_cast<int>(asDouble());
    } else if (auto* p = std::get_if<double*>(&r)) {
        **p = asDouble();
    } else {
        **std::get_if<std::string*>(&r) = fieldValueText(v);
    }
}

DisplayObject* Fields::object(const std::string& name) const {
    auto it = objects_.find(name);
    if (it == objects_.end()) throw UnknownField("no object field named '" + name + "'");
    // The getter runs on each call, so the result follows whatever object the field holds now.
    return it->second();
}

bool Fields::hasMethod(const std::string& name) const {
    if (methods_.count(name)) return true;
    std::string prefix;
    int n = 0;
    if (!splitNumbered(name, prefix, n)) return false;
    auto b = methodBanks_.find(prefix);
    return b != methodBanks_.end() && n >= b->second.first && n <= b->second.last;
}

void Fields::call(const std::string& name) const {
    auto it = methods_.find(name);
    if (it != methods_.end()) return it->second();
    std::string prefix;
    int n = 0;
    if (splitNumbered(name, prefix, n)) {
        auto b = methodBanks_.find(prefix);
        if (b != methodBanks_.end() && n >= b->second.first && n <= b->second.last)
            return b->second.fn(n);
    }
    throw UnknownField("no operation named '" + name + "'");
}

// Object fields and operations are not listed. The order is that of text, so ph10 comes before
// ph2.
std::vector<std::string> Fields::names() const {
    std::vector<std::string> out;
    for (auto& [n, r] : plain_) out.push_back(n);
    for (auto& [p, b] : banks_)
        for (int i = b.first; i <= b.last; ++i) out.push_back(p + std::to_string(i));
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace orv
