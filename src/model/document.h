#pragma once
// The timetable document: every table and setting of the school, plus the few
// values the engine, the grids and the main window share. The program owns one
// Document for its whole life; each test makes its own.
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "model/records.h"
#include "model/seams.h"
#include "platform/random_source.h"

namespace kb {

class TrRecClass;  // the move history
class DocumentFollower;

// Size of the fixed option and limit tables: indexes 0..40.
constexpr int kFixedTable = 41;
using FixedTable = std::array<int, kFixedTable>;

// The scheduling options by index into Options.
enum Option : int {
  kOptClearAuto = 0,      // clear lessons left to scheduling before a run
  kOptAvoidSplit = 1,     // use double lessons to avoid one lesson a morning, one an afternoon
  kOptNonRegularLt = 2,   // non-regular lessons preferably double
  kOptIgnoreOrder = 3,    // don't order a day by the class's subject order
  kOptAllKindsRegular = 4,  // treat every lesson kind as regular
  kOptSkipDayCheck = 5,   // skip the same-day checks (double lessons too)
};

// One entry of the chain exchange's visit table.
struct SwapVisitRec {
  int Ban = 0;
  int Njs = 0;
  int Num = 0;
};

// Everything a document holds apart from its seams and its move history: the
// part an open or an import builds afresh and puts in place whole.
struct DocumentContent {
  // --- settings of the document ---
  QString KbName;
  int DayKs = 0;
  int WeekNum = 0;
  int WeekDays = 0;
  int StartWeekDay = 0;
  bool ShortBanName = false;
  int TeaMaxKs = 0, TeaMaxZk = 0, TeaMaxSwZk = 0, TeaMaxXwZk = 0;
  int TeaMinKs = 0, TeaMinZk = 0, TeaMinSwZk = 0, TeaMinXwZk = 0;
  QString OptionStr;
  FixedTable Options{};
  QString PrintOptStr;
  FixedTable MaxDay{}, MaxAm{}, MaxPm{}, MaxLt{}, MaxJg{};
  bool AllKindsInWeek = false;
  QStringList KeXZ;                // lesson-kind names; entry 0 begins with "正课"
  std::vector<QString> YsKb;       // school preset per slot
  std::vector<int> KbXZ;           // lesson kind per slot

  // --- fixed name lists ---
  QStringList XqName;     // "星期日".."星期六"
  QStringList SxwName;    // "上午课", "下午课"
  QStringList KmXZNames;  // "待定", "主科", "副科"

  // --- entity lists (never empty once initialised) ---
  std::vector<GpRec> Gp;
  std::vector<KsRec> Ks;
  std::vector<LjRec> Lj;
  std::vector<BanRec> Ban;
  std::vector<TeaRec> Tea;
  std::vector<JsRec> Js;
  std::vector<HbRec> Hb;

  // --- values shared by the engine, the grids and the main window ---
  QString ReasonStr;                    // reason of the last refused check
  int SelNjs = 0;                       // slot last clicked in a grid
  int CopyBan = 0;                      // class whose settings the class sheet copies
  QString CopyBanKey;                   // its key; "" before the first copy
  std::vector<SwapVisitRec> SwapVisit;  // visit table of the chain exchange
  long long CheckKeCalls = 0;           // placement checks run; the benchmarks read it

  // --- installation settings (from outside the document) ---
  QString BaseAddress;  // base address of the document store
  QString SchoolName;
  int SchoolID = 0;
  QString KbFileName;   // name of the school's document in the store
  QString UserName, SiteAddress, ContactMail, SupportMessenger, BusinessMessenger, MessengerSite;
  QString MessengerScheme = QStringLiteral("tencent");  // link scheme of the messenger's contact links
};

struct Document : DocumentContent {
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // The move history; it addresses this document's classes and slots.
  std::unique_ptr<TrRecClass> MoveRec;  // created by InitData when absent

  // --- seams to the user interface; silent defaults when unset ---
  DocumentObserver* Observer = nullptr;
  Prompt* Asker = nullptr;
  RandomSource* Random = nullptr;
  // Windows following renames, deletes and replacement (see document_follower.h).
  std::vector<DocumentFollower*> Followers;

  DocumentObserver& observer();
  Prompt& prompt();
  RandomSource& random();
  TrRecClass& history();  // MoveRec, created on first use

  // Options[i] is on.
  bool Opt(int i) const { return i >= 0 && i < kFixedTable && Options[i] == 1; }
};

// A document to build an open or import into: a copy of d's content, with
// silent seams and an empty move history. Reading into it leaves d as it was
// whatever happens on the way.
void StartFrom(const Document& d, Document& fresh);

// Puts fresh's content in place of d's (fresh is left with d's old content)
// and empties the move history, whose steps addressed the old content. The one
// place where an open or import replaces the held document.
void ReplaceDocument(Document& d, Document& fresh);

}  // namespace kb
