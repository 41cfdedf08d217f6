#pragma once
// The colours of the class and teacher grid, as &HBBGGRR numbers.
#include "label/label_face.h"

namespace kb {

constexpr BgrColor kGridBlack = 0x000000;
constexpr BgrColor kGridGrey = 0xC0C0C0;       // (192, 192, 192): "自动", nothing left to place
constexpr BgrColor kGridBlue = 0xFF0000;       // (0, 0, 255): slots of a lesson kind but the regular one
constexpr BgrColor kSelectedCell = 0x66FF66;   // (102, 255, 102): the pressed cell, the highlighted card
constexpr BgrColor kSameTextCell = 0xAAFFAA;   // (170, 255, 170): same text as the pressed cell
constexpr BgrColor kAllowedCell = 0xDDDDFF;    // (255, 221, 221): allowed, code 0
constexpr BgrColor kDisplacingCell = 0xEFEFFF; // (255, 239, 239): allowed, displacing, code 30
constexpr BgrColor kPreviewText = 0xFF88FF;    // (255, 136, 255): the teacher grid's lesson preview
constexpr BgrColor kPressedButton = 0x00FFFF;  // (255, 255, 0): the current week and content buttons

}  // namespace kb
