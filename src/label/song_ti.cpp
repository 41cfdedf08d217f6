/*
 * Builds a font at the given point size from three families tried in order.
 */
#include "label/song_ti.h"

#include <QStringList>

namespace kb {

QFont SongTi(qreal points) {
  QFont f(QStringList{QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
  f.setPointSizeF(points);
  return f;
}

}  // namespace kb
