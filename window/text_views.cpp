// Views of the controls that show text: labels, edit boxes, combo boxes, check boxes, buttons.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

#include "window/bound_view.h"
#include "window/convert.h"

namespace velmo::qt {
namespace {

// A caption's colour; on the window's black it is made legible.
void showOwnColor(QWidget& widget, const Control& control) {
  if (control.parent != nullptr || control.font.color == clNone) {
    setColor(widget, QPalette::WindowText, control.font.color);
    return;
  }
  const QColor wanted = legibleOnBlack(toQColor(control.font.color, QApplication::palette()));
  if (widget.palette().color(QPalette::WindowText) != wanted) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, wanted);
    widget.setPalette(palette);
  }
}

// Labels and check boxes are see-through: the window's black shows behind their text.
class LabelView : public BoundView<Label, QLabel> {
 public:
  LabelView(Label& model, QWidget& parent) : BoundView(model, new QLabel(&parent)) {
    view_.setTextFormat(Qt::PlainText);
    view_.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

 protected:
  void syncContent() override {
    showOwnColor(view_, model_);
    showText(view_, toQString(model_.caption));
  }
};

class EditView : public BoundView<Edit, QLineEdit> {
 public:
  EditView(Edit& model, ViewHost& host, QWidget& parent)
      : BoundView(model, new QLineEdit(&parent)) {
    QObject::connect(
        &view_, &QLineEdit::textEdited, &view_, [this, &model, &host](const QString& text) {
          typedCursor_ = view_.cursorPosition();
          host.runTyped(model, [&] { model.setText(fromShownText(text, model.font.name)); });
          typedCursor_ = -1;
        });
  }

 protected:
  void syncContent() override {
    view_.setReadOnly(model_.readOnly);
    // One Windows-1251 byte per character.
    view_.setMaxLength(static_cast<int>(std::min<std::size_t>(model_.maxLength, 32767)));
    showBoxColors(view_, model_);
    // A text the program set (typing already matches the model) shows from its start, as a
    // freshly filled box does, rather than from where Qt leaves the cursor: its end.
    const QString shown = toShownText(model_.text, model_.font.name);
    if (view_.text() != shown) {
      const QString typed = view_.text();
      view_.setText(shown);
      if (typedCursor_ >= 0) {
        // Typing that the box cannot hold (a character outside Windows-1251) was replaced:
        // the caret stays where the typing left it, and the hint says what happened.
        view_.setCursorPosition(std::min(typedCursor_, static_cast<int>(shown.size())));
        QToolTip::showText(view_.mapToGlobal(QPoint(0, view_.height())),
                           replacementHint(typed, shown), &view_);
      } else {
        view_.setCursorPosition(0);
      }
    }
  }

 private:
  // Names the characters the box replaced.
  static QString replacementHint(const QString& typed, const QString& shown) {
    QString replaced;
    for (qsizetype i = 0; i < typed.size() && i < shown.size(); ++i) {
      if (typed[i] != shown[i] && !replaced.contains(typed[i])) {
        replaced += typed[i];
      }
    }
    return QStringLiteral("Знак «%1» не входит в кодировку Windows-1251 и заменён на «%2»")
        .arg(replaced.isEmpty() ? typed : replaced, QStringLiteral("?"));
  }

  int typedCursor_ = -1;
};

// Qt activates the entry that a typed text matches when the text is confirmed (Enter, or Tab
// leaving the box), as if it had been picked from the list. For the model only a pick from
// the list selects: this filter tells which activations come from confirming typed text. It
// watches the box and its line editor and, for the events that confirm, delivers the event
// itself while `confirmingTyped` is set.
class TypedTextConfirmation : public QObject {
 public:
  explicit TypedTextConfirmation(QComboBox& box) : QObject(&box) {
    box.installEventFilter(this);
    box.lineEdit()->installEventFilter(this);
  }

  bool confirmingTyped() const { return confirming_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (confirming_ || !confirms(*event)) {
      return false;
    }
    confirming_ = true;
    QCoreApplication::sendEvent(watched, event);
    confirming_ = false;
    return true;
  }

 private:
  static bool confirms(const QEvent& event) {
    if (event.type() == QEvent::FocusOut) {
      return true;
    }
    if (event.type() != QEvent::KeyPress) {
      return false;
    }
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
           key == Qt::Key_Backtab;
  }

