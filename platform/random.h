#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace orv {

// The one source of chance: uniform numbers u with 0 <= u < 1.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;
};

class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(uint64_t seed) : gen_(seed) {}
    double next() override;

  private:
    std::mt19937_64 gen_;
};

// Every draw is 0: reproducible play for walkthroughs.
class ZeroRandom : public RandomSource {
  public:
    double next() override { return 0; }
};

// Plays back a fixed list of draws, then repeats the last one (0 when the list is empty).
class ScriptedRandom : public RandomSource {
  public:
    explicit ScriptedRandom(std::vector<double> draws) : draws_(std::move(draws)) {}
    double next() override;
    size_t drawn() const { return at_; }

  private:
    std::vector<double> draws_;
    size_t at_ = 0;
};

}  // namespace orv
