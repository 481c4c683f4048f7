/*
 * Seeds the generator from the high-resolution clock and draws bounded uniform integers, and
 * processRandom returns one shared instance.
 */
#include "exercise/Random.h"

#include <chrono>

void RandomSource::seedFromClock() {
  seed(static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

int RandomSource::below(int n) {
  return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

RandomSource &processRandom() {
  static RandomSource source;
  return source;
}
