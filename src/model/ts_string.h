#pragma once
// Requirement texts (TsString): one entry per weekly cell joined by "|"; an
// empty entry allows the cell, "1" forbids it, and in a teacher's text an entry
// may name another teacher who must not teach in that cell at the same time.
#include <QString>
#include <QStringList>

namespace kb {

// The entries of a requirement text, exactly n long: missing entries are "",
// entries past n are dropped.
QStringList SplitTs(const QString& text, int n);

// The entries joined by "|", or "" when every entry is empty.
QString JoinTs(const QStringList& entries);

}  // namespace kb
