// The standard controls of the platform layer, thin wrappers over Qt widgets that
// keep the vocabulary of a classic component library: TPanel, TGroupBox, TLabel,
// TCheckBox, TRadioGroup, TSpinEdit, TTimer, and TForm as the base of a window.
// Their bounds, alignment, tab order and events follow Controls.h.
#pragma once

#include "platform/Controls.h"
#include "platform/Types.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QStringList>
#include <QWidget>
#include <vector>

class QRadioButton;
class QTimer;

enum class TBevelCut { bvNone, bvLowered, bvRaised };
using enum TBevelCut;

enum class TBorderStyle { bsNone, bsSingle };
using enum TBorderStyle;

// A panel that paints its own frame, from the outside in: the 2-pixel sunken edge
// of BorderStyle bsSingle (outside the client area), the outer bevel (1 pixel
// unless bvNone), BorderWidth pixels of the panel's face, the inner bevel (1 pixel
// unless bvNone). Aligned children share what is inside all of them. It shows no
// caption.
class TPanel : public TControl<QWidget>, public TAlignHost {
 public:
  explicit TPanel(QWidget* parent = nullptr);

  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut value);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut value);
  // Negative widths count as 0.
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int value);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle value);

  // Pixels between the client area's edge and the aligned children, per side.
  int FrameInset() const;

  QPoint ClientOrigin() const override;
  QRect AlignRect() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FrameChanged();

  TBevelCut bevelOuter_ = bvRaised;
  TBevelCut bevelInner_ = bvNone;
  int borderWidth_ = 0;
  TBorderStyle borderStyle_ = bsNone;
};

// A framed group with a caption. Children are placed relative to its top-left corner.
// It paints itself: an etched frame from half the caption's height down, the caption
// at 8 pixels from the left on the face colour, breaking the frame's top line.
class TGroupBox : public TControl<QGroupBox>, public TAlignHost {
 public:
  explicit TGroupBox(QWidget* parent = nullptr);

  QString Caption() const { return title(); }
  void SetCaption(const QString& caption) { setTitle(caption); }

  // Below the caption line, 2 pixels in from the frame.
  QRect AlignRect() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

// A text that sizes itself to its caption while AutoSize is on (the default): the
// width is the caption's advance and the height the font's line height.
class TLabel : public TControl<QLabel> {
 public:
  explicit TLabel(QWidget* parent = nullptr);

  QString Caption() const { return text(); }
  void SetCaption(const QString& caption);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void AdjustBounds();
  bool autoSize_ = true;
};

// A check box. OnClick fires when the user toggles it (mouse or space bar) and,
// as in the classic library, when code sets Checked to a value it does not hold
// yet; setting the value it holds fires nothing.
class TCheckBox : public TControl<QCheckBox> {
 public:
  explicit TCheckBox(QWidget* parent = nullptr);

  QString Caption() const { return text(); }
  void SetCaption(const QString& caption) { setText(caption); }
  bool Checked() const { return isChecked(); }
  void SetChecked(bool value);
  TNotifyEvent OnClick() const { return onClick_; }
  void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

 private:
  void Click();
  TNotifyEvent onClick_;
};

// A group of radio items, one column, sharing the height below the caption.
// ItemIndex is the checked item, -1 for none. OnClick fires only when the user
// (mouse or keyboard) checks an item that was not checked before; clicking the
// checked item, and setting ItemIndex from code, fire nothing. The checked item
// is the group's one Tab stop.
class TRadioGroup : public TGroupBox {
 public:
  explicit TRadioGroup(QWidget* parent = nullptr);

  QStringList Items() const { return items_; }
  // Replaces the items; no item is checked afterwards.
  void SetItems(const QStringList& items);
  int ItemIndex() const { return itemIndex_; }
  // An index outside 0 ... count - 1 checks nothing (-1).
  void SetItemIndex(int index);
  // The radio button of item index (for tests and tools).
  QRadioButton* Button(int index) const;

