#pragma once
// Window geometry is given in twips; the screen is taken at 15 twips per pixel.

namespace kb {

constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPx(int twips) { return twips / kTwipsPerPixel; }
constexpr int PxToTwips(int px) { return px * kTwipsPerPixel; }

}  // namespace kb
