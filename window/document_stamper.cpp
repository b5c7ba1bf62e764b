/*
 * Shows a PDF page with the seal over it, lets the user place the seal, and hands that place to
 * the stamping code. StampPageView keeps the place in page millimetres and converts to pixels only
 * for drawing and mouse input, so zooming never moves the seal on the page. A drag or a turn
 * reports through placeChanged to the number boxes, while typed numbers go back through
 * setPlace(), which emits nothing, so the two cannot chase each other. Each zoom or page change
 * renders the page anew. A document must be open before pages are shown or saved.
 */
#include "window/document_stamper.h"

#include <poppler-qt6.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/main_window.h"
#include "app/seal_document.h"
#include "app/seal_saving.h"
#include "output/seal_vectors.h"
#include "platform/cp1251.h"
#include "platform/failure_message.h"
#include "window/convert.h"

namespace velmo::qt {

namespace {

constexpr double kMillimetresPerInch = 25.4;
// The handle sits this far beyond the seal's edge, along its up.
constexpr double kHandleGap = 14;
constexpr double kHandleRadius = 6;

double degrees(double radians) {
  return radians * 180 / std::numbers::pi;
}

// The seal's up as seen, turned `angle` degrees counter-clockwise, in view coordinates.
QPointF upAt(double angle) {
  // View y grows downward, so 0 degrees gives (0, -1), straight up, and 90 degrees gives (-1, 0),
  // to the left.
  const double radians = angle * std::numbers::pi / 180;
  return {-std::sin(radians), -std::cos(radians)};
}

}  // namespace

StampPageView::StampPageView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("stampPageView"));
  // Without tracking, move events arrive only while a button is held, which is all that dragging
  // needs.
  setMouseTracking(false);
  setFocusPolicy(Qt::WheelFocus);
}

// The rendering scale is kept apart from the zoom: the picture's pixels divided by it give the
// page's size in millimetres, whatever zoom the view has now.
void StampPageView::setPage(QImage page, double pixelsPerMillimetre) {
  page_ = std::move(page);
  pagePixelsPerMillimetre_ = pixelsPerMillimetre;
  fitSize();
  update();
}

void StampPageView::setSeal(QImage seal, double millimetres) {
  seal_ = std::move(seal);
  sealMillimetres_ = millimetres;
  update();
}

void StampPageView::setPlace(const StampPlace& place) {
  place_ = place;
  update();
}

// The old picture is merely stretched to the new size here; whoever changes the zoom has the page
// rendered again for a sharp one.
void StampPageView::setZoom(double pixelsPerMillimetre) {
  zoom_ = pixelsPerMillimetre;
  fitSize();
  update();
}

// Zero until a page is set, since an empty image has no width.
double StampPageView::pageWidth() const {
  return page_.width() / pagePixelsPerMillimetre_;
}

double StampPageView::pageHeight() const {
  return page_.height() / pagePixelsPerMillimetre_;
}

void StampPageView::fitSize() {
  setFixedSize(static_cast<int>(pageWidth() * zoom_) + 2 * margin,
               static_cast<int>(pageHeight() * zoom_) + 2 * margin);
}

QPointF StampPageView::viewPoint(double xMillimetres, double yMillimetres) const {
  return {margin + xMillimetres * zoom_, margin + yMillimetres * zoom_};
}

// The inverse of viewPoint(): the margin comes off before the division, because it is in pixels
// and does not grow with the zoom.
QPointF StampPageView::pagePoint(QPointF viewPoint) const {
  return (viewPoint - QPointF(margin, margin)) / zoom_;
}

QPointF StampPageView::handlePoint() const {
  // Only the seal's radius scales; the gap stays in pixels so the handle is equally easy to grab
  // at every zoom. A 40 mm seal at 4 pixels per millimetre puts it 80 + 14 = 94 pixels from the
  // centre.
  const double reach = sealMillimetres_ / 2 * zoom_ + kHandleGap;
  return viewPoint(place_.xMillimetres, place_.yMillimetres) + upAt(place_.angleDegrees) * reach;
}

void StampPageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
  const QRectF pageRect(viewPoint(0, 0), QSizeF(pageWidth() * zoom_, pageHeight() * zoom_));
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(pageRect, page_);
  if (seal_.isNull()) {
    return;
  }
  // The clip, the multiply mode and the turned axes hold for the seal alone. The handle is drawn
  // after the restore, so it keeps its own colours and stays visible over the margin when the seal
  // is near the page's edge.
  painter.save();
  painter.setClipRect(pageRect);
  // Multiplied, as the ink prints: white leaves the page as it is, the text under the ink
  // stays dark.
  painter.setCompositionMode(QPainter::CompositionMode_Multiply);
  painter.translate(viewPoint(place_.xMillimetres, place_.yMillimetres));
  // The painter turns clockwise for positive angles, while places count counter-clockwise.
  painter.rotate(-place_.angleDegrees);
  const double side = sealMillimetres_ * zoom_;
  painter.drawImage(QRectF(-side / 2, -side / 2, side, side), seal_);
  painter.restore();

  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0xE0, 0x40, 0x00), 1.5));
  const QPointF centre = viewPoint(place_.xMillimetres, place_.yMillimetres);
  const QPointF handle = handlePoint();
  painter.drawLine(centre + upAt(place_.angleDegrees) * (side / 2), handle);
  painter.setBrush(QColor(0xFF, 0xA0, 0x40));
  painter.drawEllipse(handle, kHandleRadius, kHandleRadius);
}

void StampPageView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  const QPointF at = event->position();
  const QPointF centre = viewPoint(place_.xMillimetres, place_.yMillimetres);
  // The handle answers within 9 pixels of its centre, which lies 14 beyond the seal's edge, so its
  // area and the seal's circle do not overlap. The corners of the seal's square picture do not
  // start a drag.
  if (QLineF(at, handlePoint()).length() <= kHandleRadius + 3) {
    drag_ = Drag::Turn;
  } else if (QLineF(at, centre).length() <= sealMillimetres_ / 2 * zoom_) {
    drag_ = Drag::Move;
    // Remembering where the seal was gripped keeps its centre from jumping to the pointer on the
    // first move.
    grab_ = pagePoint(at) - QPointF(place_.xMillimetres, place_.yMillimetres);
  }
}

void StampPageView::mouseMoveEvent(QMouseEvent* event) {
  StampPlace place = place_;
  if (drag_ == Drag::Move) {
    const QPointF centre = pagePoint(event->position()) - grab_;
    // It is the centre that must stay on the page; the seal itself may hang over the edge, where
    // painting clips it.
    place.xMillimetres = std::clamp(centre.x(), 0.0, pageWidth());
    place.yMillimetres = std::clamp(centre.y(), 0.0, pageHeight());
  } else if (drag_ == Drag::Turn) {
    const QPointF from = event->position() - viewPoint(place_.xMillimetres, place_.yMillimetres);
    // The pointer's direction from the centre, measured from straight up: above gives 0 and to the
    // left gives 90, matching upAt(). Rounded to tenths, the precision of the angle box.
    place.angleDegrees = std::round(degrees(std::atan2(-from.x(), -from.y())) * 10) / 10;
  } else {
    return;
  }
  moveTo(place);
}

void StampPageView::mouseReleaseEvent(QMouseEvent*) {
  drag_ = Drag::None;
}

void StampPageView::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  // One wheel notch is 120 units; smaller movements give no step. The horizontal delta is the
  // fallback because some platforms report the wheel sideways while a modifier is held.
  const int steps = (delta.y() != 0 ? delta.y() : delta.x()) / 120;
  if (event->modifiers() & Qt::ShiftModifier) {
    StampPlace place = place_;
    // One degree per notch, within the range of the angle box. Unlike a drag, which yields angles
    // from -180 to 180, the wheel can go on to a full turn either way.
    place.angleDegrees = std::clamp(place.angleDegrees + steps, -360.0, 360.0);
    moveTo(place);
  } else if (event->modifiers() & Qt::ControlModifier) {
    // Only asks: the view cannot render the page itself. A notch up from 4 pixels per millimetre
    // asks for 5.
    emit zoomAsked(std::clamp(zoom_ * std::pow(1.25, steps), 0.5, 20.0));
  } else {
    // Left to the scroll area around the view, which scrolls the page.
    event->ignore();
    return;
  }
  event->accept();
}

