/*
 * Supplies the fixed Chinese texts of the settings dialogs: the labels of the scheduling options,
 * the help for each tab of the system settings dialog and the help for the limits table. Each help
 * text is a set of paragraphs joined by Paragraphs, and some paragraphs are built from several
 * literals.
 */
#include "settings/settings_texts.h"

namespace kb {

namespace {

// Paragraphs of a help text are separated by two line breaks.
QString Paragraphs(const QStringList& p) { return p.join(QStringLiteral("\r\n\r\n")); }

}  // namespace

// Six labels, as many as SystemSetState::Options holds.
QStringList OptionTexts() {
  return {
      QStringLiteral("排课前清空预设为“自动”的课"),
      QStringLiteral("使用连堂来避免课程分散(不允许出现上午一节下午一节的情况)"),
      QStringLiteral("非正课(比如早晚自习)尽量连堂"),
      QStringLiteral("排课时不按科目的顺序"),
      QStringLiteral("将所有课性质的课和正课一样对待"),
      QStringLiteral("跳过同一天的课时检查(包括连堂也不检查)"),
  };
}

// Tabs 0 to 4 each have a text; any other tab gives an empty string.
QString SystemSetHelp(int tab) {
  switch (tab) {
    // Tab 0 covers the timetable name, the weeks per cycle (up to 4) and the rule that the first
    // lesson kind is 正课, the same rule ApplySettings checks.
    case 0:
      return Paragraphs({
          QStringLiteral("    每一张课表都有一个名字，比如\"2002-2003学年度上期课表\"。"),
          QStringLiteral("    几周一个循环排课：主要是处理要分单双周排课情况的学校，不分单双周排课，请在此选择1，"
                         "要分单双周排课请选择2，本系统支持4周一个循环排课，并且电脑会尽量让所有周的课表一致。"),
          QStringLiteral("    课的类型：由于各学校的情况不一样，有多种课型，我们将普通的课叫做\"正课\"，第一种课类型"
                         "必须为正课，其它的课类型你可以自定义，比如早自习、晚自习、补课等，不同课类型间用\",\"号分开。"),
      });
    // Tab 1 covers the period list, the rule that adjacent periods with equal flags form a double
    // lesson, and the lesson-kind grid.
    case 1:
      return Paragraphs({
          QStringLiteral("    在这里安排全校的作息时间，可以单击下面的增加和减少来设置一天中上课的节数，增加的课自动"
                         "接在尾巴上，删除也是从删除最后一节课，双击某节课的序号可以修改那一节课的属性，") +
              QStringLiteral("每一节课的名字都可以根据您的情况修改，比如可以改成\"早自习一\"，连堂标志相同的课在一起的"
                             "时候，系统会把它当成连堂处理，比如上午的最后一节和下午的第一节，它们的连堂标志应该不一样") +
              QStringLiteral("，因为它们在一起是不能算成连堂课的。"),
          QStringLiteral("    单击左下角的\"课性质设置\"可以设置一周内每一堂课的课的性质，比如你可以将所有星期六的课"
                         "设置成补课（前提是你在课的类型里面有\"补课\"这种类型），把每天的第一节课设置成早自习。"),
      });
    // Tab 2 covers the preset grid: blank cells mean no lesson, and blank days decide where
    // timetables begin, as ApplyPresets derives StartWeekDay.
    case 2:
      return Paragraphs({
          QStringLiteral("    在这里你可以调节一周的作息安排，请将没有上课的地方清成空白，") +
              QStringLiteral("比如你如果星期六上午有四节课下午不上课，那么，你应该将星期六下午的课") +
              QStringLiteral("全部变成空白。"),
          QStringLiteral("    如果全校的每一个班周一下午第5节都是") +
              QStringLiteral("班会的话，你应该将那节课的自动改为班会（用鼠标单击它）。"),
          QStringLiteral("    这里的作息安排是以后画课表的重要依据，比如在这里周日、周一全是空白，以后") +
              QStringLiteral("课表就会从周二开始画。这里的预设课表是就是以后每个班的默认预") +
              QStringLiteral("设课表如果某一个班的预设不相同，比如只有这个") +
              QStringLiteral("班周五下午不上课，请在那个班的属性里选择\"使用自定义课表\"，然后在\"预设\"视图里进行调节。"),
      });
    // Tab 3 covers the teacher day limits, where 0 means no limit, and the scheduling options.
    case 3:
      return Paragraphs({
          QStringLiteral("  您可以在此对教师一天中的课时进行限制，0表示不作限制，但要注意不要有冲突，比如有位老师周课时"
                         "数为20节，每周有6天上课，那么这个老师可能会有时一天要上4节课，如果你在此将教师的日最大课时"
                         "设置为3，那么") +
              QStringLiteral("他的课就可能没法排完。"),
          QStringLiteral("  排课选项是针对不同学校对排课提出的各种要求而设置的，您可以根据您的具体情况来进行处理。"),
      });
    // Tab 4 covers the print options in a single paragraph.
    case 4:
      return QStringLiteral("  您可以在此对打印课表时要打印出来的内容进行设置，比如你在班的课表里全部选中了的话，那么打印"
                            "出来的课表中就会包括课程、教师、教室等多项内容。");
    default:
      return {};
  }
}

// Help for the limits table: what its values mean, what the AllKindsInWeek tick adds and what 计算
// does.
QString SetKeShiHelp() {
  return Paragraphs({
      QStringLiteral("    您可以在此对每一种课的最大/小值进行设置。比如你某门课一周有6节，但一周只有5天上课，那么") +
          QStringLiteral("每天最多只能上2节，可以有1次连堂，当然，你可以在此对这些数据进行修改。"),
      QStringLiteral("    如果你把\"将所有课型都纳入周课时\"给选中了的话，电脑在计算课时的时候就会把早晚自习等非正课也加上。"
                     "否则这里的数据") +
          QStringLiteral("只针对正课课时。"),
      QStringLiteral("    单击计算可以让电脑帮你重新计算所有的课时数。"),
  });
}

}  // namespace kb
