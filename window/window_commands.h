#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "app/main_window.h"
#include "window/check_panel.h"
#include "window/seal_viewer.h"

class QAction;
class QCheckBox;
class QLabel;
class QToolButton;

// What the main window does around its controls, as desktop programs do: the keyboard
// commands, the undo steps, the question before unsaved work is lost, the mark on a preview
// that no longer shows the design, "Сразу", the large view of the seal and "Проверка" with
// the places of its findings marked on both views.
namespace velmo::qt {

class FormWindow;

class WindowCommands : public QObject {
  Q_OBJECT
 public:
  // How long typing must pause before it becomes one undo step.
  static constexpr int typingPauseMs = 800;

  WindowCommands(FormWindow& window, TForm1& form);
  ~WindowCommands() override;

  // The commands by their keys, for the tests and the menu-less window.
  QAction& action(const char* objectName) const;
  // The large view of the seal, made when first shown.
  SealViewer* viewer() const { return viewer_; }
  void showViewer();
  // "Проверка", made when first shown.
  CheckPanel* checks() const { return checks_; }
  void showChecks();
  // Records the typing that waits for its pause (the window test and undo use it).
  void settleTyping();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void addCommand(const char* objectName, const QList<QKeySequence>& keys,
                  const std::function<void()>& command);
  void clickButton(Button& button);
  void beforeChange(const Control* typed);
  void afterChange(const Control* typed);
  // Records the step of a settled change, rendering first when "Сразу" is on.
  void recordStep();
  void undoOrRedo(bool undo);
  void showState();
  bool askBeforeClosing();
  void setRenderAtOnce(bool on);
  // A finding's place marked in the large view and on the preview.
  void markPlace(std::optional<QPointF> canvasPoint);
  void placePreviewMark();

  FormWindow& window_;
  TForm1& form_;
  QTimer typingPause_;
  const Control* typing_ = nullptr;
  bool closeConfirmed_ = false;
  QCheckBox* renderAtOnce_ = nullptr;
  QToolButton* viewerButton_ = nullptr;
  QToolButton* checkButton_ = nullptr;
  QLabel* previewMark_ = nullptr;
  std::optional<QPointF> markedPlace_;
  QLabel* staleMark_ = nullptr;
  std::vector<std::pair<const TrackBar*, QLabel*>> sliderValues_;
  std::vector<QLabel*> centreTitles_;
  QPointer<SealViewer> viewer_;
  QPointer<CheckPanel> checks_;
};

// The user setting of "Сразу" (QSettings), off until the user turns it on.
bool renderAtOnceSetting();

}  // namespace velmo::qt
