// What every control of the platform layer shares, whatever its class: bounds, the
// alignment engine, the tab order, and the guard around the handlers it calls. It works
// on any QWidget, so that controls this layer does not define (the chart) take part too.
//
// Geometry. Every position and size is in device pixels and used unscaled. A
// control's Left and Top are relative to its parent's client area. For most
// parents that is the widget itself; a TPanel with BorderStyle bsSingle has a
// 2-pixel sunken edge that lies outside its client area, so its children sit 2
// pixels further in than their Left and Top say. ControlBounds / SetControlBounds
// do that mapping for any widget, including controls of other classes (the chart).
//
// Alignment. A control aligned alTop, alBottom, alLeft, alRight or alClient is
// placed by its parent whenever the parent's size or the size of an aligned child
// changes: first the alTop children, stacked downward in the order of their current
// Top, then alBottom (upward, by Bottom), alLeft (by Left), alRight (by Right), and
// finally alClient children take what is left. Containers that align their
// children are TAlignHost: TPanel, TGroupBox, TRadioGroup and TForm (StdCtrls.h).
// While the window is loading (being built) no alignment happens; TForm::EndLoad
// aligns the whole tree once, so that the stored Tops decide the stacking order and
// not the order of creation.
//
// Events are TNotifyEvent callables that receive the sender. No exception may leave a
// Qt event handler: every handler the platform calls runs inside Guarded, which
// catches and reports what escapes.
#pragma once

#include "platform/Types.h"

#include <QPoint>
#include <QRect>

#include <exception>
#include <utility>

class QWidget;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
using enum TAlign;

// Align and TabOrder of any widget. They are held as dynamic properties on the
// widget so that controls this layer does not define (the chart) can be aligned
// and ordered too. A widget without a TabOrder is ordered after those with one, in
// the order of creation.
TAlign ControlAlign(const QWidget* control);
void SetControlAlign(QWidget* control, TAlign align);
int ControlTabOrder(const QWidget* control);
void SetControlTabOrder(QWidget* control, int tabOrder);

// Bounds of a control relative to its parent's client area (see above).
QRect ControlBounds(const QWidget* control);
// Sets the bounds (negative sizes count as 0), then lets the control align its own
// children and, when the control is aligned, lets its parent realign.
void SetControlBounds(QWidget* control, int left, int top, int width, int height);

// Reports, with qWarning, an exception that a handler let escape: "event handler
// failed", followed by its what() when it is a std::exception (what is null otherwise).
void ReportHandlerFailure(const char* what);

// Runs action so that no exception leaves the Qt event handler that called it: one
// that escapes is caught and reported (ReportHandlerFailure), and the caller goes on.
template <class F>
void Guarded(F&& action) noexcept {
  try {
    std::forward<F>(action)();
  } catch (const std::exception& e) {
    ReportHandlerFailure(e.what());
  } catch (...) {
    ReportHandlerFailure(nullptr);
  }
}

// Calls handler with sender when it is assigned, Guarded.
void FireNotify(const TNotifyEvent& handler, TObject* sender);

// Chains the keyboard focus through the widgets under root: the children of each
// parent in the order of their TabOrder, depth first, every widget that takes the
// focus at all (a radio button that is not the checked one takes it only by click;
// Qt skips it on Tab). Call it once the tree is built.
void ApplyTabOrder(QWidget* root);

// A container that aligns its children.
class TAlignHost {
 public:
  virtual ~TAlignHost() = default;
  TAlignHost(const TAlignHost&) = delete;
  TAlignHost& operator=(const TAlignHost&) = delete;

  // The widget whose children are aligned.
  QWidget* HostWidget() const { return host_; }
  // Offset of the client area's origin inside the widget, in pixels.
  virtual QPoint ClientOrigin() const { return {}; }
  // The area the aligned children share, in the widget's own pixel coordinates: the
  // whole widget unless a container keeps a frame or a caption for itself.
  virtual QRect AlignRect() const;
  // Whether this host, as a window, is still being built: while it is, no host in the
  // window aligns. False unless a window says otherwise (TForm).
  virtual bool Loading() const { return false; }
  // Places the aligned children. Does nothing while the window is loading or while
  // this host is already aligning.
  void AlignControls();

 protected:
  // host is the widget that derives from this host (the container itself); it is only
  // kept here, so that it may be handed over before it is fully built.
  explicit TAlignHost(QWidget* host) : host_(host) {}

 private:
  QWidget* const host_;
  bool aligning_ = false;
};

// Common members of the controls: Left, Top, Width, Height, Align, TabOrder.
// Base is the Qt widget class the control wraps.
template <class Base>
class TControl : public Base {
 public:
  using Base::Base;

  int Left() const { return ControlBounds(this).x(); }
  int Top() const { return ControlBounds(this).y(); }
  int Width() const { return this->width(); }
  int Height() const { return this->height(); }
  void SetBounds(int left, int top, int width, int height) { SetControlBounds(this, left, top, width, height); }
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  TAlign Align() const { return ControlAlign(this); }
  void SetAlign(TAlign align) { SetControlAlign(this, align); }
  int TabOrder() const { return ControlTabOrder(this); }
  void SetTabOrder(int tabOrder) { SetControlTabOrder(this, tabOrder); }
};
