#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "display_object.h"
#include "symbol.h"

namespace orv {

// The symbols of the content and the C++ classes bound to them.
class Library {
  public:
    using Factory = std::function<DisplayPtr()>;

    // Binds a C++ class to a symbol name (the symbol's own name, or the "class" its content
    // gives). A later registration of the same name replaces the earlier one.
    void registerClass(const std::string& name, Factory factory);
    template <class T>
    void registerClass(const std::string& name) {
        registerClass(name, [] { return std::make_shared<T>(); });
    }
    bool hasClass(const std::string& name) const { return classes_.count(name) > 0; }

    // Adds a symbol; throws ContentError when one of that name is already there.
    void addSymbol(SymbolDef def);
    const SymbolDef* symbol(const std::string& name) const;
    const std::map<std::string, SymbolDef>& symbols() const { return symbols_; }

    // Creates an instance of a symbol or a bound class by name, or nullptr when the name is
    // neither. A bound class is created as that class, with the symbol's frame-1 children in
    // place before its constructor body runs.
    DisplayPtr create(const std::string& name) const;
    // Creates the child a placement describes, with its name and placed properties; throws
    // ContentError for an unknown symbol.
    DisplayPtr instantiate(const ChildPlacement& placement, const SymbolDef& parent) const;

  private:
    std::map<std::string, Factory> classes_;
    std::map<std::string, SymbolDef> symbols_;
};

}  // namespace orv
