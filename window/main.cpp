// velmo: the window. An optional first argument names a design file to restore at start.
#include <QApplication>
#include <QIcon>
#include <exception>
#include <iostream>
#include <string>

#include "app/main_window.h"
#include "platform/font_catalogue.h"
#include "window/form_window.h"
#include "window/main_form.h"
#include "window/printer_qt.h"
#include "window/qt_dialogs.h"
#include "window/qt_settings.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // The desktop ties the window to velmo.desktop; the icon comes from the installed theme,
  // and a program that is not installed keeps the default one.
  QApplication::setDesktopFileName(QStringLiteral("velmo"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("velmo")));
  try {
    const velmo::FontCatalogue fonts;
    velmo::qt::QtDialogs dialogs;
    velmo::TForm1 form(fonts, dialogs);
    velmo::qt::QtPrinter printer(dialogs.printer());
    form.setPrinter(printer);
    velmo::qt::QtSettings settings;
    form.setUserSettings(settings);
    velmo::qt::FormWindow window(velmo::qt::describeForm(form));
    dialogs.setParent(&window);
    window.show();
    // The last step of start-up, run once the window is there to show its messages.
    const std::string firstArgument = argc > 1 ? argv[1] : "";
    window.run([&] { form.restoreFromCommandLine(firstArgument); });
    const int status = application.exec();
    fonts.saveAnswers();
    return status;
  } catch (const std::exception& error) {
    std::cerr << "velmo: " << error.what() << '\n';
    return 2;
  }
}
