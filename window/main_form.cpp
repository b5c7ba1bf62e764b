/*
 * Collects the main form's caption, size, colour and controls, with two callbacks, into the
 * description from which a window is built.
 */
#include "window/main_form.h"

#include "window/window_commands.h"

namespace velmo::qt {

FormDescription describeForm(TForm1& form) {
  FormDescription description;
  description.caption = form.caption;
  description.clientWidth = TForm1::clientWidth;
  description.clientHeight = TForm1::clientHeight;
  description.color = form.color;
  description.controls = form.controls();
  // This callback and the next hold the form by reference, so it must outlive the description and
  // its copies.
  description.pressSpeedButton = [&form](SpeedButton& button) { form.pressSpeedButton(button); };
  description.extend = [&form](FormWindow& window) { new WindowCommands(window, form); };
  return description;
}

}  // namespace velmo::qt
