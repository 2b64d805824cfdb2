/*
 * Plain arithmetic on seconds and scores, with no state kept.
 */
#include "shell/scores.h"

#include <climits>
#include <cstdint>

int scoreFromSeconds(int seconds) {
    // Also keeps zero out of the division; 90 seconds score 55555.
    if (seconds <= 0) return 0;
    return 5000000 / seconds;
}

bool scoringSavesFirst(int n) {
    return n >= 11 && n <= 14;
}

int totalOfLevels(const PerLevel& values) {
    int64_t sum = 0;
    // Summed in 64 bits, as two large entries could already overflow an int.
    for (int n = 1; n <= 15; ++n) sum += values[static_cast<size_t>(n)];
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

std::string minutesSecondsText(int seconds) {
    auto twoDigits = [](int v) {
        std::string s = std::to_string(v);
        return s.size() < 2 ? "0" + s : s;
    };
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}
