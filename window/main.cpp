// velmo: the window. An optional first argument names a design file to restore at start.
#include <QApplication>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/font_catalogue.h"
#include "platform/system_files.h"
#include "window/application_setup.h"
#include "window/form_window.h"
#include "window/main_form.h"
#include "window/printer_qt.h"
#include "window/qt_dialogs.h"
#include "window/qt_settings.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  velmo::qt::setUpApplication(application);
  try {
    const velmo::FontCatalogue fonts;
    velmo::qt::QtDialogs dialogs;
    velmo::TForm1 form(fonts, dialogs);
    velmo::qt::QtPrinter printer(dialogs.printer());
    form.setPrinter(printer);
    velmo::qt::QtSettings settings;
    form.setUserSettings(settings);
    // "Чётко" is the user's own choice, kept between runs; the design file does not hold it.
    form.CheckBox51.checked = settings.value("printing/sharp") == std::optional<std::string>("1");
    form.CheckBox51.onClick = [&] {
      settings.setValue("printing/sharp", form.CheckBox51.checked ? "1" : "0");
    };
    velmo::qt::FormWindow window(velmo::qt::describeForm(form));
    dialogs.setParent(&window);
    window.show();
    // The last step of start-up, run once the window is there to show its messages.
    const std::vector<std::string> arguments = velmo::system_files::programArguments(argc, argv);
    const std::string firstArgument = arguments.empty() ? "" : arguments.front();
    window.run([&] { form.restoreFromCommandLine(firstArgument); });
    const int status = application.exec();
    fonts.saveAnswers();
    return status;
  } catch (const std::exception& error) {
    std::cerr << "velmo: " << error.what() << '\n';
    return 2;
  }
}
