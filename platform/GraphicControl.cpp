// The graphic-control base: Paint() draws the on-screen picture (pixels of the control's
// size at ratio 1, a list of shapes at any other ratio); paintEvent shows that picture,
// painting it first when a repaint is pending.
#include "platform/GraphicControl.h"

#include "platform/Controls.h"
#include "platform/PixelPool.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <new>
#include <utility>

namespace {

TShiftState ShiftOf(const QMouseEvent* event) {
  TShiftState shift = 0;
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  const Qt::MouseButtons buttons = event->buttons();
  if (buttons & Qt::LeftButton) shift |= ssLeft;
  if (buttons & Qt::RightButton) shift |= ssRight;
  if (buttons & Qt::MiddleButton) shift |= ssMiddle;
  return shift;
}

TShiftState ShiftOf(const QKeyEvent* event) {
  TShiftState shift = 0;
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  return shift;
}

// False for buttons the control does not know (back, forward, ...).
bool ButtonOf(Qt::MouseButton qtButton, TMouseButton& button) {
  switch (qtButton) {
    case Qt::LeftButton:
      button = mbLeft;
      return true;
    case Qt::RightButton:
      button = mbRight;
      return true;
    case Qt::MiddleButton:
      button = mbMiddle;
      return true;
    default:
      return false;
  }
}

}  // namespace

TGraphicControl::TGraphicControl(QWidget* parent) : QWidget(parent), canvas_(std::make_unique<TCanvas>(&screen_)) {
  // The control paints every pixel of its bounds: Qt need not clear the area first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Mouse moves are reported with and without a button held.
  setMouseTracking(true);
  Canvas->SetOnChanged([this] { ScreenChanged(); });
}

TGraphicControl::~TGraphicControl() = default;

void TGraphicControl::SetWidth(int width) { resize(width, height()); }

void TGraphicControl::SetHeight(int height) { resize(width(), height); }

void TGraphicControl::Invalidate() {
  repaintPending_ = true;
  update();
}

void TGraphicControl::PaintNow() {
  RunPaint();
  update();
}

void TGraphicControl::RunPaint() {
  // A hidden widget gets no resize event, so the picture follows the size here, and the
  // ratio of the screen the window is on now.
  const qreal ratio = devicePixelRatioF();
  if (pictureSize_ != size() || pictureRatio_ != ratio || (ratio == 1 && screen_.isNull() != size().isEmpty())) {
    QImage picture;
    if (ratio == 1) {
      // From the bitmaps' pool, like the pictures a paint hands over: memory of the
      // control's size that goes back to the system once no size in use needs it.
      // Without memory the picture stays empty and the control shows nothing.
      if (width() > 0 && height() > 0) {
        try {
          picture = TPixelPool::NewImage(width(), height());
        } catch (const std::bad_alloc&) {
        }
      }
      picture.fill(0xFF000000u);
      shapes_.reset();
    } else {
      // A fresh list is a black picture; no pixels are kept at this ratio.
      shapes_ = std::make_shared<TShapeList>(width(), height());
    }
    screen_ = std::move(picture);
    shown_ = QImage();
    shownStale_ = true;
    pictureSize_ = size();
    pictureRatio_ = ratio;
    AttachPicture();
  }
  // Shapes: Paint() draws on a fresh list. The picture of before stays under what it
  // leaves uncovered, as the pixels at ratio 1 stay under a paint.
  std::shared_ptr<TShapeList> before;
  if (shapes_ && !shapes_->Items().empty()) {
    before = std::exchange(shapes_, std::make_shared<TShapeList>(width(), height()));
    AttachPicture();
  }
  // Cleared first: an Invalidate() from inside Paint() asks for one more paint.
  repaintPending_ = false;
  inPaint_ = true;
  Guarded([this] { Paint(); });
  inPaint_ = false;
  if (before && !shapes_->Covered()) {
    // Kept as its pixels, so that a series of paints that never cover the control holds
    // one picture under the last paint's shapes, not the shapes of every paint.
    auto picture = std::make_shared<TShapeList>(width(), height());
    picture->Add(Shapes::TPixels{before->Render(pictureRatio_), QRectF(0, 0, width(), height())});
    for (const Shapes::TShape& shape : shapes_->Items()) picture->Add(shape);
    shapes_ = std::move(picture);
    AttachPicture();
  }
  shownStale_ = true;
}

void TGraphicControl::AttachPicture() {
  Canvas->SetImage(&screen_);
  if (pictureRatio_ == 1) Canvas->DrawPixels();
  else Canvas->KeepShapes(shapes_, pictureRatio_);
}

void TGraphicControl::PaintAside() {
  const bool wasInPaint = inPaint_;
  inPaint_ = true;  // what is drawn now does not change the screen
  Guarded([this] { Paint(); });
  AttachPicture();
  inPaint_ = wasInPaint;
}