  bool confirming_ = false;
};

class ComboBoxView : public BoundView<ComboBox, QComboBox> {
 public:
  ComboBoxView(ComboBox& model, ViewHost& host, QWidget& parent)
      : BoundView(model, new QComboBox(&parent)) {
    view_.setEditable(true);
    view_.setInsertPolicy(QComboBox::NoInsert);
    // Completion would rewrite the typed text behind the model's back.
    view_.setCompleter(nullptr);
    const auto* confirmation = new TypedTextConfirmation(view_);
    QObject::connect(&view_, &QComboBox::activated, &view_,
                     [&model, &host, confirmation](int index) {
                       // A confirmed typed text stays typed: the model has it already.
                       if (!confirmation->confirmingTyped()) {
                         host.run([&] { model.select(index); });
                       }
                     });
    QObject::connect(view_.lineEdit(), &QLineEdit::textEdited, &view_,
                     [&model, &host](const QString& text) {
                       host.runTyped(model, [&] { model.type(toBytes(text)); });
                     });
  }

 protected:
  void syncContent() override {
    if (shownItems_ != model_.items) {
      QStringList items;
      items.reserve(static_cast<qsizetype>(model_.items.size()));
      for (const std::string& item : model_.items) {
        items.append(toQString(item));
      }
      view_.clear();
      view_.addItems(items);
      shownItems_ = model_.items;
      // The open list is as wide as its longest family name, however narrow the box.
      const QFontMetrics metrics(view_.view()->font());
      int widest = 0;
      for (const QString& item : items) {
        widest = std::max(widest, metrics.horizontalAdvance(item));
      }
      view_.view()->setMinimumWidth(widest + 2 * metrics.averageCharWidth() +
                                    view_.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
    showBoxColors(view_, model_);
    // One Windows-1251 byte per character.
    view_.lineEdit()->setMaxLength(
        static_cast<int>(std::min<std::size_t>(model_.maxLength, 32767)));
    showComboText(view_, model_.itemIndex, toQString(model_.text));
  }

 private:
  std::vector<std::string> shownItems_;
};

class CheckBoxView : public BoundView<CheckBox, QCheckBox> {
 public:
  CheckBoxView(CheckBox& model, ViewHost& host, QWidget& parent)
      : BoundView(model, new QCheckBox(&parent)) {
    QObject::connect(&view_, &QCheckBox::clicked, &view_, [&model, &host](bool checked) {
      host.run([&] { model.setChecked(checked); });
    });
  }

 protected:
  void syncContent() override {
    showOwnColor(view_, model_);
    showText(view_, toQString(model_.caption));
    view_.setChecked(model_.checked);
  }
};

// Buttons keep the style's own colours, as the toolkit's push buttons do.
class ButtonView : public BoundView<Button, QPushButton> {
 public:
  ButtonView(Button& model, ViewHost& host, QWidget& parent)
      : BoundView(model, new QPushButton(&parent)) {
    view_.setAutoDefault(false);
    QObject::connect(&view_, &QPushButton::clicked, &view_,
                     [&model, &host] { host.run([&] { model.click(); }); });
  }

 protected:
  void syncContent() override { showText(view_, toQString(model_.caption)); }
};

}  // namespace

std::unique_ptr<ControlView> makeLabelView(Label& model, QWidget& parent) {
  return std::make_unique<LabelView>(model, parent);
}
std::unique_ptr<ControlView> makeEditView(Edit& model, ViewHost& host, QWidget& parent) {
  return std::make_unique<EditView>(model, host, parent);
}
std::unique_ptr<ControlView> makeComboBoxView(ComboBox& model, ViewHost& host, QWidget& parent) {
  return std::make_unique<ComboBoxView>(model, host, parent);
}
std::unique_ptr<ControlView> makeCheckBoxView(CheckBox& model, ViewHost& host, QWidget& parent) {
  return std::make_unique<CheckBoxView>(model, host, parent);
}
std::unique_ptr<ControlView> makeButtonView(Button& model, ViewHost& host, QWidget& parent) {
  return std::make_unique<ButtonView>(model, host, parent);
}

}  // namespace velmo::qt
