#pragma once
// The one source of random numbers of the process. The program seeds one
// generator from the clock once; tests seed it with a fixed value or script it.
#include <cstdint>

namespace kb {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A number in [0, 1).
  virtual double Next() = 0;
  // An integer in lo..hi inclusive (lo when hi < lo), mapped from Next() so the
  // result does not depend on a library's distributions.
  virtual int Range(int lo, int hi);
};

// xoshiro256** seeded through splitmix64: the same seed gives the same numbers
// on every machine and compiler.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed);
  // Seeded from the clock, for the program.
  static std::uint64_t ClockSeed();
  double Next() override;

 private:
  std::uint64_t s_[4];
  std::uint64_t NextU64();
};

}  // namespace kb
