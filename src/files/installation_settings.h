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
// that is absent leaves its field. Returns false, changing nothing, when the
// file is missing (*warning stays empty) or is there but cannot be used: not a
// readable file, not UTF-8 text, not INI, or holding none of those keys
// (*warning names the file and the reason). A key with a bad value (SchoolID
// not a whole number of 16 bits) leaves its field, every other key is read,
// and *warning holds the message. *error says why in the developer's terms.
bool ReadInstallationSettings(Document& d, const QString& path, QString* error, QString* warning = nullptr);

}  // namespace kb