  TNotifyEvent OnClick() const { return onClick_; }
  void SetOnClick(TNotifyEvent handler) { onClick_ = std::move(handler); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ArrangeButtons();
  void ShowIndex();
  void ButtonClicked(int index);

  QStringList items_;
  std::vector<QRadioButton*> buttons_;
  int itemIndex_ = -1;
  TNotifyEvent onClick_;
};

// An integer spin edit. Value is the text read as an integer (MinValue when the text
// is no number). While ReadOnly is on, every attempt to change the value (typing,
// cut, paste, delete, the arrow buttons, the Up/Down/PageUp/PageDown keys) leaves it
// as it is and only beeps; moving the caret, selecting and copying still work, and
// the mouse wheel does nothing.
class TSpinEdit : public TControl<QSpinBox> {
 public:
  explicit TSpinEdit(QWidget* parent = nullptr);

  int MinValue() const { return minValue_; }
  void SetMinValue(int value);
  int MaxValue() const { return maxValue_; }
  void SetMaxValue(int value);
  int Value() const;
  // Held within MinValue ... MaxValue; a MaxValue below MinValue counts as MinValue.
  void SetValue(int value);
  int Increment() const { return singleStep(); }
  void SetIncrement(int value) { setSingleStep(value); }
  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool value) { setReadOnly(value); }
  // Places after the decimal point, 0 (the default) to 2: with d places every value,
  // limit and increment counts in units of 10^-d (1226.85 is 122685 with 2), and the
  // text shows the decimal places a value has ("1300", "1226.8", "1226.85") with the
  // locale's decimal point. Values are kept as they are; only their reading changes.
  int Decimals() const { return decimals_; }
  void SetDecimals(int value);

 protected:
  // The platform's beep (QApplication::beep); virtual so that a test can count beeps.
  virtual void Beep();

  QString textFromValue(int value) const override;
  int valueFromText(const QString& text) const override;
  QValidator::State validate(QString& text, int& pos) const override;

  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void ApplyRange();
  int minValue_ = 0;
  int maxValue_ = 100;
  int decimals_ = 0;
};

// A timer over QTimer. It ticks every Interval milliseconds while Enabled is on,
// Interval is above 0 and OnTimer is assigned. Setting Interval restarts the period
// only when the value really changes; writing the value it holds changes nothing.
class TTimer : public QObject {
 public:
  // Default: enabled, 1000 ms, no handler.
  explicit TTimer(QObject* owner = nullptr);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Milliseconds; negative values count as 0 (no ticks).
  int Interval() const { return interval_; }
  void SetInterval(int value);
  TNotifyEvent OnTimer() const { return onTimer_; }
  void SetOnTimer(TNotifyEvent handler);

  // Whether the underlying timer runs, and the QTimer itself (for tests).
  bool Active() const;
  QTimer* Timer() const { return timer_; }

 private:
  void UpdateTimer();
  QTimer* timer_;
  bool enabled_ = true;
  int interval_ = 1000;
  TNotifyEvent onTimer_;
};

// The base of a top-level window. Its client area is the whole widget. OnCreate is
// fired by the derived class once its controls exist (DoCreate); OnResize after
// every change of the client size once the children are realigned, and when the
// window is shown; OnActivate when the window becomes the active window.
class TForm : public TControl<QWidget>, public TAlignHost {
 public:
  explicit TForm(QWidget* parent = nullptr);

  QString Caption() const { return windowTitle(); }
  void SetCaption(const QString& caption) { setWindowTitle(caption); }

  // While loading, alignment is held; EndLoad aligns every host in the window.
  bool Loading() const override { return loading_; }
  void BeginLoad() { loading_ = true; }
  void EndLoad();

  TNotifyEvent OnCreate() const { return onCreate_; }
  void SetOnCreate(TNotifyEvent handler) { onCreate_ = std::move(handler); }
  TNotifyEvent OnActivate() const { return onActivate_; }
  void SetOnActivate(TNotifyEvent handler) { onActivate_ = std::move(handler); }
  TNotifyEvent OnResize() const { return onResize_; }
  void SetOnResize(TNotifyEvent handler) { onResize_ = std::move(handler); }

 protected:
  void DoCreate();
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  bool loading_ = false;
  TNotifyEvent onCreate_;
  TNotifyEvent onActivate_;
  TNotifyEvent onResize_;
};