// The one way by which mouse input changes the place; an unchanged place causes neither a repaint
// nor a signal.
void StampPageView::moveTo(const StampPlace& place) {
  if (place == place_) {
    return;
  }
  place_ = place;
  update();
  emit placeChanged(place_);
}

namespace {

QDoubleSpinBox* numberBox(const char* name, double minimum, double maximum, const QString& suffix,
                          QWidget* parent) {
  auto* box = new QDoubleSpinBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setDecimals(1);
  box->setRange(minimum, maximum);
  box->setSuffix(suffix);
  // The value is reported when the typing is finished, not after each digit, so the seal does not
  // jump through half-typed numbers.
  box->setKeyboardTracking(false);
  return box;
}

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

// The zooms offered, as parts of the seal's true size on this screen.
constexpr double kZooms[] = {0.5, 0.75, 1, 1.5, 2, 3};

}  // namespace

// The ranges, the zoom entries and the initial choice are set before the signals are connected, so
// none of them calls a slot while the window is half built. The last line sets the starting zoom
// directly for the same reason.
DocumentStamper::DocumentStamper(TForm1& form, QWidget* parent)
    : QWidget(parent, Qt::Window), form_(form) {
  setObjectName(QStringLiteral("documentStamper"));
  setWindowTitle(QStringLiteral("Печать на документе"));
  view_ = new StampPageView(this);
  page_ = new QSpinBox(this);
  page_->setObjectName(QStringLiteral("stampPage"));
  page_->setRange(1, 1);
  pageCount_ = new QLabel(this);
  x_ = numberBox("stampX", 0, 5000, QStringLiteral(" мм"), this);
  y_ = numberBox("stampY", 0, 5000, QStringLiteral(" мм"), this);
  angle_ = numberBox("stampAngle", -360, 360, QStringLiteral("°"), this);
  angle_->setToolTip(QStringLiteral(
      "Поворот печати против часовой стрелки; тянуть за ручку или Shift и колесо мыши"));
  zoom_ = new QComboBox(this);
  zoom_->setObjectName(QStringLiteral("stampZoom"));
  for (double zoom : kZooms) {
    zoom_->addItem(QString::number(zoom * 100) + QStringLiteral(" %"), zoom);
  }
  // The entry of 100 %, which agrees with the zoom set at the end of the constructor.
  zoom_->setCurrentIndex(2);
  zoom_->setToolTip(QStringLiteral("100 % — истинный размер на экране; также Ctrl и колесо мыши"));
  allPages_ = new QCheckBox(QStringLiteral("на всех страницах"), this);
  allPages_->setObjectName(QStringLiteral("stampAllPages"));
  allPages_->setToolTip(QStringLiteral("Поставить печать на том же месте каждой страницы"));
  save_ = new QPushButton(QStringLiteral("Сохранить документ"), this);
  save_->setObjectName(QStringLiteral("saveStampedDocument"));

  auto* bar = new QHBoxLayout;
  bar->addWidget(caption(QStringLiteral("Страница"), page_, this));
  bar->addWidget(page_);
  bar->addWidget(pageCount_);
  bar->addWidget(allPages_);
  bar->addSpacing(12);
  bar->addWidget(caption(QStringLiteral("X"), x_, this));
  bar->addWidget(x_);
  bar->addWidget(caption(QStringLiteral("Y"), y_, this));
  bar->addWidget(y_);
  bar->addWidget(caption(QStringLiteral("Угол"), angle_, this));
  bar->addWidget(angle_);
  bar->addSpacing(12);
  bar->addWidget(caption(QStringLiteral("Масштаб"), zoom_, this));
  bar->addWidget(zoom_);
  bar->addStretch();
  bar->addWidget(save_);
  // A page at its true size is often taller than the screen.
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("stampPageScroll"));
  scroll_->setWidget(view_);
  scroll_->setBackgroundRole(QPalette::Dark);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(scroll_, 1);

  connect(view_, &StampPageView::placeChanged, this, &DocumentStamper::showPlace);
  connect(view_, &StampPageView::zoomAsked, this, [this](double zoom) {
    view_->setZoom(zoom);
    showPage();
  });
  for (QDoubleSpinBox* box : {x_, y_, angle_}) {
    connect(box, &QDoubleSpinBox::valueChanged, this, &DocumentStamper::placeTyped);
  }
  connect(page_, &QSpinBox::valueChanged, this, &DocumentStamper::showPage);
  connect(zoom_, &QComboBox::currentIndexChanged, this, [this] {
    // Pixels per inch over millimetres per inch: at 96 dpi, 100 % is about 3.78 pixels per
    // millimetre and 200 % about 7.56.
    view_->setZoom(zoom_->currentData().toDouble() * logicalDpiX() / kMillimetresPerInch);
    showPage();
  });
  connect(save_, &QPushButton::clicked, this, &DocumentStamper::saveDocument);
  view_->setZoom(logicalDpiX() / kMillimetresPerInch);
}