void TGraphicControl::Render(QPainter& painter) {
  Canvas->DrawShapesOn(&painter, width(), height());
  PaintAside();
}

QImage TGraphicControl::RenderPixels() {
  QImage picture;
  if (width() > 0 && height() > 0) picture = QImage(width(), height(), QImage::Format_RGB32);
  picture.fill(0xFF000000u);
  Canvas->DrawPixels();
  Canvas->SetImage(&picture);
  PaintAside();
  return picture;
}

const QImage& TGraphicControl::ScreenImage() const {
  if (pictureRatio_ == 1 || !shapes_) return screen_;
  if (shownStale_) {
    // What paintEvent plays onto the device, played onto an image of its pixels.
    shown_ = shapes_->Render(pictureRatio_);
    shownStale_ = false;
  }
  return shown_;
}

void TGraphicControl::ScreenChanged() {
  // Any change of the shapes (in Paint() or not) makes the picture made of them stale.
  shownStale_ = true;
  // Drawing outside Paint() (a call-out on a mouse press): show the picture as it is.
  if (!inPaint_) update();
}

void TGraphicControl::Paint() {
  Canvas->Brush->Color = clBtnFace;
  Canvas->Brush->Style = bsSolid;
  Canvas->FillRect(ClientRect());
}

void TGraphicControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (onMouseDown_) onMouseDown_(this, button, shift, x, y);
}

void TGraphicControl::MouseMove(TShiftState shift, int x, int y) {
  if (onMouseMove_) onMouseMove_(this, shift, x, y);
}

void TGraphicControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (onMouseUp_) onMouseUp_(this, button, shift, x, y);
}

bool TGraphicControl::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      // Shown (again): the picture may be stale. The window it is on now may be new.
      if (QWindow* window = this->window()->windowHandle())
        connect(window, &QWindow::screenChanged, this, &TGraphicControl::Invalidate, Qt::UniqueConnection);
      Invalidate();
      break;
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::StyleChange:
      Invalidate();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void TGraphicControl::paintEvent(QPaintEvent* event) {
  // The picture is kept between paints: Paint() runs only when asked for (see
  // event()); any other paint event shows the picture as it stands, with whatever was
  // drawn on it outside Paint().
  if (repaintPending_ || pictureSize_ != size() || pictureRatio_ != devicePixelRatioF()) RunPaint();
  QPainter painter(this);
  const QRect area = event->rect();
  if (pictureRatio_ == 1) {
    painter.drawImage(area.topLeft(), screen_, area);
    return;
  }
  // The shapes played onto the device at its resolution, the painter clipped to the area
  // asked for (Qt's clip of the paint event). Under shapes that leave pixels of the list
  // uncovered lies the black of a fresh picture.
  if (!shapes_->Covered()) painter.fillRect(area, Qt::black);
  shapes_->Play(painter);
}

void TGraphicControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Invalidate();
}

void TGraphicControl::mousePressEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!ButtonOf(event->button(), button)) return QWidget::mousePressEvent(event);
  const QPoint at = event->position().toPoint();
  Guarded([&] { MouseDown(button, ShiftOf(event), at.x(), at.y()); });
}

// A second press in quick succession is a press with ssDouble.
void TGraphicControl::mouseDoubleClickEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!ButtonOf(event->button(), button)) return QWidget::mouseDoubleClickEvent(event);
  const QPoint at = event->position().toPoint();
  Guarded([&] { MouseDown(button, ShiftOf(event) | ssDouble, at.x(), at.y()); });
}

void TGraphicControl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Guarded([&] { MouseMove(ShiftOf(event), at.x(), at.y()); });
}

void TGraphicControl::mouseReleaseEvent(QMouseEvent* event) {
  TMouseButton button;
  if (!ButtonOf(event->button(), button)) return QWidget::mouseReleaseEvent(event);
  const QPoint at = event->position().toPoint();
  Guarded([&] { MouseUp(button, ShiftOf(event), at.x(), at.y()); });
}

void TGraphicControl::KeyDown(int&, TShiftState) {}

void TGraphicControl::KeyUp(int&, TShiftState) {}

void TGraphicControl::DoEnter() {}

void TGraphicControl::DoExit() {}

void TGraphicControl::keyPressEvent(QKeyEvent* event) {
  int key = event->key();
  Guarded([&] { KeyDown(key, ShiftOf(event)); });
  if (key != 0) return QWidget::keyPressEvent(event);
  event->accept();
}

void TGraphicControl::keyReleaseEvent(QKeyEvent* event) {
  // A held key repeats as release-press pairs: only its last release is the user's.
  if (event->isAutoRepeat()) return event->accept();
  int key = event->key();
  Guarded([&] { KeyUp(key, ShiftOf(event)); });
  if (key != 0) return QWidget::keyReleaseEvent(event);
  event->accept();
}

void TGraphicControl::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  Guarded([this] { DoEnter(); });
}

void TGraphicControl::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  Guarded([this] { DoExit(); });
}
