#pragma once
// The group and classroom view's key and its detail text of one weekly cell.
// Widget-free.
#include <QString>
#include <optional>

#include "model/document.h"

namespace kb {

struct OccupancyTarget {
  int Gpxz = 0;   // 0 subject or group, 1 classroom
  int GpNo = -1;  // index in Gp or Js, -1 when the name is not there
  QString Name;   // the name matched against the cells; empty for -1
};

// What key czStr names: "Sjs" a classroom, "Sgp" a subject or group (the last
// entry of that name); nullopt for any other prefix.
std::optional<OccupancyTarget> OccupancyTargetOf(const Document& d, const QString& czStr);

// The text of the weekly cell of slot js for `name` of kind Gpxz: the weekday
// and period, then per week its heading and one line per matching class (key,
// subject, teacher, effective preset). Every line ends with CR LF.
QString OccupancyDetail(const Document& d, int Gpxz, const QString& name, int js);

}  // namespace kb
