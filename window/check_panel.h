#pragma once

#include <QPointF>
#include <QWidget>
#include <optional>
#include <vector>

#include "app/main_window.h"
#include "check/finding.h"
#include "paint/bitmap.h"

class QComboBox;
class QLabel;
class QListWidget;

// "Проверка": the seal checked against a chosen rule set, its findings listed; choosing one
// tells where it lies on the working canvas, so that the views can mark it.
namespace velmo::qt {

class CheckPanel final : public QWidget {
  Q_OBJECT
 public:
  CheckPanel(TForm1& form, QWidget* parent);

  // Checks the form's seal against the chosen rules and lists what was found.
  void runChecks();
  // Checks again when the seal is no longer the one last checked (a new "Создать!", an effect,
  // an undo step), so that an open panel follows the seal.
  void followSeal();
  const std::vector<Finding>& findings() const { return findings_; }

  // A finding's place on the working canvas (768 pixels square, y downward).
  static QPointF canvasPoint(const Finding& finding);

 signals:
  // The chosen finding's place on the working canvas, or nothing when none is chosen.
  void placeChosen(std::optional<QPointF> canvasPoint);

 private:
  TForm1& form_;
  QComboBox* rules_;
  QListWidget* list_;
  QLabel* summary_;
  std::vector<Finding> findings_;
  // The working canvas as last checked: a seal that draws the same pixels checks the same.
  Bitmap checkedSeal_;
};

}  // namespace velmo::qt
