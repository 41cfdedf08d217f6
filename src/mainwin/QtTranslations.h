#pragma once
// The platform's own texts (file dialogs, standard buttons, context menus of
// text boxes) in Chinese like the rest of the program.
namespace kb {

// Installs Qt's Chinese translation on the application, once; false when the
// translation files are not installed (the texts then stay in English).
bool InstallQtChinese();

}  // namespace kb
