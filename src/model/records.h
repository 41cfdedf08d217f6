#pragma once
// The record types of the timetable document. Counts and indexes are plain
// ints; flags are bools (the document writes them in its own text form).
#include <QString>
#include <QStringList>
#include <vector>

namespace kb {

// A subject or a teacher group (one list holds both).
struct GpRec {
  QString Name;
  QString Leader;  // group leader, a teacher's name
  QString PY;      // pinyin code for type-ahead search
  int Main = 0;    // subject kind, index into KmXZNames
  bool IsKm = false;  // true: a subject; false: a teacher group
  QString TsStr;   // requirement for the teachers of the group
  QString TsKm;    // requirement for the class subjects of the subject or group
};

// A period of the school day.
struct KsRec {
  QString Name;
  bool Lt = false;  // adjacent periods with equal Lt form one double-lesson block
  int XZ = 0;       // default lesson kind, index into KeXZ
  int Type = 0;     // 0 morning, 1 afternoon
  int StartTime = 0;
  int EndTime = 0;
};

// A grade.
struct LjRec {
  QString Name;   // ends in "级"
  QString Short;  // ends in "."
};

// One cell of a class timetable.
struct BanSlot {
  QString Km;   // subject placed, empty when the cell is empty
  QString Ys;   // the class's own preset of the slot
  QString Tea;  // teacher; a merged lesson holds its teachers joined by " "
  QString Js;   // classroom, empty for the class's own room
  int Lt = 0;   // 0 single, 1 first half, 2 second half of a double lesson
  int Ban = 0;  // index of the owning class (not stored in the document)
  int Ts = 0;   // 1 when a merged lesson fills the cell
  bool Locked = false;
};

// The counts of one lesson kind for a class subject.
struct KmXZ {
  int Ks = 0;   // lessons of this kind per rotation cycle
  int Lt = 0;   // stored only
  int Jlp = 0;  // stored only
  QString Fz;   // the text of an integer; stored only
};

// One subject of a class.
struct BanKm {
  QString Name;
  QString Tea;
  QString Js;
  QString Ts;  // requirement of the subject in this class
  std::vector<KmXZ> XZ;  // one entry per lesson kind
  QString Gp;      // group names joined by "|" (not stored)
  QString DayStr;  // per-day distribution of the regular lessons (not stored)
};

// A class.
struct BanRec {
  QString Name;       // ends in "班"
  QString LjName;     // its grade
  QString ShortName;  // the name without "班"
  QString LjShort;    // short name of its grade
  std::vector<BanSlot> Kb;  // its timetable, 0..MaxNjs
  std::vector<BanKm> Kms;   // its subjects; never empty
  QString BZR;              // head teacher
  bool UseOwnYs = false;    // use its own presets instead of YsKb
  bool Locked = false;
};

// A teacher, with a per-slot view of its lessons.
struct TeaRec {
  QString Name;
  QString PY;
  int Sex = 0;  // 0 not given, 1 "男", 2 "女"
  std::vector<int> Kb;  // per slot: class taught, -1 free; the Hb index when Dk is 1
  std::vector<int> Dk;  // per slot: 1 when a merged lesson takes it
  QString TsStr;
  QString Gp;  // groups the teacher belongs to, joined by "|"
  bool Locked = false;
};

// A special classroom.
struct JsRec {
  QString Name;
  QString PY;
  QString TsStr;
  int BanNum = 0;  // classes it holds at once, 0 = no limit
};

// A merged lesson: one lesson held jointly by several classes and teachers.
struct HbRec {
  QStringList Teas;
  QStringList Bans;  // BanKey of every class taking part
  QString Km;
  int Week = 0;  // week of the cycle, -1 = every week
  std::vector<int> Kb;  // per KsDay: 1 when held in that weekly cell
};

}  // namespace kb
