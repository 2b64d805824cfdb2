#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "display_object.h"
#include "json_lite.h"
#include "symbol.h"

namespace orv {

// The symbols of the content and the C++ classes bound to them.
class Library {
  public:
    using Factory = std::function<DisplayPtr()>;

    // Binds a C++ class to a symbol name (the symbol's own name, or the "class" its content
    // gives). Binding one name twice is an error (ContentError naming the name).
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

    // A top-level section of a symbol file other than "symbols" ("room"), read by a reader that
    // code registered for its key. Readers run once every file is loaded and every reference
    // checked, in the order the files were read; a section without a reader is a content error.
    struct Section {
        std::string key;
        std::string file;
        JValue value;
    };
    using SectionReader = std::function<void(const Section&, Library&)>;
    void registerSectionReader(const std::string& key, SectionReader reader);
    bool readsSection(const std::string& key) const { return sectionReaders_.count(key) > 0; }
    void addSection(Section section) { sections_.push_back(std::move(section)); }
    // Runs the readers over the sections added so far (each section once).
    void readSections();

    // Something code keeps with the library under a key, for as long as the library lives
    // (the room catalogue); nullptr when nothing is kept under the key.
    void attach(const std::string& key, std::shared_ptr<void> thing) {
        kept_[key] = std::move(thing);
    }
    void* attached(const std::string& key) const {
        auto it = kept_.find(key);
        return it == kept_.end() ? nullptr : it->second.get();
    }

  private:
    std::map<std::string, Factory> classes_;
    std::map<std::string, SectionReader> sectionReaders_;
    std::vector<Section> sections_;
    size_t sectionsRead_ = 0;
    std::map<std::string, std::shared_ptr<void>> kept_;
    std::map<std::string, SymbolDef> symbols_;
};

}  // namespace orv