// Defined here because destroying document_ needs the complete Poppler::Document, which the header
// only declares.
DocumentStamper::~DocumentStamper() = default;

int DocumentStamper::pageNumber() const {
  return page_->value();
}

// The new document stays in a local variable until it is unlocked and known to have pages.
// Cancelling or failing therefore leaves the document opened earlier, its password and its place
// untouched.
bool DocumentStamper::openDocument(const QString& fileName) {
  std::unique_ptr<Poppler::Document> document = Poppler::Document::load(fileName);
  std::optional<std::string> password;
  // An encrypted document opens with its password, asked again until it fits or is cancelled.
  QString asking = QStringLiteral("Документ «") + QFileInfo(fileName).fileName() +
                   QStringLiteral("» зашифрован. Его пароль:");
  while (document && document->isLocked()) {
    bool given = false;
    const QString typed = QInputDialog::getText(this, QStringLiteral("Пароль документа"), asking,
                                                QLineEdit::Password, QString(), &given);
    if (!given) {
      return false;
    }
    // The typed text is tried as both the owner's and the user's password, so either one opens the
    // document. If loading now yields nothing, the loop ends and the check below reports it.
    document = Poppler::Document::load(fileName, typed.toUtf8(), typed.toUtf8());
    password = typed.toStdString();
    asking = QStringLiteral("Пароль не подходит. Пароль документа «") +
             QFileInfo(fileName).fileName() + QStringLiteral("»:");
  }
  if (!document || document->numPages() < 1) {
    const std::string why = cp1251(!document ? u8"Файл не читается как документ PDF."
                                             : u8"В документе нет ни одной страницы.");
    form_.dialogs().showMessage(
        failureMessage(kStampFailed, shownFileName(fileName.toStdString()), why));
    return false;
  }
  password_ = password;
  document->setRenderHint(Poppler::Document::Antialiasing);
  document->setRenderHint(Poppler::Document::TextAntialiasing);
  document_ = std::move(document);
  fileName_ = fileName;
  setWindowTitle(QStringLiteral("Печать на документе — ") + QFileInfo(fileName).fileName());
  // document_ is already replaced at this point, because changing the range or the value can call
  // showPage() at once. When the box already stood at 1 no signal comes, hence the explicit call
  // below.
  page_->setRange(1, document_->numPages());
  page_->setValue(1);
  pageCount_->setText(QStringLiteral("из ") + QString::number(document_->numPages()));
  refreshSeal();
  showPage();
  // The seal starts in the page's lower right quarter, where seals usually go.
  const StampPlace start{std::round(view_->pageWidth() * 0.7),
                         std::round(view_->pageHeight() * 0.8), 0};
  view_->setPlace(start);
  showPlace(start);
  // As much of the page as the screen holds, the seal in sight.
  if (!isVisible()) {
    const QSize wanted = view_->size() + QSize(40, 80);
    const QRect room = screen()->availableGeometry();
    resize(std::min(wanted.width(), room.width() * 9 / 10),
           std::min(wanted.height(), room.height() * 9 / 10));
  }
  // Once the window is laid out.
  QTimer::singleShot(0, this, [this, start] {
    const QPointF centre = view_->viewPoint(start.xMillimetres, start.yMillimetres);
    scroll_->ensureVisible(static_cast<int>(centre.x()), static_cast<int>(centre.y()), 150, 150);
  });
  return true;
}

