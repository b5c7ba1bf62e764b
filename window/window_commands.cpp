/*
 * Surrounds the form's window with commands and small widgets that the form's model does not have:
 * shortcuts, undo and redo, a large view, checks, a render-at-once switch, marks on the preview
 * and a question before closing. Commands change the model inside the window's run, whose signals
 * before and after a change drive the history here. Typed changes wait for a pause or for a change
 * elsewhere, other changes are recorded at once, and both end in a refresh of the added widgets.
 * The constructor must finish building those widgets before the window signals its first change,
 * because the handlers use them unchecked.
 */
#include "window/window_commands.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QToolButton>

#include "window/convert.h"
#include "window/form_window.h"
#include "window/seal_viewer.h"

namespace velmo::qt {

namespace {

// Shared by the reader and the writer of the setting; changing the text loses the choice users
// have already stored.
const QString renderAtOnceKey = QStringLiteral("render/atOnce");

// QSettings cannot be copied, so the object has to be built in the return statement itself, where
// C++17 constructs it directly in the caller.
QSettings userSettings() {
  return QSettings(QStringLiteral("Velmo"), QStringLiteral("velmo"));
}

}  // namespace

// Off until the user has switched it on once: a missing key gives false.
bool renderAtOnceSetting() {
  return userSettings().value(renderAtOnceKey, false).toBool();
}

WindowCommands::WindowCommands(FormWindow& window, TForm1& form)
    : QObject(&window), window_(window), form_(form) {
  setObjectName(QStringLiteral("windowCommands"));
  // Single shot and restarted by each typed change, so it fires typingPauseMs after the last
  // keystroke, not after the first.
  typingPause_.setSingleShot(true);
  typingPause_.setInterval(typingPauseMs);
  connect(&typingPause_, &QTimer::timeout, this, [this] { settleTyping(); });
  connect(&window_, &FormWindow::aboutToChange, this, &WindowCommands::beforeChange);
  connect(&window_, &FormWindow::changed, this, &WindowCommands::afterChange);

  addCommand("saveDesign", {QKeySequence(Qt::CTRL | Qt::Key_S)},
             [this] { clickButton(form_.Button15); });
  addCommand("loadDesign", {QKeySequence(Qt::CTRL | Qt::Key_O)},
             [this] { clickButton(form_.Button14); });
  addCommand("undo", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, [this] { undoOrRedo(true); });
  addCommand("redo",
             {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
             [this] { undoOrRedo(false); });
  addCommand("render", {QKeySequence(Qt::Key_F5)}, [this] { clickButton(form_.Button6); });
  addCommand("saveSeal", {QKeySequence(Qt::CTRL | Qt::Key_E)},
             [this] { clickButton(form_.Button8); });
  addCommand("print", {QKeySequence(Qt::CTRL | Qt::Key_P)},
             [this] { clickButton(form_.Button10); });
  addCommand("close", {QKeySequence(Qt::CTRL | Qt::Key_Q)}, [this] { window_.close(); });
  const std::pair<Control*, const char*> named[] = {{&form_.Button15, "Ctrl+S"},
                                                    {&form_.Button14, "Ctrl+O"},
                                                    {&form_.Button6, "F5"},
                                                    {&form_.Button8, "Ctrl+E"},
                                                    {&form_.Button10, "Ctrl+P"}};
  // Only the hint on the button is set here; the key itself works through the action added above,
  // so a button without a view is simply passed over.
  for (const auto& [control, keys] : named) {
    if (ControlView* view = window_.viewFor(*control)) {
      view->setShortcutText(QString::fromLatin1(keys));
    }
  }

  // Beside "Создать!": the large view and "Сразу".
  const Rect& render = form_.Button6.bounds;
  viewerButton_ = new QToolButton(&window_);
  viewerButton_->setObjectName(QStringLiteral("viewerButton"));
  viewerButton_->setText(QStringLiteral("🔍"));
  viewerButton_->setToolTip(
      QStringLiteral("Просмотр печати в большом окне (также двойной щелчок по печати)"));
  viewerButton_->setGeometry(form_.Button8.bounds.right + 4, render.top, 22, render.height());
  connect(viewerButton_, &QToolButton::clicked, this, [this] { showViewer(); });
  checkButton_ = new QToolButton(&window_);
  checkButton_->setObjectName(QStringLiteral("checkButton"));
  checkButton_->setText(QStringLiteral("Проверка"));
  checkButton_->setToolTip(QStringLiteral(
      "Проверить, можно ли изготовить печать: размеры, ободок, высота букв, тонкие линии и "
      "просветы"));
  // Right of "Сразу", under the ink sliders, where the seal page has room.
  checkButton_->setGeometry(form_.Button8.bounds.right + 4, form_.Gauge2.bounds.top - 2, 92, 22);
  connect(checkButton_, &QToolButton::clicked, this, [this] { showChecks(); });
  renderAtOnce_ = new QCheckBox(QStringLiteral("Сразу"), &window_);
  renderAtOnce_->setObjectName(QStringLiteral("renderAtOnce"));
  renderAtOnce_->setToolTip(QStringLiteral(
      "Создавать печать заново после каждого изменения (эффекты при этом сбрасываются)"));
  renderAtOnce_->setGeometry(form_.Gauge2.bounds.right + 8, form_.Gauge2.bounds.top, 70, 18);
  QPalette green = renderAtOnce_->palette();
  green.setColor(QPalette::WindowText, legibleOnBlack(QColor(0x00, 0x80, 0x00)));
  renderAtOnce_->setPalette(green);
  // Set before the connection below, so that loading the stored choice neither writes it back nor
  // starts a rendering.
  renderAtOnce_->setChecked(renderAtOnceSetting());
  connect(renderAtOnce_, &QCheckBox::toggled, this, &WindowCommands::setRenderAtOnce);
  // Each call puts its second widget directly after its first, so the calls must run along the
  // chain: export button, large view, render-at-once box, checks.
  if (QWidget* exportButton = window_.widgetFor(form_.Button8)) {
    QWidget::setTabOrder(exportButton, viewerButton_);
    QWidget::setTabOrder(viewerButton_, renderAtOnce_);
    QWidget::setTabOrder(renderAtOnce_, checkButton_);
  }

  // The mark of a preview that no longer shows the design.
  if (QWidget* preview = window_.widgetFor(form_.Image6)) {
    preview->installEventFilter(this);
    // A child of the preview, so its position is in preview coordinates and it is hidden along
    // with the preview. Without a preview widget both marks stay null, which showState and
    // placePreviewMark test for.
    staleMark_ = new QLabel(QStringLiteral("Устарело: F5"), preview);
    staleMark_->setObjectName(QStringLiteral("stalePreviewMark"));
    staleMark_->setStyleSheet(QStringLiteral(
        "background: #FFD200; color: black; border: 1px solid black; padding: 1px 3px;"));
    staleMark_->setToolTip(QStringLiteral(
        "Установки изменены после «Создать!»: печать показана по прежним установкам. "
        "Нажмите «Создать!» (F5)."));
    staleMark_->adjustSize();
    staleMark_->move(2, 2);
    previewMark_ = new QLabel(QStringLiteral("◎"), preview);
    previewMark_->setObjectName(QStringLiteral("previewFindingMark"));
    previewMark_->setAlignment(Qt::AlignCenter);
    previewMark_->setStyleSheet(
        QStringLiteral("color: red; background: transparent; font-size: 20px; font-weight: bold;"));
    // The mark lies over the picture; letting the mouse through keeps a double click on it
    // reaching the preview, where eventFilter opens the large view.
    previewMark_->setAttribute(Qt::WA_TransparentForMouseEvents);
    previewMark_->resize(24, 24);
    previewMark_->hide();
  }

  // The ink sliders' positions, each in the row below its slider.
  for (TrackBar* bar : {&form_.TrackBar2, &form_.TrackBar3, &form_.TrackBar4}) {
    auto* value = new QLabel(&window_);
    value->setObjectName(QString::fromStdString(bar->name) + QStringLiteral("Value"));
    value->setAlignment(Qt::AlignCenter);
    // Two pixels wider than the slider on each side, to give the digits room: a slider at left 100
    // and 20 wide gets a label at 98 that is 24 wide.
    value->setGeometry(bar->bounds.left - 2, bar->bounds.bottom, bar->bounds.width() + 4, 14);
    value->setPalette(green);
    sliderValues_.push_back({bar, value});
  }
  // Titles over the centre lines' style columns, which the form has no room to name.
  const auto columnTitle = [&](const char* name, const QString& text, const CheckBox& column,
                               const QString& hint) {
    auto* title = new QLabel(text, &window_);
    title->setObjectName(QString::fromLatin1(name));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(column.bounds.left, form_.LabelCentreLines2.bounds.top,
                       column.bounds.width(), 14);
    title->setPalette(green);
    title->setToolTip(hint);
    QFont bold = title->font();
    // The title's letter also picks its style: each of the two letters shows the effect its column
    // switches on, and another text would stay plain.
    bold.setBold(text == QStringLiteral("Ж"));
    bold.setItalic(text == QStringLiteral("К"));
    title->setFont(bold);
    centreTitles_.push_back(title);
  };
  columnTitle("centreBoldTitle", QStringLiteral("Ж"), form_.CheckBox33,
              QStringLiteral("Жирный шрифт строк центра"));
  columnTitle("centreItalicTitle", QStringLiteral("К"), form_.CheckBox39,
              QStringLiteral("Курсив строк центра"));
  // The button of the page shown stays pressed in.
  for (Button* page : {&form_.Button2, &form_.Button3}) {
    // A checkable button flips by itself when clicked. showState sets it again from sealPageShown
    // after the change, so clicking the page already shown leaves its button pressed.
    if (auto* button = qobject_cast<QPushButton*>(window_.widgetFor(*page))) {
      button->setCheckable(true);
    }
  }

  window_.installEventFilter(this);
  // On the application, because key events go to whichever child has the focus, not to the window.
  // It has to follow the addCommand calls, since the filter looks up the actions by name.
  qApp->installEventFilter(this);
  if (QWidget* first = window_.widgetFor(form_.Edit1)) {
    first->setFocus(Qt::OtherFocusReason);
  }
  window_.syncAll();
  // The history starts from the form as it stands now; this comes before showState, which asks the
  // history whether the preview is stale.
  form_.history.reset();
  showState();
}

// The viewer is created without a parent, so nothing else in the object tree deletes it. If it was
// never opened, the pointer is null and delete does nothing.
WindowCommands::~WindowCommands() {
  delete viewer_;
}

// The name must be one passed to addCommand; an unknown one trips the assertion.
QAction& WindowCommands::action(const char* objectName) const {
  auto* found = window_.findChild<QAction*>(QString::fromLatin1(objectName));
  Q_ASSERT(found != nullptr);
  return *found;
}

// The window context makes the keys work wherever the focus is inside this window, but not while
// the large view or the check panel is the active window.
void WindowCommands::addCommand(const char* objectName, const QList<QKeySequence>& keys,
                                const std::function<void()>& command) {
  auto* action = new QAction(&window_);
  action->setObjectName(QString::fromLatin1(objectName));
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, command);
  window_.addAction(action);
}

// Takes the same route as a mouse click on a button's view, model click inside run, so a shortcut
// also leads to a history step and a refresh.
void WindowCommands::clickButton(Button& button) {
  window_.run([&button] { button.click(); });
}

// Runs before the model changes, so the step it closes holds only the earlier typing. Typing in
// one box and then, within the pause, in another gives two steps; further typing in the same box
// leaves the step open. A change that is not typing comes with null, which differs from typing_
// too and closes the step.
void WindowCommands::beforeChange(const Control* typed) {
  if (typing_ != nullptr && typed != typing_) {
    settleTyping();
  }
}

// A typed change only restarts the pause and refreshes the widgets; the step is recorded later by
// settleTyping. Other changes are recorded immediately.
void WindowCommands::afterChange(const Control* typed) {
  if (typed != nullptr) {
    typing_ = typed;
    typingPause_.start();
    showState();
    return;
  }
  recordStep();
}

// Also called when no typing is pending, as before closing; it then just records the present
// state.
void WindowCommands::settleTyping() {
  typingPause_.stop();
  typing_ = nullptr;
  recordStep();
}

void WindowCommands::recordStep() {
  // Compared before record() is called, while the history's present is still the state before this
  // change. Without the comparison every step, even one that leaves the design alone, would render
  // again.
  if (renderAtOnce_->isChecked() && form_.history.designDiffersFromPresent()) {
    // Called directly and not through clickButton: run would signal another change and lead back
    // into this method. The views therefore have to be synced by hand.
    form_.Button6Click();
    window_.syncAll();
  }
  form_.history.record();
  showState();
}

// Pending typing is first recorded as a step of its own, so that undo takes back just that typing
// and redo can return it.
void WindowCommands::undoOrRedo(bool undo) {
  typingPause_.stop();
  typing_ = nullptr;
  recordStep();
  // Bringing a state back is no new step.
  const QSignalBlocker quiet(&window_);
  window_.run([this, undo] { undo ? form_.history.undo() : form_.history.redo(); });
  showState();
}

// Brings the added widgets in line with the model. They have no model control of their own, so the
// page switch does not reach them and their visibility is copied here from controls of the same
// page.
void WindowCommands::showState() {
  const bool sealPage = form_.Button6.visible;
  viewerButton_->setVisible(sealPage);
  checkButton_->setVisible(sealPage);
  placePreviewMark();
  renderAtOnce_->setVisible(sealPage);
  for (const auto& [bar, value] : sliderValues_) {
    value->setText(QString::number(bar->position));
    value->setVisible(bar->visible);
  }
  for (QLabel* title : centreTitles_) {
    title->setVisible(form_.CheckBox33.visible);
  }
  for (const auto& [page, shown] :
       {std::pair{&form_.Button2, !form_.sealPageShown}, {&form_.Button3, form_.sealPageShown}}) {
    if (auto* button = qobject_cast<QPushButton*>(window_.widgetFor(*page))) {
      button->setChecked(shown);
    }
  }
  if (staleMark_ != nullptr) {
    staleMark_->setVisible(form_.Image6.visible && form_.history.previewStale());
  }
  // A hidden viewer is skipped to save converting the canvas on each change; showViewer hands it
  // the current image when it opens.
  if (viewer_ && viewer_->isVisible()) {
    viewer_->setImage(toQImage(form_.Image5.canvas.bitmap()));
  }
  if (checks_ && checks_->isVisible()) {
    checks_->followSeal();
  }
}

void WindowCommands::showViewer() {
  if (!viewer_) {
    viewer_ = new SealViewer(nullptr);
    viewer_->setWindowIcon(window_.windowIcon());
    // As large as the seal at 1:1 with its buttons, where the screen has room for it.
    const QRect area = window_.screen()->availableGeometry();
    // At most nine tenths of the free screen area: on an area 1000 pixels wide, a viewer 1100 wide
    // is cut to 900, while one 800 wide keeps its size.
    viewer_->resize(std::min(viewer_->width(), area.width() * 9 / 10),
                    std::min(viewer_->height(), area.height() * 9 / 10));
  }
  viewer_->setImage(toQImage(form_.Image5.canvas.bitmap()));
  viewer_->show();
  viewer_->raise();
  viewer_->activateWindow();
}

void WindowCommands::showChecks() {
  if (!checks_) {
    checks_ = new CheckPanel(form_, nullptr);
    checks_->setWindowIcon(window_.windowIcon());
    connect(checks_, &CheckPanel::placeChosen, this, &WindowCommands::markPlace);
  }
  checks_->show();
  checks_->raise();
  checks_->runChecks();
}

// An empty point clears the mark in both places, and does so without opening the viewer. The place
// is kept in markedPlace_ because the preview's mark must be worked out again whenever the preview
// changes.
void WindowCommands::markPlace(std::optional<QPointF> canvasPoint) {
  markedPlace_ = canvasPoint;
  if (canvasPoint) {
    showViewer();
  }
  if (viewer_) {
    viewer_->view().setMark(canvasPoint);
  }
  placePreviewMark();
  if (checks_ && canvasPoint) {
    // showViewer has just raised the viewer, which could cover the list of findings the user is
    // choosing from.
    checks_->raise();
  }
}

void WindowCommands::placePreviewMark() {
  if (previewMark_ == nullptr) {
    return;
  }
  const PreviewWindow shown = form_.previewWindow();
  const double side = form_.Image6.bounds.width();
  if (!markedPlace_ || !form_.Image6.visible) {
    previewMark_->hide();
    return;
  }
  // The preview shows the whole canvas reduced, or a window of its own size at full scale.
  const QPointF at = shown.zoomed ? *markedPlace_ - QPointF(shown.left, shown.top)
                                  : *markedPlace_ * (side / kCanvasSide);
  previewMark_->move(static_cast<int>(at.x()) - previewMark_->width() / 2,
                     static_cast<int>(at.y()) - previewMark_->height() / 2);
  previewMark_->setVisible(at.x() >= 0 && at.y() >= 0 && at.x() < side && at.y() < side);
  previewMark_->raise();
}

void WindowCommands::setRenderAtOnce(bool on) {
  QSettings settings = userSettings();
  settings.setValue(renderAtOnceKey, on);
  if (on) {
    // An empty change is enough to send the signals that end in recordStep, which renders if the
    // design has a change not yet recorded.
    window_.run([] {});
  }
}

// Returns whether the window may close. Typing still waiting for its pause is recorded first, so
// that the comparison with the saved design includes it. Escape counts as cancel and keeps the
// window open.
bool WindowCommands::askBeforeClosing() {
  settleTyping();
  if (!form_.history.designChanged()) {
    return true;
  }
  QMessageBox box(QMessageBox::Question, window_.windowTitle(),
                  QStringLiteral("Сохранить изменения?"), QMessageBox::NoButton, &window_);
  box.setObjectName(QStringLiteral("saveChangesQuestion"));
  box.setInformativeText(
      QStringLiteral("Установки печати изменены после последнего сохранения или загрузки."));
  QPushButton* save = box.addButton(QStringLiteral("Сохранить"), QMessageBox::AcceptRole);
  QPushButton* discard =
      box.addButton(QStringLiteral("Не сохранять"), QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
  box.setDefaultButton(save);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == discard) {
    return true;
  }
  if (box.clickedButton() == save) {
    clickButton(form_.Button15);
    // Closes only when the design did reach a file.
    return !form_.history.designChanged();
  }
  return false;
}

bool WindowCommands::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::Show) {
    // A window shown again after closing must ask anew.
    closeConfirmed_ = false;
  }
  if (watched == &window_ && event->type() == QEvent::Close) {
    // One close can reach the window twice (the widget's and its native window's); the
    // user answers once.
    if (!closeConfirmed_ && !askBeforeClosing()) {
      // Both steps are needed: the ignored event tells Qt to keep the window open, and returning
      // true stops the window's own handler from accepting it.
      event->ignore();
      return true;
    }
    closeConfirmed_ = true;
    if (viewer_) {
      viewer_->close();
    }
    return false;
  }
  if (event->type() == QEvent::ShortcutOverride) {
    // A text box's own undo and redo would take these keys before the window's commands.
    auto* widget = qobject_cast<QWidget*>(watched);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const QKeySequence pressed(key.keyCombination());
    // Widgets of other windows keep their normal key handling.
    if (widget != nullptr && widget->window() == &window_) {
      for (const char* name : {"undo", "redo", "saveDesign", "loadDesign", "print", "saveSeal"}) {
        if (action(name).shortcuts().contains(pressed)) {
          // A text box claims a key by accepting this event. Ignoring it and returning true keeps
          // the event from the box, so Qt goes on to the shortcut: Ctrl+Z in an edit box runs the
          // form's undo.
          event->ignore();
          return true;
        }
      }
    }
    return false;
  }
  if (event->type() == QEvent::MouseButtonDblClick && watched == window_.widgetFor(form_.Image6)) {
    showViewer();
    return true;
  }
  return false;
}

}  // namespace velmo::qt
