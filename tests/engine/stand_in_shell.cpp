#include "stand_in_shell.h"

#include <algorithm>

StandInShell::StandInShell()
    : empty(std::make_shared<orv::Clip>()),
      ophideClip(std::make_shared<orv::Clip>()),
      optionsClip(std::make_shared<orv::Clip>()) {
    ophideClip->name = "ophide";
    optionsClip->name = "options";
    setTheShell(this);
}

StandInShell::~StandInShell() {
    setTheShell(nullptr);
}

int StandInShell::count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}
