#pragma once

class QApplication;

namespace velmo::qt {

// What the application needs before its first window: Qt's own Russian texts for the
// standard dialogs and buttons, the desktop file name and the window icon (the installed
// theme's, or the sources' own when run from the build tree).
void setUpApplication(QApplication& application);

}  // namespace velmo::qt
