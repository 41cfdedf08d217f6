/*
 * Builds the wizard's step header and help text from fixed tables indexed by page 0..4. Any other
 * page gets an empty string.
 */
#include "settings/wizard_texts.h"

#include <QStringList>
#include <array>

namespace kb {

QString WizardStepHead(int page) {
  static const std::array<const char*, 5> names = {"第一步", "第二步", "第三步", "第四步", "第五步"};
  static const std::array<const char*, 5> titles = {" 设置课表基本信息", " 设置作息安排", " 设置各科的课时",
                                                    " 设置任课安排", " 设置课表保存位置"};
  // Pages outside 0..4 give an empty header rather than reading past the five-entry tables.
  if (page < 0 || page >= 5) return QString();
  // The count prefix, then the step name, a line break and the title. Each title carries its own
  // leading space.
  return QStringLiteral("共五步 ") + QString::fromUtf8(names[static_cast<size_t>(page)]) + QLatin1Char('\n') +
         QString::fromUtf8(titles[static_cast<size_t>(page)]);
}

QString WizardHelpText(int page) {
  // Each page holds its paragraphs as separate strings: four on page 0, three on page 1, two on
  // pages 2 and 3, and one on page 4.
  static const std::array<QStringList, 5> help = {{
      {QStringLiteral("    请在这一页填写最基本的数据,日课时和上午课时请按课时最多的班进行填写,如果要分单双周排课,请在\"几周一个循环排课\"中填写\"2\"."),
       QStringLiteral("    此处的教师名单可以从电子表格导入，方法是在电子表格中选中教师名单，然后复制，粘贴到此处．多个老师间可以用逗号或者回车分开."),
       QStringLiteral("    此处的数据也可以在以后来修改．"),
       QStringLiteral("    如果你对我的系统已经比较熟悉，你可以一直单击\"下一步\"直接建立一个课表文件，等进入系统后再来修改各种设置．")},
      {QStringLiteral("    单击最左边的按钮可以改变课的性质,单击最上面的星期可以设置某一天有课或者没有课．"),
       QStringLiteral("    请在此处设置大多数班的作息时间．在以后的\"班\"的设置中，你可以让某一个班的作息时间与其它的班不一样．"),
       QStringLiteral("    此处的设置也可以在以后来修改．")},
      {QStringLiteral("    在这一页设置各年级各种课时的具体课时，在安排的时候，可以参考右上角的课时提示，此处的科目是前面在第一页中输入的科目．"),
       QStringLiteral("      此处的设置也可以以后修改，在以后的设置中，你可以让同一年级中各个班的课时与别的班不相同．")},
      {QStringLiteral("    操作流程：选择一名教师，然后选择他所教的学科，最后选择他所任的班级，如此反复重复，直到把所有老师，所有的科目安排完毕．"),
       QStringLiteral("   如果你的学校规模较大，在这一页安排课时，由于工作量相当大，你可以在此直接单击下一步，以后再教师设置窗口安排各们老师的任课情况．")},
      {QStringLiteral("    这是新建系统的最后一步，请在最上面设置课表文件保存的位置，中间显示的是课表信息．")}
  }};
  if (page < 0 || page >= 5) return QString();
  // Joining with two line breaks leaves one empty line between paragraphs, and page 4's single
  // paragraph gets no break at all.
  return help[static_cast<size_t>(page)].join(QStringLiteral("\n\n"));
}

}  // namespace kb
