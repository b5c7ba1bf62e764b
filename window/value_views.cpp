// Views of the controls that hold a number: spin edits, up-down buttons, track bars, scroll
// bars and progress gauges.
#include <QElapsedTimer>
#include <QProgressBar>
#include <QScrollBar>
#include <QSlider>
#include <algorithm>
#include <cstdlib>

#include "window/bound_view.h"
#include "window/convert.h"
#include "window/widgets.h"

namespace velmo::qt {
namespace {

// The spin edit's text is the model's own, integer or not; the arrows step the model's value.
class SpinEditView : public BoundView<SpinEdit, TextSpinBox> {
 public:
  SpinEditView(SpinEdit& model, ViewHost& host, QWidget& parent)
      : BoundView(model, new TextSpinBox(&parent)) {
    view_.onStep = [&model, &host](int steps) {
      host.run([&] {
        for (int step = 0; step < std::abs(steps); ++step) {
          steps > 0 ? model.stepUp() : model.stepDown();
        }
      });
    };
    QObject::connect(view_.editor(), &QLineEdit::textEdited, &view_,
                     [&model, &host](const QString& text) {
                       host.runTyped(model, [&] { model.setText(toBytes(text)); });
                     });
  }

 protected:
  void syncContent() override {
    QLineEdit& editor = *view_.editor();
    editor.setReadOnly(!model_.editorEnabled);
    showBoxColors(view_, model_);
    showText(editor, toQString(model_.text));
  }
};

class UpDownView : public BoundView<UpDown, UpDownWidget> {
 public:
  UpDownView(UpDown& model, ViewHost& host, QWidget& parent)
      : BoundView(model, new UpDownWidget(&parent)) {
    view_.onClick = [&model, &host](UpDownButton button) {
      host.run([&] { model.click(button); });
    };
  }

 protected:
  // The position shows only through the texts the handlers write elsewhere.
  void syncContent() override {}
};

class TrackBarView : public BoundView<TrackBar, QSlider> {
 public:
  TrackBarView(TrackBar& model, ViewHost& host, QWidget& parent)
      : BoundView(model, new QSlider(&parent)) {
    QObject::connect(&view_, &QSlider::valueChanged, &view_, [&model, &host](int position) {
      host.run([&] { model.setPosition(position); });
    });
  }

 protected:
  void syncContent() override {
    view_.setOrientation(model_.vertical ? Qt::Vertical : Qt::Horizontal);
    // A vertical track bar has its minimum at the bottom, as a level does.
    view_.setInvertedAppearance(false);
    view_.setRange(model_.minValue, model_.maxValue);
    view_.setValue(model_.position);
  }
};

class ScrollBarView : public BoundView<ScrollBar, QScrollBar> {
 public:
  ScrollBarView(ScrollBar& model, ViewHost& host, QWidget& parent)
      : BoundView(model, new QScrollBar(&parent)) {
    // Qt's scroll bars take no focus; these pan the preview from the keyboard too.
    view_.setFocusPolicy(Qt::TabFocus);
    QObject::connect(&view_, &QScrollBar::valueChanged, &view_, [&model, &host](int position) {
      host.run([&] { model.setPosition(position); });
    });
  }

 protected:
  void syncContent() override {
    view_.setOrientation(model_.vertical ? Qt::Vertical : Qt::Horizontal);
    view_.setRange(model_.minValue, model_.maxValue);
    view_.setSingleStep(model_.smallChange);
    view_.setPageStep(model_.largeChange);
    view_.setValue(model_.position);
  }
};

// Long work runs inside one handler, so the gauge paints itself at once on every change the
// model reports instead of waiting for the event loop.
class GaugeView : public BoundView<Gauge, QProgressBar> {
 public:
  GaugeView(Gauge& model, QWidget& parent) : BoundView(model, new QProgressBar(&parent)) {
    view_.setAlignment(Qt::AlignCenter);
    view_.setFormat(QStringLiteral("%p%"));
    model.onProgress = [this](const Gauge&) { showProgress(); };
  }
  ~GaugeView() override { model_.onProgress = nullptr; }

  static constexpr int minimumStepMs = 40;

 protected:
  void syncContent() override {
    // An empty range shows 0 %, not Qt's busy indicator.
    const bool empty = model_.maxValue <= model_.minValue;
    const int minimum = empty ? 0 : model_.minValue;
    const int maximum = empty ? 1 : model_.maxValue;
    if (view_.minimum() != minimum || view_.maximum() != maximum) {
      view_.setRange(minimum, maximum);
    }
    // QProgressBar repaints at once when the shown percentage changes.
    view_.setValue(empty ? 0 : std::clamp(model_.progress, minimum, maximum));
  }

 private:
  void showProgress() {
    const bool wasVisible = view_.isVisible();
    // Each shown step repaints at once. Small steps in quick succession (a render pass
    // reports hundreds) are shown a few dozen times a second, all the eye follows; painting
    // every one would cost the work they report on many times over.
    const int range = std::max(1, model_.maxValue - model_.minValue);
    const int advance = model_.progress - shownProgress_;
    if (wasVisible == model_.visible && shown_.isValid() && shown_.elapsed() < minimumStepMs &&
        advance >= 0 && advance * 5 < range) {
      return;
    }
    shown_.start();
    shownProgress_ = model_.progress;
    sync();
    if (view_.isVisible() == wasVisible) {
      return;
    }
    if (wasVisible) {
      view_.parentWidget()->repaint(view_.geometry());
    } else {
      view_.repaint();
    }
  }

  QElapsedTimer shown_;
  int shownProgress_ = 0;
};

}  // namespace

std::unique_ptr<ControlView> makeSpinEditView(SpinEdit& model, ViewHost& host, QWidget& parent) {
  return std::make_unique<SpinEditView>(model, host, parent);
}
std::unique_ptr<ControlView> makeUpDownView(UpDown& model, ViewHost& host, QWidget& parent) {
  return std::make_unique<UpDownView>(model, host, parent);
}
std::unique_ptr<ControlView> makeTrackBarView(TrackBar& model, ViewHost& host, QWidget& parent) {
  return std::make_unique<TrackBarView>(model, host, parent);
}
std::unique_ptr<ControlView> makeScrollBarView(ScrollBar& model, ViewHost& host, QWidget& parent) {
  return std::make_unique<ScrollBarView>(model, host, parent);
}
std::unique_ptr<ControlView> makeGaugeView(Gauge& model, QWidget& parent) {
  return std::make_unique<GaugeView>(model, parent);
}

}  // namespace velmo::qt
