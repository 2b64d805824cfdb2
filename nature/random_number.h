#pragma once

#include <string>
#include <type_traits>
#include <vector>

namespace nature {

// The one place the game draws its random start positions from (tile faces, dot orders,
// shuffled pieces). Both operations return a new array and keep no state.
class randomNumber {
  public:
    // The numbers lo .. hi, each once, in random order (empty when hi is below lo). Each step
    // takes the pool element at u * (count left - 1) rounded half up, so the two ends of the
    // pool come up half as often as the others; the game's puzzles were tuned with this draw.
    static std::vector<int> generateRandom(int lo, int hi);

    // The elements of arr in random order, without a leading placeholder: a first element
    // that loosely equals the empty text ("", 0 or false) is dropped.
    template <class T>
    static std::vector<T> randomize(const std::vector<T>& arr) {
        std::vector<T> out;
        if (arr.empty()) return out;
        int first = isPlaceholder(arr.front()) ? 1 : 0;
        for (int i : generateRandom(first, static_cast<int>(arr.size()) - 1))
            out.push_back(arr[static_cast<size_t>(i)]);
        return out;
    }

  private:
    template <class T>
    static bool isPlaceholder(const T& v) {
        if constexpr (std::is_same_v<T, std::string>) {
            return v.empty();
        } else if constexpr (std::is_same_v<T, const char*>) {
            return v && !*v;
        } else if constexpr (std::is_arithmetic_v<T>) {
            return v == T{};
        } else {
            return false;
        }
    }
};

}  // namespace nature
