/*
 * Converts between the assignment text and SzRec entries, and blanks the two separators in
 * display-only fields so that a written text splits back into the same entries.
 */
#include "editors/sz_text.h"

#include <QStringList>

namespace kb {

std::vector<SzRec> StrtoSZ(const QString& text) {
  const QStringList parts = text.split(u',');
  // There is one entry per part, so each entry keeps its part's position. An empty part leaves a
  // default entry (not selected, Row -1).
  std::vector<SzRec> recs(static_cast<size_t>(parts.size()));
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (parts[i].isEmpty()) continue;
    QStringList f = parts[i].split(u'|');
    while (f.size() < 6) f << QString();
    SzRec& r = recs[static_cast<size_t>(i)];
    // A field that is not a number reads as 0 through toInt.
    r.Flag = f[0].trimmed().toInt();
    r.Ban = f[1].trimmed().toInt();
    r.Km = f[2].trimmed().toInt();
    r.Lj = f[3];
    // Any case of "true" counts as selected, so both this writer's "True" and the sheet's "true"
    // read back.
    r.Sel = f[4].trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    r.Tea = f[5];
  }
  return recs;
}

QString SZtoStr(const std::vector<SzRec>& recs) {
  QStringList out;
  for (const SzRec& r : recs)
    out << QStringList{QString::number(r.Flag), QString::number(r.Ban), QString::number(r.Km), r.Lj,
                       r.Sel ? QStringLiteral("True") : QStringLiteral("False"), r.Tea}
               .join(u'|');
  return out.join(u',');
}

QString SzField(const QString& text) {
  QString s = text;
  s.replace(u',', u' ');
  s.replace(u'|', u' ');
  return s;
}

}  // namespace kb
