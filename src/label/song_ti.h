#pragma once
// The font the grids and the help pop-up name as "宋体", with the fonts a Linux
// desktop has in its place.
#include <QFont>

namespace kb {

QFont SongTi(qreal points);

}  // namespace kb
