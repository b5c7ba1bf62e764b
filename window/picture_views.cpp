// Views of the controls that show pictures: images, paint boxes, shapes, panels and speed
// buttons.
#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QToolButton>

#include "window/bound_view.h"
#include "window/convert.h"
#include "window/widgets.h"

namespace velmo::qt {
namespace {

// The image one to one, never scaled. Images that lie outside the window (the off-screen
// work surfaces) are not converted at all.
class ImageView : public BoundView<Image, BitmapWidget> {
 public:
  ImageView(Image& model, ViewHost& host, QWidget& parent)
      : BoundView(model, new BitmapWidget(&parent)) {
    view_.onMove = forwardTo(model.onMouseMove, host);
    view_.onRelease = forwardTo(model.onMouseUp, host);
  }

 protected:
  void syncContent() override {
    // geometry() is in the parent's coordinates, as is the parent's rect(), so the two compare
    // directly: an image 100 wide at left -200 ends before 0 and does not count. The test uses the
    // geometry of this moment, so the view must be placed before its content is synced. A partly
    // visible image is converted whole.
    const bool onScreen = view_.parentWidget()->rect().intersects(view_.geometry());
    view_.setImage(model_.visible && onScreen ? toQImage(model_.canvas.bitmap()) : QImage());
  }
};

// Only its font matters to the program; it shows nothing.
class PaintBoxView : public BoundView<PaintBox, QWidget> {
 public:
  PaintBoxView(PaintBox& model, QWidget& parent) : BoundView(model, new QWidget(&parent)) {}

 protected:
  void syncContent() override {}
};

class ShapeView : public BoundView<Shape, ShapeWidget> {
 public:
  ShapeView(Shape& model, QWidget& parent) : BoundView(model, new ShapeWidget(&parent)) {}

 protected:
  void syncContent() override {
    // Read afresh at each sync, so a colour that toQColor takes from the palette follows a change
    // of the desktop's colours.
    const QPalette system = QApplication::palette();
    view_.setLook(model_.circle, toQColor(model_.brushColor, system),
                  toQColor(model_.penColor, system));
  }
};

class PanelView : public BoundView<Panel, PanelWidget> {
 public:
  PanelView(Panel& model, ViewHost& host, QWidget& parent)
      : BoundView(model, new PanelWidget(&parent)) {
    view_.onRelease = forwardTo(model.onMouseUp, host);
  }

 protected:
  void syncContent() override {
    const QPalette system = QApplication::palette();
    view_.setLook(toQString(model_.caption), toQColor(model_.color, system),
                  toQColor(model_.font.color, system));
  }
};

// A glyph's lower-left pixel gives its transparent colour, as the toolkit's button glyphs have.
QPixmap glyphPixmap(const Bitmap& glyph) {
  // The glyph must have at least one pixel; syncContent() keeps empty ones away, for which the row
  // height - 1 would be -1. The 32-bit format gives each pixel an alpha and lets a row be walked
  // as QRgb values.
  QImage image = toQImage(glyph).convertToFormat(QImage::Format_ARGB32);
  // Row 0 is the top, so in a glyph 16 high this is pixel (0, 15). It is copied before the loop
  // because the loop clears that very pixel too.
  const QRgb transparent = image.pixel(0, image.height() - 1);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (line[x] == transparent) {
        // Zero has alpha 0, fully transparent. Only exact matches are cleared; a slightly
        // different shade stays opaque.
        line[x] = 0;
      }
    }
  }
  return QPixmap::fromImage(image);
}

class SpeedButtonView : public BoundView<SpeedButton, QToolButton> {
 public:
  SpeedButtonView(SpeedButton& model, ViewHost& host, QWidget& parent)
      : BoundView(model, new QToolButton(&parent)) {
    view_.setAutoRaise(false);
    // Reached with Tab; a click leaves the focus where it was.
    view_.setFocusPolicy(Qt::TabFocus);
    // The click leaves the model to the host's pressSpeedButton. A checkable button has already
    // toggled itself by then, and the next sync sets it to what the model's down says. Model and
    // host are captured by reference and must outlive the button.
    QObject::connect(&view_, &QToolButton::clicked, &view_,
                     [&model, &host] { host.run([&] { host.pressSpeedButton(model); }); });
  }

 protected:
  void syncContent() override {
    // The last glyph shown is kept for comparison, so a sync that changes only the caption or the
    // pressed state skips the pixel-by-pixel conversion.
    if (shownGlyph_ != model_.glyph) {
      shownGlyph_ = model_.glyph;
      const bool empty = shownGlyph_.width() == 0 || shownGlyph_.height() == 0;
      view_.setIcon(empty ? QIcon() : QIcon(glyphPixmap(shownGlyph_)));
      // The glyph's own size, so that Qt does not shrink a larger glyph to the style's default
      // icon size.
      view_.setIconSize(QSize(shownGlyph_.width(), shownGlyph_.height()));
    }
    showText(view_, toQString(model_.caption));
    view_.setToolButtonStyle(model_.caption.empty() ? Qt::ToolButtonIconOnly
                                                    : Qt::ToolButtonTextBesideIcon);
    // This must precede setChecked, which Qt ignores on a button that is not checkable. With group
    // 0 the button therefore never stays down, even if the model's down is set.
    view_.setCheckable(model_.groupIndex != 0);
    view_.setChecked(model_.down);
  }

 private:
  Bitmap shownGlyph_;
};

}  // namespace

// The view classes stay hidden in the unnamed namespace; callers get them from these makers as
// plain ControlView pointers and own the result.
std::unique_ptr<ControlView> makeImageView(Image& model, ViewHost& host, QWidget& parent) {
  return std::make_unique<ImageView>(model, host, parent);
}
std::unique_ptr<ControlView> makePaintBoxView(PaintBox& model, QWidget& parent) {
  return std::make_unique<PaintBoxView>(model, parent);
}
std::unique_ptr<ControlView> makeShapeView(Shape& model, QWidget& parent) {
  return std::make_unique<ShapeView>(model, parent);
}
std::unique_ptr<ControlView> makePanelView(Panel& model, ViewHost& host, QWidget& parent) {
  return std::make_unique<PanelView>(model, host, parent);
}
std::unique_ptr<ControlView> makeSpeedButtonView(SpeedButton& model, ViewHost& host,
                                                 QWidget& parent) {
  return std::make_unique<SpeedButtonView>(model, host, parent);
}

}  // namespace velmo::qt
