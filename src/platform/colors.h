#pragma once
// Colours are written as &H00BBGGRR& numbers; these split one into its channels.
#include <cstdint>

namespace kb {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

constexpr Rgb FromBgr(std::uint32_t bgr) {
  return Rgb{static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
             static_cast<int>((bgr >> 16) & 0xFF)};
}

}  // namespace kb
