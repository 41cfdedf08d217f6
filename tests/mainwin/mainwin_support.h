#pragma once
// Shared by the main-window tests: one QApplication for the program, a small
// school written straight into the tables, and fakes of the seams.
#include <QApplication>
#include <QFont>
#include <functional>
#include <vector>

#include "model/document.h"
#include "model/seams.h"

namespace kb::test {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "tests_mainwin";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    auto* a = new QApplication(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
    return a;
  }();
  return *app;
}

// One grade "一年级" with two classes, four teachers, one classroom and four
// subjects, a seven-period day over a two-week cycle (the shape of the
// template school).
inline void SmallSchool(Document& d) {
  d.XqName = {QStringLiteral("星期日"), QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"),
              QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六")};
  d.KbName.clear();
  d.DayKs = 7;
  d.WeekNum = 2;
  d.WeekDays = 5;
  d.StartWeekDay = 1;
  d.KeXZ = {QStringLiteral("正课"), QStringLiteral("早自习"), QStringLiteral("晚自习")};
  const int nSlots = d.DayKs * 7 * d.WeekNum;
  d.YsKb.assign(static_cast<size_t>(nSlots), QString());
  d.KbXZ.assign(static_cast<size_t>(nSlots), 0);
  d.Ks.assign(7, KsRec{});
  d.Lj = {LjRec{QStringLiteral("一年级"), QStringLiteral("1.")}};
  d.Js = {JsRec{QStringLiteral("微机室"), QStringLiteral("wjs"), QString(), 0}};
  d.Tea.clear();
  const char16_t* teas[][2] = {{u"Aldren", u"ald"}, {u"Besko", u"bsk"}, {u"Corvel", u"crv"}, {u"Dumira", u"dmr"}};
  for (const auto& t : teas) {
    TeaRec r;
    r.Name = QString::fromUtf16(t[0]);
    r.PY = QString::fromUtf16(t[1]);
    r.Kb.assign(static_cast<size_t>(nSlots), -1);
    r.Dk.assign(static_cast<size_t>(nSlots), 0);
    d.Tea.push_back(r);
  }
  d.Gp.clear();
  const char16_t* gps[][2] = {{u"语文", u"yw"}, {u"数学", u"xx"}, {u"音乐", u"yy"}, {u"电脑", u"ms"}};
  for (const auto& g : gps) {
    GpRec r;
    r.Name = QString::fromUtf16(g[0]);
    r.PY = QString::fromUtf16(g[1]);
    r.IsKm = true;
    d.Gp.push_back(r);
  }
  d.Ban.clear();
  for (const char16_t* name : {u"一班", u"二班"}) {
    BanRec b;
    b.Name = QString::fromUtf16(name);
    b.LjName = QStringLiteral("一年级");
    b.Kb.assign(static_cast<size_t>(nSlots), BanSlot{});
    for (int i = 0; i < 4; ++i) {
      BanKm km;
      km.Name = d.Gp[static_cast<size_t>(i)].Name;
      km.Tea = d.Tea[static_cast<size_t>(i)].Name;
      km.XZ.assign(3, KmXZ{});
      b.Kms.push_back(km);
    }
    d.Ban.push_back(b);
  }
}

// A prompt that answers from a script and keeps the questions.
class ScriptedPrompt final : public Prompt {
 public:
  std::vector<Answer> answers;
  std::vector<std::pair<QString, Buttons>> asked;
  Answer Ask(const QString& text, Buttons buttons) override {
    asked.emplace_back(text, buttons);
    if (answers.empty()) return Answer::Cancel;
    Answer a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
};

}  // namespace kb::test
