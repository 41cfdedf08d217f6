#pragma once
// Shared by the settings tests: the template school with a scripted prompt, and
// which parts of a document changed between two snapshots.
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "fixtures/doc_dump.h"
#include "fixtures/template_school.h"
#include "mainwin/mainwin_support.h"

namespace kb::test {

// The names of the document parts whose lines differ, indexes dropped
// ("Ban[0].Kb[3]" counts as "Ban.Kb"), sorted.
inline QStringList Changed(const QStringList& before, const QStringList& after) {
  auto split = [](const QStringList& lines) {
    QMap<QString, QString> m;
    for (const QString& l : lines) {
      const qsizetype eq = l.indexOf(u'=');
      m.insert(l.left(eq), l.mid(eq + 1));
    }
    return m;
  };
  const auto a = split(before);
  const auto b = split(after);
  static const QRegularExpression index(QStringLiteral("\\[\\d+\\]"));
  QSet<QString> keys;
  for (auto it = a.begin(); it != a.end(); ++it)
    if (!b.contains(it.key()) || b.value(it.key()) != it.value()) keys.insert(QString(it.key()).remove(index));
  for (auto it = b.begin(); it != b.end(); ++it)
    if (!a.contains(it.key())) keys.insert(QString(it.key()).remove(index));
  QStringList out(keys.begin(), keys.end());
  out.sort();
  return out;
}

// The texts the prompt was asked, in order.
inline QStringList Asked(const ScriptedPrompt& p) {
  QStringList out;
  for (const auto& q : p.asked) out << q.first;
  return out;
}

}  // namespace kb::test