void DocumentStamper::refreshSeal() {
  // The working canvas in the sliders' ink, as the seal's PDF is written.
  QImage seal = toQImage(form_.Image5.canvas.bitmap());
  const QColor ink = toQColor(sliderInk(form_), palette());
  for (int y = 0; y < seal.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(seal.scanLine(y));
    for (int x = 0; x < seal.width(); ++x) {
      // Every pixel that is not pure white takes the full ink colour, whatever its shade; the
      // alpha byte is left out of the comparison. White must stay white, since it is what
      // multiplying leaves invisible on the page.
      if ((row[x] & 0xFFFFFFu) != 0xFFFFFFu) {
        row[x] = ink.rgb();
      }
    }
  }
  view_->setSeal(std::move(seal), kSealSizeMillimetres);
}

void DocumentStamper::showPage() {
  if (!document_) {
    return;
  }
  // Poppler counts pages from 0, the box from 1.
  const std::unique_ptr<Poppler::Page> page(document_->page(page_->value() - 1));
  if (!page) {
    return;
  }
  // Rendering at the zoom's own resolution gives one picture pixel per screen pixel: 4 pixels per
  // millimetre are 101.6 dpi.
  const double dpi = view_->zoom() * kMillimetresPerInch;
  view_->setPage(page->renderToImage(dpi, dpi), view_->zoom());
  // On a smaller page a lower maximum may cut the value in a box. That box then signals
  // placeTyped(), which brings the seal's centre back onto the page.
  x_->setMaximum(view_->pageWidth());
  y_->setMaximum(view_->pageHeight());
}

void DocumentStamper::showPlace(const StampPlace& place) {
  // Without the blockers, setting X would call placeTyped() while Y and the angle still held their
  // old values, and the seal would be put back there.
  const QSignalBlocker blockX(x_), blockY(y_), blockAngle(angle_);
  x_->setValue(place.xMillimetres);
  y_->setValue(place.yMillimetres);
  angle_->setValue(place.angleDegrees);
}

void DocumentStamper::placeTyped() {
  // All three boxes are read together, whichever changed, so the place takes on their precision of
  // one decimal.
  view_->setPlace({x_->value(), y_->value(), angle_->value()});
}

void DocumentStamper::saveDocument() {
  if (!document_) {
    return;
  }
  const std::optional<std::string> output = form_.dialogs().chooseFileToSave(
      cp1251(u8"Сохранить документ с печатью"), "PDF|*.pdf", "pdf");
  if (!output || output->empty()) {
    return;
  }
  StampRequest request;
  request.place = view_->place();
  // The page number goes out as the box shows it, counted from 1; for all pages the number is 0.
  request.pages = allPages_->isChecked() ? StampPages{StampPages::Kind::All, 0}
                                         : StampPages{StampPages::Kind::Number, page_->value()};
  request.password = password_;
  StampFailure failure = stampWithSeal(form_, fileName_.toStdString(), *output, request);
  // Signed documents are refused at first. Only an explicit Yes, with No as the default button,
  // repeats the same request with permission to break the signatures.
  if (failure.refusal == StampRefusal::Signed &&
      QMessageBox::question(
          this, QStringLiteral("Документ подписан"),
          toQString(failure.reason) +
              QStringLiteral("\n\nПоставить печать всё равно? Подписи станут недействительными."),
          QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes) {
    request.breakSignatures = true;
    failure = stampWithSeal(form_, fileName_.toStdString(), *output, request);
  }
  // A refusal still marked as signed means the user has just answered No, so no further message
  // follows. Other failures, from the first or the second attempt, are shown with their reason.
  if (failure.refusal != StampRefusal::None && failure.refusal != StampRefusal::Signed) {
    form_.dialogs().showMessage(failure.reason);
  }
}

}  // namespace velmo::qt
