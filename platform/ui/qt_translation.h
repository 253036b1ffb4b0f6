#pragma once

#include <QString>

namespace platform {

// Makes Qt's standard dialogs and boxes speak German, whatever the system's
// language: installs Qt's own German translation (qtbase_de.qm in `folder`)
// into the running application. Where the file is missing or unreadable it
// changes nothing and returns false: the dialogs then keep Qt's English
// texts. Needs the application object.
//
// The default locale stays as it is: the file dialog writes its sizes and
// dates in the system's locale whatever the default, and nothing else shown
// depends on it.
bool installGermanQtTexts(const QString& folder);

} // namespace platform
