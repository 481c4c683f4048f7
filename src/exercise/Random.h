#pragma once

#include <cstdint>
#include <random>

// The one random generator of the process, seeded once at start from a clock.
class RandomSource {
 public:
  void seed(std::uint64_t value) { engine_.seed(value); }
  void seedFromClock();
  // A uniform integer from 0 to n - 1; n must be positive.
  int below(int n);

 private:
  std::mt19937_64 engine_{0};
};

RandomSource &processRandom();
