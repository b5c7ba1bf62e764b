#pragma once

#include <QWidget>
#include <vector>

// Keyboard use of the window: Tab and Shift+Tab walk the controls in the form's order, and
// Enter presses a focused button as Space does.
namespace velmo::qt {

// Chains the widgets, in this order, into the window's Tab order; a widget that takes no
// focus itself (the up-down) is stood for by its buttons, upper first. A widget placed wholly
// outside the window is never seen, so it takes no focus at all. Enter and Return then click
// every push button and tool button among the others.
void setUpKeyboard(QWidget& window, const std::vector<QWidget*>& widgetsInOrder);

}  // namespace velmo::qt
