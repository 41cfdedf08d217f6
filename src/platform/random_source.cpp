/*
 * Implements integer ranges on top of any random source, and a seeded xoshiro256** generator.
 */
#include "platform/random_source.h"

#include <chrono>

namespace kb {

int RandomSource::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  const double span = static_cast<double>(hi) - lo + 1;
  // With lo 1 and hi 6, span is 6, so Next() 0.999 gives 1 + 5 = 6.
  int v = lo + static_cast<int>(Next() * span);
  // Clamps the result to hi should the product round up to span.
  return v > hi ? hi : v;
}

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

SeededRandom::SeededRandom(std::uint64_t seed) {
  // Each of the four state words is drawn from successive splitmix64 outputs, so the state is
  // never all zero.
  for (auto& s : s_) s = SplitMix(seed);
}

std::uint64_t SeededRandom::ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

std::uint64_t SeededRandom::NextU64() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

double SeededRandom::Next() {
  // The top 53 bits scaled by 2^-53 give an evenly spaced double below 1.
  return static_cast<double>(NextU64() >> 11) * 0x1.0p-53;
}

}  // namespace kb
