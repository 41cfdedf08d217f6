#pragma once
// The installation settings: the few values from outside the document, kept in
// one settings file in the user's configuration folder. The program only reads
// it; the installer (or the run script) writes it.
#include <QString>

#include "model/document.h"

namespace kb {

// $XDG_CONFIG_HOME/velmo-kb/installation.ini (usually ~/.config/velmo-kb/).
QString InstallationSettingsPath();

// Reads the keys BaseAddress, SchoolName, SchoolID, KbFileName, UserName,
// SiteAddress, ContactMail, SupportMessenger, BusinessMessenger, MessengerSite
// and MessengerScheme (section [General]) into the matching fields of d; a key
// that is absent leaves its field. Returns false, changing nothing, when the file is
// missing or unreadable or SchoolID is not a 16-bit integer; *error says why.
bool ReadInstallationSettings(Document& d, const QString& path, QString* error);

}  // namespace kb
