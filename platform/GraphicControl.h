/// @file
/// The graphic-control base: an opaque widget that draws itself through its own Canvas.
///
/// The on-screen picture is kept by the control. Paint() draws it through Canvas; the
/// widget then shows it. Drawing on Canvas outside Paint() (a
/// call-out on a mouse press, say) reaches the screen too, without a call of Paint(),
/// and stays until the next Paint().
///
/// Paint() runs after Invalidate(), on a resize, and whenever the platform repaints for a
/// reason of its own: the control shown again after being hidden (also a window restored
/// from minimised), a change of the application's or the widget's palette, of the style,
/// or of the screen the window is on. A repaint that only restores pixels the control
/// already showed (an expose after being covered, a grab) shows the picture as it
/// stands, with whatever was drawn on it outside Paint().
///
/// At a device pixel ratio of 1 the picture is an image of the control's size and the
/// canvas draws it with its own rasteriser. At any other ratio (the window's screen's,
/// read at every Paint(), so a window moved to a screen of another ratio paints at the new
/// one) the picture is the list of shapes the canvas draws (Canvas.h, KeepShapes), and the
/// widget plays it straight onto its device at that resolution whenever it shows it: no
/// device-sized image lies between the shapes and the screen. Coordinates, sizes and the
/// mouse stay in logical pixels.
#pragma once

#include "platform/Canvas.h"
#include "platform/Types.h"

#include <QImage>
#include <QWidget>

class QPainter;

#include <memory>

/// An opaque widget that draws itself through its own Canvas (see the top of this file).
class TGraphicControl : public QWidget {
  Q_OBJECT

  // Declared first: the picture outlives the canvas that draws on it. At ratio 1 the
  // picture is screen_; at any other ratio it is shapes_ (screen_ stays empty).
  QImage screen_;
  std::shared_ptr<TShapeList> shapes_;
  std::unique_ptr<TCanvas> canvas_;

 public:
  /// A control with no picture yet; the first Paint() runs from the event loop.
  explicit TGraphicControl(QWidget* parent = nullptr);
  ~TGraphicControl() override;

  /// The widget's size in logical pixels.
  ///@{
  int Width() const { return width(); }
  int Height() const { return height(); }
  ///@}
  /// Resizes the widget, keeping the other side; the control repaints at the new size.
  ///@{
  void SetWidth(int width);
  void SetHeight(int height);
  ///@}
  /// The control's own area, (0, 0) to (Width, Height).
  TRect ClientRect() const { return Rect(0, 0, width(), height()); }

  /// Asks for a repaint: Paint() runs later, from the event loop.
  void Invalidate();
  /// True from Invalidate() until the next Paint() has run.
  bool RepaintPending() const { return repaintPending_; }
  /// Runs Paint() now, as the event loop would (an exception is caught and reported,
  /// Guarded in Controls.h), and shows the result. For tests and tools.
  void PaintNow();

  /// The on-screen picture as the user sees it, in device pixels (its devicePixelRatio
  /// is the screen's). At a ratio other than 1 it is made from the shapes when asked for
  /// after a change (for tests and tools; the screen itself never needs it): the reference
  /// holds until the next call.
  const QImage& ScreenImage() const;

  /// Draws the control's picture with painter, whose transform maps the control's
  /// logical pixels onto its device (a figure, a print-out): Paint() runs with the canvas
  /// drawing shapes there. The on-screen picture is left as it is.
  void Render(QPainter& painter);
  /// The control's picture at ratio 1, as the own rasteriser paints it, in a fresh image
  /// of the control's size. The on-screen picture is left as it is.
  QImage RenderPixels();

  /// The mouse events, fired by the base MouseDown, MouseMove and MouseUp with the
  /// position in client pixels; empty: none.
  ///@{
  TMouseEvent OnMouseDown() const { return onMouseDown_; }
  void SetOnMouseDown(TMouseEvent handler) { onMouseDown_ = std::move(handler); }
  TMouseMoveEvent OnMouseMove() const { return onMouseMove_; }
  void SetOnMouseMove(TMouseMoveEvent handler) { onMouseMove_ = std::move(handler); }
  TMouseEvent OnMouseUp() const { return onMouseUp_; }
  void SetOnMouseUp(TMouseEvent handler) { onMouseUp_ = std::move(handler); }
  ///@}

  /// Draws onto the on-screen picture; owned by the control.
  TCanvas* const Canvas = canvas_.get();

 protected:
  /// Draws the whole control through Canvas. The base fills the control with clBtnFace.
  virtual void Paint();
  /// The base methods fire OnMouseDown / OnMouseMove / OnMouseUp when assigned.
  ///@{
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  ///@}
  /// Keys while the control has the focus. key is a Qt::Key; an override that handles it
  /// sets it to 0, and a key left non-zero goes on to the parent as Qt passes keys on.
  /// Auto-repeated presses arrive as further KeyDown calls; auto-repeated releases of a
  /// held key are not reported, so a held key gives one KeyUp, when it is let go.
  ///@{
  virtual void KeyDown(int& key, TShiftState shift);
  virtual void KeyUp(int& key, TShiftState shift);
  ///@}
  /// The control gained (DoEnter) or lost (DoExit) the keyboard focus. The base does nothing.
  ///@{
  virtual void DoEnter();
  virtual void DoExit();
  ///@}

  /// Qt's events, turned into Paint(), the mouse, key and focus methods above and the
  /// repaints of a new palette, style or screen; a subclass overrides those instead.
  ///@{
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  ///@}

 private:
  void RunPaint();
  void ScreenChanged();
  // The canvas back onto the on-screen picture, drawing as its ratio asks.
  void AttachPicture();
  // Runs Paint() with the canvas drawing elsewhere, then back on the picture.
  void PaintAside();

  // The picture at a ratio other than 1 in device pixels, made by ScreenImage() from
  // shapes_; stale once the shapes have changed since.
  mutable QImage shown_;
  mutable bool shownStale_ = true;
  // The logical size and device pixel ratio the picture was made for.
  QSize pictureSize_;
  qreal pictureRatio_ = 1;
  bool repaintPending_ = true;
  bool inPaint_ = false;
  TMouseEvent onMouseDown_;
  TMouseMoveEvent onMouseMove_;
  TMouseEvent onMouseUp_;
};
