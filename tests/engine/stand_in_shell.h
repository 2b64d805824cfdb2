/*
 * Gives the engine harmless clips to work on and turns its shell calls into strings that tests
 * count.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/clip.h"
#include "shell/shell_api.h"

// A shell for engine tests: records what a level asks of it, in order.
class StandInShell : public ShellApi {
  public:
    StandInShell();
    ~StandInShell() override;

    orv::Clip* bgClip() override { return level ? level : empty.get(); }
    orv::DisplayObject* ophide() override { return ophideClip.get(); }
    orv::DisplayObject* options() override { return optionsClip.get(); }
    void interAdFun() override { calls.push_back("interAdFun"); }
    void incFunc() override { calls.push_back("incFunc"); }
    // The number follows without a space, so startScoreClock(3) is recorded as "startScoreClock3";
    // gotoPage does put a space before its label.
    void scoreFunc(int n) override { calls.push_back("scoreFunc" + std::to_string(n)); }
    void startScoreClock(int n) override { calls.push_back("startScoreClock" + std::to_string(n)); }
    void gotoPage(std::string_view label) override {
        calls.push_back("gotoPage " + std::string(label));
    }

    int count(const std::string& call) const;

    // Not owned: whoever sets it must keep the clip alive. While it is null, bgClip() answers with
    // the empty clip.
    orv::Clip* level = nullptr;
    std::shared_ptr<orv::Clip> empty, ophideClip, optionsClip;
    std::vector<std::string> calls;
};
