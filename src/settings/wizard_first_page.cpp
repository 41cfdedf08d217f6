#include "settings/wizard_first_page.h"

#include "model/entity_lists.h"
#include "model/storable_text.h"
#include "settings/wizard_schedule.h"
#include "settings/wizard_texts.h"

namespace kb {

namespace {

const QChar kComma = u',';

// The parts of a normalised list text without their spaces, empty parts and
// repeats left out, in typed order; one empty entry when none is left.
QStringList DistinctParts(const QString& text) {
  QStringList out;
  for (const QString& part : text.split(kComma)) {
    const QString name = TrimSpaces(part);
    if (!name.isEmpty() && !out.contains(name)) out << name;
  }
  if (out.isEmpty()) out << QString();
  return out;
}

QString FirstBadName(const QStringList& names) {
  for (const QString& n : names)
    if (!n.isEmpty() && !ValidEntityName(n)) return n;
  return QString();
}

}  // namespace

FirstPageTexts FirstPageTexts::Defaults() {
  FirstPageTexts t;
  t.Text1 = QStringLiteral("2006-2007学年度第一学期");
  t.Text5 = QStringLiteral("语文，数学，英语\n");
  t.Text4 = QStringLiteral("老师一，老师二，老师三，老师四，老师五，老师六\n");
  t.Text12 = QStringLiteral("操场,微机室");
  t.Text2 = {QStringLiteral("06级"), QStringLiteral("07级"), QStringLiteral("08级")};
  t.Text3 = {QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("1")};
  t.Text6 = QStringLiteral("8");
  t.Text8 = QStringLiteral("5");
  t.Text7 = QStringLiteral("1");
  return t;
}

QString NormaliseListText(const QString& text) {
  QString t = TrimSpaces(text);
  t.replace(QStringLiteral("，"), QStringLiteral(","));
  t.replace(QStringLiteral("\r\n"), QStringLiteral(","));
  t.replace(u'\r', kComma);
  t.replace(u'\n', kComma);
  return t;
}

QString CheckStep(FirstPageTexts& texts, WizardState& s) {
  WizardState n;
  n.KbNameStr = TrimSpaces(texts.Text1);

  texts.Text5 = NormaliseListText(texts.Text5);
  texts.Text4 = NormaliseListText(texts.Text4);
  texts.Text12 = NormaliseListText(texts.Text12);

  // A room typed twice would make two rooms of one name, the second out of
  // reach of every lookup: each is taken once.
  n.JsList = DistinctParts(texts.Text12);

  n.LjList.clear();
  n.BanNumList.clear();
  for (int m = 0; m < kWizardGradeRows; ++m) {
    QString name = TrimSpaces(texts.Text2[static_cast<size_t>(m)]);
    if (name.isEmpty()) continue;
    const int count = BoxNumber(texts.Text3[static_cast<size_t>(m)]);
    if (count < 1) return wizard_msg::NoClass();
    if (!name.endsWith(QStringLiteral("级"))) name += QStringLiteral("级");
    n.LjList.push_back(LjKsRec{name, {}});
    n.BanNumList.push_back(count);
  }
  const bool noGrade = n.LjList.empty();
  if (noGrade) {
    n.LjList.assign(1, LjKsRec{});
    n.BanNumList.assign(1, 0);
  }

  n.KmList = DistinctParts(texts.Text5);
  n.TeaList.clear();
  for (const QString& t : DistinctParts(texts.Text4)) n.TeaList.push_back(TeaRkRec{t, {QString()}});

  n.WeeksText = texts.Text7;
  const int zk = WeeksNumber(n);
  for (LjKsRec& g : n.LjList) {
    g.Kms.clear();
    for (const QString& km : n.KmList) g.Kms.push_back(LjKmRec{km, QString(), zk, 0, 0});
  }

  n.KsNum = BoxNumber(texts.Text6);
  n.SwKsNum = BoxNumber(texts.Text8);

  if (noGrade) return wizard_msg::NoGrade();
  if (n.KbNameStr.isEmpty()) return wizard_msg::NoName();
  if (RealRecords(n.TeaList) < 5) return wizard_msg::FewTeachers();
  if (RealCount(n.KmList) < 3) return wizard_msg::FewSubjects();
  if (n.KsNum < 2) return wizard_msg::FewPeriods();
  if (n.SwKsNum > n.KsNum) return wizard_msg::MorningTooLong();
  // A document of more periods would not open again.
  if (n.KsNum > 30) return wizard_msg::ManyPeriods();
  QStringList gradeNames;
  for (const LjKsRec& g : n.LjList) gradeNames << g.Name;
  QStringList teacherNames;
  for (const TeaRkRec& t : n.TeaList) teacherNames << t.Name;
  // Told here, on the page, by the box's caption: 完成 would put the school in
  // place and only then fail to save it.
  const std::pair<QString, QString> boxes[] = {{QStringLiteral("课表名字"), n.KbNameStr},
                                               {QStringLiteral("科目"), n.KmList.join(kComma)},
                                               {QStringLiteral("教师名字"), teacherNames.join(kComma)},
                                               {QStringLiteral("特殊教室"), n.JsList.join(kComma)},
                                               {QStringLiteral("年级名"), gradeNames.join(kComma)}};
  for (const auto& [caption, text] : boxes)
    if (const QString refused = UncarriedRefusal(text, caption); !refused.isEmpty()) return refused;
  // Names travel in "|"- and ","-joined texts of the document.
  for (const QStringList* names : {&n.JsList, &gradeNames, &n.KmList, &teacherNames}) {
    const QString bad = FirstBadName(*names);
    // Blanks of any kind (a full-width space, a tab) are no name to ValidEntityName.
    if (!bad.isEmpty()) return bad.trimmed().isEmpty() ? wizard_msg::BlankName() : wizard_msg::BadName(bad);
  }
  // Two grades of one name would give classes of one key.
  for (int i = 1; i < gradeNames.size(); ++i)
    if (gradeNames.indexOf(gradeNames[i]) < i) return wizard_msg::SameGrade(gradeNames[i]);

  n.BanList.clear();
  n.BanLj.clear();
  n.BanNo.clear();
  for (size_t g = 0; g < n.LjList.size(); ++g) {
    for (int k = 1; k <= n.BanNumList[g]; ++k) {
      n.BanList << n.LjList[g].Name + QString::number(k) + QStringLiteral("班");
      n.BanLj.push_back(static_cast<int>(g));
      n.BanNo.push_back(k);
    }
  }

  InitZxStep(n);
  s = std::move(n);
  return QString();
}

}  // namespace kb
