#pragma once
// The new-timetable wizard's own texts: the step header, the help of each page
// and the messages of its checks, exactly as the user sees them.
#include <QString>

namespace kb {

// The two-line header above the buttons for page 0..4:
// "共五步 第一步\n 设置课表基本信息" and so on.
QString WizardStepHead(int page);

// The help of page 0..4: its paragraphs with an empty line between them.
QString WizardHelpText(int page);

namespace wizard_msg {
inline QString NoClass() { return QStringLiteral("一个年级至少要有一个班！"); }
inline QString NoGrade() { return QStringLiteral("至少要有一个年级"); }
inline QString NoName() { return QStringLiteral("课表名字不能为空！"); }
inline QString FewTeachers() { return QStringLiteral("到少要有5名教师"); }
inline QString FewSubjects() { return QStringLiteral("至少要有3个科目"); }
inline QString FewPeriods() { return QStringLiteral("每天至少要有两节课"); }
inline QString MorningTooLong() { return QStringLiteral("上午节数不能多于日节课时数"); }
inline QString ManyPeriods() { return QStringLiteral("每天最多只能有30节课"); }
inline QString BadName(const QString& name) { return QStringLiteral("名字中不能有\"|\"或者\",\"：") + name; }
inline QString BlankName() { return QStringLiteral("名字不能只有空白字符"); }
inline QString SameGrade(const QString& name) { return QStringLiteral("年级名不能重复：") + name; }
inline QString PickSubject() { return QStringLiteral("请选择一门科目！"); }
}  // namespace wizard_msg

}  // namespace kb
