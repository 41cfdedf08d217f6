#pragma once
// The text of one row of the period list, as the period row dialog takes and
// gives it: number|name|double-lesson flag|half of the day|start|end|spare.
#include <QString>

namespace kb {

struct JsFields {
  QString number;        // the row's number in the list; passed through
  QString name;
  bool lt = false;       // "True" exactly; any other text is false
  bool morning = false;  // "上午课" exactly; any other text is the afternoon
  QString start, end, spare;  // passed through
};

// The fields of a row text; missing fields are empty, fields past the seventh dropped.
JsFields ReadJsStr(const QString& jsStr);

// The seven fields joined by "|" (the flag as "True"/"False", the half as
// "上午课"/"下午课").
QString WriteJsStr(const JsFields& f);

// True when a period name can travel in the row text: it holds no "|".
bool ValidPeriodName(const QString& name);

}  // namespace kb
