// velmo: the window. An optional first argument names a design file to restore at start.
#include <QApplication>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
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

namespace {

constexpr std::string_view kHelp =
    "Использование: velmo [МАКЕТ.v61]\n"
    "Открывает окно Velmo для создания печатей; МАКЕТ, если он назван, загружается при запуске.\n"
    "  --help     показать эту справку\n"
    "  --version  показать версию программы\n"
    "Печати без окна, по многу за раз, делает velmo-cli (velmo-cli --help).\n";

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before the toolkit starts, so that they need no display.
  if (argc == 2 && argv[1] == std::string_view("--version")) {
    std::cout << "velmo " VELMO_VERSION "\n";
    return 0;
  }
  if (argc == 2 && argv[1] == std::string_view("--help")) {
    std::cout << kHelp;
    return 0;
  }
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
