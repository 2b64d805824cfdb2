#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace orv {

class DisplayObject;

// A field's value as the play driver and data-driven components see it.
using FieldValue = std::variant<bool, int, double, std::string>;

std::string fieldValueText(const FieldValue& v);

class UnknownField : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Named fields of one object (the shell, a level): typed C++ members that are also reachable by
// name, for the play driver and for components that are told a flag's name ("ph12",
// "opennumber"). A numbered bank such as ph1 .. ph50 registers once; C++ uses it as ph[12].
// Reading or writing a name that was never declared throws UnknownField.
class Fields {
  public:
    void add(const std::string& name, bool& ref);
    void add(const std::string& name, int& ref);
    void add(const std::string& name, double& ref);
    void add(const std::string& name, std::string& ref);
    // A field that holds a display object (such as the running level).
    void addObject(const std::string& name, std::function<DisplayObject*()> get);
    // A bank: names prefix+first .. prefix+last, stored at data[first] .. data[last].
    template <class T, size_t N>
    void bank(const std::string& prefix, std::array<T, N>& data, int first = 1,
              int last = static_cast<int>(N) - 1) {
        addBank(prefix, first, last,
                [&data](int i) -> Ref { return Ref(&data[static_cast<size_t>(i)]); });
    }
    template <class T>
    void bank(const std::string& prefix, std::vector<T>& data, int first, int last) {
        addBank(prefix, first, last,
                [&data](int i) -> Ref { return Ref(&data[static_cast<size_t>(i)]); });
    }
    // A bank over plain storage: prefix+first .. prefix+last at data[first] .. data[last].
    void bank(const std::string& prefix, bool* data, int first, int last) {
        addBank(prefix, first, last, [data](int i) -> Ref { return Ref(data + i); });
    }
    // An operation reachable by name ("scoreFunc4"); a numbered family registers once.
    void method(const std::string& name, std::function<void()> fn);
    void methodBank(const std::string& prefix, int first, int last, std::function<void(int)> fn);

    bool has(const std::string& name) const;
    FieldValue get(const std::string& name) const;
    bool getBool(const std::string& name) const;
    // The storage of a Boolean field; UnknownField when there is none of that name and type.
    bool* boolRef(const std::string& name) const;
    void set(const std::string& name, const FieldValue& v);
    bool hasObject(const std::string& name) const { return objects_.count(name) > 0; }
    DisplayObject* object(const std::string& name) const;
    bool hasMethod(const std::string& name) const;
    void call(const std::string& name) const;
    // Every declared name, banks spelled out, sorted.
    std::vector<std::string> names() const;

  private:
    using Ref = std::variant<bool*, int*, double*, std::string*>;
    struct Bank {
        int first;
        int last;
        std::function<Ref(int)> at;
    };
    struct MethodBank {
        int first;
        int last;
        std::function<void(int)> fn;
    };
    void addBank(const std::string& prefix, int first, int last, std::function<Ref(int)> at);
    Ref find(const std::string& name) const;
    static bool splitNumbered(const std::string& name, std::string& prefix, int& number);

    std::map<std::string, Ref> plain_;
    std::map<std::string, Bank> banks_;
    std::map<std::string, std::function<DisplayObject*()>> objects_;
    std::map<std::string, std::function<void()>> methods_;
    std::map<std::string, MethodBank> methodBanks_;
};

// An object that carries named fields.
class HasFields {
  public:
    virtual ~HasFields() = default;
    Fields fields;
};

}  // namespace orv
