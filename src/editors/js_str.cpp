/*
 * Converts one period row between its "|"-joined text and JsFields. Reading pads to seven fields,
 * so every index is present. Writing always emits exactly seven fields.
 */
#include "editors/js_str.h"

#include <QStringList>

namespace kb {

JsFields ReadJsStr(const QString& jsStr) {
  QStringList f = jsStr.split(u'|');
  while (f.size() < 7) f << QString();
  JsFields r;
  r.number = f[0];
  r.name = f[1];
  r.lt = f[2] == QLatin1String("True");
  r.morning = f[3] == QStringLiteral("上午课");
  r.start = f[4];
  r.end = f[5];
  r.spare = f[6];
  return r;
}

QString WriteJsStr(const JsFields& f) {
  return QStringList{f.number,
                     f.name,
                     f.lt ? QStringLiteral("True") : QStringLiteral("False"),
                     f.morning ? QStringLiteral("上午课") : QStringLiteral("下午课"),
                     f.start,
                     f.end,
                     f.spare}
      .join(u'|');
}

bool ValidPeriodName(const QString& name) { return !name.contains(u'|'); }

}  // namespace kb
