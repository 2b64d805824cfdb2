/*
 * Checks that a scoped object silences standard error at the descriptor level, so that raw writes,
 * C stdio and C++ streams are all covered, and that output works again once the scope ends.
 */
#include "platform/sdl/quiet_stderr.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Written straight to file descriptor 2, the way a C library prints its diagnostics.
void writeToFd2(const std::string& s) {
    ASSERT_EQ(write(STDERR_FILENO, s.data(), s.size()), static_cast<ssize_t>(s.size()));
}

TEST(QuietStderr, SilencesFd2WhileItLivesAndRestoresItAfter) {
    testing::internal::CaptureStderr();
    writeToFd2("before\n");
    {
        orv::QuietStderr quiet;
        writeToFd2("library noise\n");
        std::fputs("stdio noise\n", stderr);
        std::cerr << "stream noise\n";
    }
    writeToFd2("after\n");
    std::cerr << "ours\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "before\nafter\nours\n");
}

}  // namespace
