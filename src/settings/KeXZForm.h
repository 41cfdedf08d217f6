#pragma once
#include <QDialog>

#include "model/document.h"
#include "settings/settings_kind_grid.h"

namespace kb {

class KeXZForm final : public QDialog {
  Q_OBJECT
 public:
  KeXZForm(Document& d, QWidget* owner);
  const KindGrid& Grid() const { return grid_; }

 private:
  Document& d_;
  KindGrid grid_;
};

}  // namespace kb
