#pragma once

#include "app/main_window.h"
#include "window/form_window.h"

namespace velmo::qt {

// The main window's form as the window layer shows it: its controls and its speed-button rule.
FormDescription describeForm(TForm1& form);

}  // namespace velmo::qt
