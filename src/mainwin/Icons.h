#pragma once
// The program's own small pictures, drawn once: the twelve toolbar images
// (20 x 20), the six node images of the navigation tree (16 x 16) and the
// teacher picker's three pictures (32 x 32).
#include <QIcon>

namespace kb {

// Toolbar image 1..12 (button 11 shows image 12 and button 12 image 11).
QIcon ToolbarImage(int image);

// Tree image 1..6 (image 3 is the picture of a selected leaf).
QPixmap TreeImage(int image);

// The teacher picker's picture 1..3 (32 x 32): sex not given, male, female.
QPixmap TeacherImage(int image);

}  // namespace kb
