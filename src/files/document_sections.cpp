#include "files/document_sections.h"

namespace kb {

// Every name the reader and the document check look up; a name missing here
// is still found, by a walk of its own.
DocumentSections::DocumentSections(pugi::xml_node r)
    : root({r}, {"系统", "特殊课程", "年级", "教室", "班", "教师"}),
      system(root.Children("系统"),
             {"版本", "课表名", "所有课性质", "课时名", "科目性质", "课表简化", "日课时", "周数", "上课天数", "开始星期",
              "学校ID", "极限参数", "排课选项", "打印选项", "预设课表", "课性质", "最值", "课时", "科目组"}) {}

}  // namespace kb
