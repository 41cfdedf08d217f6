// The period row dialog and its row text.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "editors/SetKeJs.h"
#include "editors/js_str.h"
#include "editors_support.h"

namespace kb {
namespace {

// Each case pairs a row text with the text expected after ReadJsStr and then WriteJsStr.
struct JsCase {
  const char* name;
  QString in;
  QString out;  // after 确定 with nothing changed
};
// This makes gtest print the case name instead of the struct's bytes.
void PrintTo(const JsCase& c, std::ostream* os) { *os << c.name; }

class JsStrRoundTrip : public ::testing::TestWithParam<JsCase> {};

TEST_P(JsStrRoundTrip, SevenFieldsComeOut) { EXPECT_EQ(WriteJsStr(ReadJsStr(GetParam().in)), GetParam().out); }

// The output always has seven fields. Missing ones are padded empty and any past the seventh are
// dropped. Only the exact text True counts as true, and any half other than 上午课 becomes 下午课.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsStrRoundTrip,
    ::testing::Values(
        JsCase{"SixFieldsGetAnEmptySeventh", QStringLiteral("2|第一节|True|上午课|800|845"),
               QStringLiteral("2|第一节|True|上午课|800|845|")},
        JsCase{"LowerCaseTrueIsFalse", QStringLiteral("1|早|true|上午课||"), QStringLiteral("1|早|False|上午课|||")},
        JsCase{"OtherHalfIsAfternoon", QStringLiteral("1|早|False|晚上||"), QStringLiteral("1|早|False|下午课|||")},
        JsCase{"EmptyHalfIsAfternoon", QStringLiteral("1|早|False|||"), QStringLiteral("1|早|False|下午课|||")},
        JsCase{"OnlyTheNumber", QStringLiteral("5"), QStringLiteral("5||False|下午课|||")},
        JsCase{"SpareKeptExtraDropped", QStringLiteral("1|a|True|上午课|1|2|x|y"),
               QStringLiteral("1|a|True|上午课|1|2|x")}),
    test::CaseName());

// No school is built here; the dialog only needs a document to ask its questions through.
struct SetKeJsFixture : ::testing::Test {
  void SetUp() override {
    test::App();
    d.Asker = &prompt;
  }
  Document d;
  test::ScriptedPrompt prompt;
};

TEST_F(SetKeJsFixture, LoadsEditsAndReturnsTheRow) {
  SetKeJs dlg(d);
  dlg.JsStr = QStringLiteral("3|第二节|True|上午课|900|945");
  dlg.ReadJsStr();
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("设置课性质"));
  EXPECT_EQ(dlg.Text1()->text(), QStringLiteral("第二节"));
  EXPECT_TRUE(dlg.Check1()->isChecked());
  EXPECT_TRUE(dlg.Option1(0)->isChecked());
  dlg.Text1()->setText(QStringLiteral(" 午休 "));
  dlg.Check1()->setChecked(false);
  dlg.Option1(1)->setChecked(true);
  // Command1 writes the name exactly as typed, spaces kept, adds the seventh field and accepts the
  // dialog.
  dlg.Command1_Click();
  EXPECT_EQ(dlg.JsStr, QStringLiteral("3| 午休 |False|下午课|900|945|"));
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(SetKeJsFixture, CancelKeepsAShortInput) {
  SetKeJs dlg(d);
  dlg.JsStr = QStringLiteral("4");
  dlg.ReadJsStr();
  EXPECT_TRUE(dlg.Text1()->text().isEmpty());
  EXPECT_FALSE(dlg.Check1()->isChecked());
  EXPECT_TRUE(dlg.Option1(1)->isChecked());
  dlg.Text1()->setText(QStringLiteral("x"));
  // Cancel leaves JsStr exactly as given, even the one-field form, without padding it.
  dlg.Command2_Click();
  EXPECT_EQ(dlg.JsStr, QStringLiteral("4"));
}

TEST_F(SetKeJsFixture, ABarInTheNameIsRefusedWithTheWindowOpen) {
  SetKeJs dlg(d);
  dlg.JsStr = QStringLiteral("1|早|False|上午课|a|b");
  dlg.ReadJsStr();
  dlg.show();
  // A | in the name would split the row into extra fields, so 确定 refuses it with one message,
  // keeps JsStr and stays open. The corrected name is then accepted and closes the dialog.
  dlg.Text1()->setText(QStringLiteral("早|读"));
  dlg.Command1_Click();
  EXPECT_EQ(dlg.JsStr, QStringLiteral("1|早|False|上午课|a|b"));
  ASSERT_EQ(prompt.asked.size(), 1u);
  EXPECT_EQ(prompt.asked[0].first, QStringLiteral("名字中不能有“|”！"));
  EXPECT_TRUE(dlg.isVisible());
  dlg.Text1()->setText(QStringLiteral("早读"));
  dlg.Command1_Click();
  EXPECT_EQ(dlg.JsStr, QStringLiteral("1|早读|False|上午课|a|b|"));
  EXPECT_FALSE(dlg.isVisible());
}

}  // namespace
}  // namespace kb
