#pragma once
// Window flags the editors' dialogs share.
#include <QDialog>

namespace kb {

// A fixed border, a title and a close button; no minimise or maximise button.
inline void SetFixedDialogFlags(QDialog& dlg) {
  dlg.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                     Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

}  // namespace kb
