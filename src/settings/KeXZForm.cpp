#include "settings/KeXZForm.h"

namespace kb {

KeXZForm::KeXZForm(Document& d, QWidget* owner) : QDialog(owner), d_(d) {
  setAttribute(Qt::WA_DeleteOnClose);
  grid_ = LoadKindGrid(d_);
}

}  // namespace kb
