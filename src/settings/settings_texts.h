#pragma once
// The fixed texts of the system settings dialog, the limits table and the
// lesson-kind grid: messages, the scheduling options and the help texts.
#include <QString>
#include <QStringList>

namespace kb {

namespace msg {
inline QString KindsFirst() { return QStringLiteral("课类型的第一种必须为正课！"); }
inline QString TwoPeriods() { return QStringLiteral("课时保存失败，至少要有二节课！"); }
inline QString MaxPeriods() { return QStringLiteral("一天最多只能有30节课！"); }
inline QString BadLimits() { return QStringLiteral("教师一天中最大课时必须是0到32767之间的整数！"); }
inline QString BadWeeks() { return QStringLiteral("几周一个循环排课只能是1到4！"); }
inline QString BadKeShi() { return QStringLiteral("课时和连堂设置中只能填写整数！"); }
inline QString EmptyKind() { return QStringLiteral("课的类型的名字不能为空！"); }
inline QString BarInKind() { return QStringLiteral("课的类型的名字中不能有“|”！"); }
inline QString RepeatedKind(const QString& kind) { return QStringLiteral("课的类型的名字不能重复：“%1”！").arg(kind); }
}  // namespace msg

// The six scheduling options, item i setting entry i of Options.
QStringList OptionTexts();

// The help text of tab `tab` (0..4) of the system settings dialog; "" outside.
QString SystemSetHelp(int tab);

// The help text of the limits table.
QString SetKeShiHelp();

}  // namespace kb
