// The standard controls: their frames, captions, items and events.
#include "platform/StdCtrls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimer>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cmath>

namespace {

// One-pixel raised or sunken frame just inside r; r shrinks by the pixel.
void Frame3D(QPainter& painter, QRect& r, const QColor& topLeft, const QColor& bottomRight) {
  // An empty or inverted rect draws nothing and is left as it is, so any later frames drawn
  // through the same r also draw nothing.
  if (r.width() <= 0 || r.height() <= 0) return;
  // Top row and left column take topLeft, bottom row and right column bottomRight; QRect::bottom()
  // and right() are the last pixel inside, so for a 10 x 10 rect at 0,0 the bottom row is y = 9.
  painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
  painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
  painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
  painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
  // The bottom-left and top-right corner pixels belong to the top-left colour.
  painter.fillRect(QRect(r.left(), r.bottom(), 1, 1), topLeft);
  painter.fillRect(QRect(r.right(), r.top(), 1, 1), topLeft);
  // Shrinking by one pixel per side is what lets frames nest: TPanel draws its edge and bevels one
  // inside another through the same r.
  r.adjust(1, 1, -1, -1);
}

}  // namespace

// ---------------------------------------------------------------------------
// TPanel

TPanel::TPanel(QWidget* parent) : TControl<QWidget>(parent), TAlignHost(this) {
  // paintEvent fills the whole rect with the Button colour before anything else, so Qt need not
  // erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(185, 41);
}

void TPanel::SetBevelOuter(TBevelCut value) {
  // An unchanged value returns early and skips the realignment and repaint that FrameChanged
  // performs.
  if (value == bevelOuter_) return;
  bevelOuter_ = value;
  FrameChanged();
}

void TPanel::SetBevelInner(TBevelCut value) {
  if (value == bevelInner_) return;
  bevelInner_ = value;
  FrameChanged();
}

void TPanel::SetBorderWidth(int value) {
  // Clamped before the comparison, so once the width is 0 any negative value is a no-op.
  value = std::max(0, value);
  if (value == borderWidth_) return;
  borderWidth_ = value;
  FrameChanged();
}

void TPanel::SetBorderStyle(TBorderStyle value) {
  if (value == borderStyle_) return;
  borderStyle_ = value;
  FrameChanged();
}

void TPanel::FrameChanged() {
  // A frame change moves the inner edge, so aligned children are laid out again against the new
  // AlignRect before the repaint.
  AlignControls();
  update();
}

int TPanel::FrameInset() const {
  // Per side, without the bsSingle edge (AlignRect adds it): a raised outer bevel, BorderWidth 3
  // and a lowered inner bevel give 1 + 3 + 1 = 5.
  return (bevelOuter_ != bvNone ? 1 : 0) + borderWidth_ + (bevelInner_ != bvNone ? 1 : 0);
}

QPoint TPanel::ClientOrigin() const {
  // The 2-pixel sunken edge of bsSingle lies outside the client area, so the client origin moves
  // in by 2 on both axes.
  const int edge = borderStyle_ == bsSingle ? 2 : 0;
  return {edge, edge};
}

QRect TPanel::AlignRect() const {
  const int edge = borderStyle_ == bsSingle ? 2 : 0;
  // Example: bsSingle with the inset 5 above gives 7, so a 185 x 41 panel aligns its children
  // within a 171 x 27 rect at (7, 7).
  const int inset = edge + FrameInset();
  return rect().adjusted(inset, inset, -inset, -inset);
}

void TPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  // The face is filled first; every frame is drawn over it, and the BorderWidth band keeps this
  // colour.
  painter.fillRect(rect(), pal.color(QPalette::Button));
  QRect r = rect();
  if (borderStyle_ == bsSingle) {
    // The sunken client edge: shadow over dark shadow at top and left,
    // highlight over light at bottom and right.
    Frame3D(painter, r, pal.color(QPalette::Dark), pal.color(QPalette::Light));
    // This frame lands one pixel inside the first, because Frame3D shrank r.
    Frame3D(painter, r, pal.color(QPalette::Shadow), pal.color(QPalette::Midlight));
  }
  // The lambda works on r itself, so each bevel shrinks r by a pixel; bvLowered only swaps the
  // light and dark colours.
  auto bevel = [&](TBevelCut cut) {
    if (cut == bvNone) return;
    const QColor light = pal.color(QPalette::Light), dark = pal.color(QPalette::Dark);
    if (cut == bvRaised)
      Frame3D(painter, r, light, dark);
    else
      Frame3D(painter, r, dark, light);
  };
  bevel(bevelOuter_);
  // The border is not painted, only stepped over, so the inner bevel lands BorderWidth pixels
  // inside the outer one.
  r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
  bevel(bevelInner_);
}

void TPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  AlignControls();
}

// ---------------------------------------------------------------------------
// TGroupBox

TGroupBox::TGroupBox(QWidget* parent) : TControl<QGroupBox>(parent), TAlignHost(this) { resize(185, 105); }

QRect TGroupBox::AlignRect() const {
  // Children start below a full caption line plus 2: with a line height of 16 they start at y =
  // 18, and 2 pixels in on the other sides.
  const int caption = fontMetrics().height();
  return rect().adjusted(2, caption + 2, -2, -2);
}

void TGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  const QFontMetrics metrics = fontMetrics();
  // Half the line height, so the frame's top line passes through the middle of the caption.
  const int top = metrics.height() / 2;
  // Etched: a shadow rectangle with a highlight one a pixel to the lower right.
  const int w = width(), h = height() - top;
  // A 1-pixel pen's drawRect covers x ... x + width, so the dark rect covers 0 ... w - 2 and the
  // light one 1 ... w - 1, both inside the widget.
  if (w >= 2 && h >= 2) {
    painter.setPen(pal.color(QPalette::Light));
    painter.drawRect(1, top + 1, w - 2, h - 2);
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawRect(0, top, w - 2, h - 2);
  }
  if (!title().isEmpty()) {
    // The caption box is exactly the title's advance wide at x = 8; filling it with the face
    // colour wipes the frame line beneath, so the text breaks the top line.
    const QRect caption(8, 0, metrics.horizontalAdvance(title()), metrics.height());
    painter.fillRect(caption, pal.color(QPalette::Button));
    // A disabled box takes its text colour from the Disabled palette group.
    painter.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
  }
}

void TGroupBox::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  AlignControls();
}

// ---------------------------------------------------------------------------
// TLabel

TLabel::TLabel(QWidget* parent) : TControl<QLabel>(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // AutoSize starts on, so the label is sized to its (empty) caption at once.
  AdjustBounds();
}

void TLabel::SetCaption(const QString& caption) {
  setText(caption);
  AdjustBounds();
}

void TLabel::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  AdjustBounds();
}

void TLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // A new font changes the advance and the line height, so the bounds follow it.
  if (event->type() == QEvent::FontChange) AdjustBounds();
}

void TLabel::AdjustBounds() {
  // With AutoSize off the bounds stay as last set; SetAutoSize(true) resizes at once.
  if (!autoSize_) return;
  const QFontMetrics metrics = fontMetrics();
  // Left and Top are kept; the height is one line of the font.
  SetBounds(Left(), Top(), metrics.horizontalAdvance(text()), metrics.height());
}

// ---------------------------------------------------------------------------
// TCheckBox

TCheckBox::TCheckBox(QWidget* parent) : TControl<QCheckBox>(parent) {
  // clicked is emitted for the user's toggles only, not for setChecked.
  connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

void TCheckBox::SetChecked(bool value) {
  // setChecked does not emit clicked, so Click is called here to fire OnClick for a change made
  // from code; the same value fires nothing.
  if (value == isChecked()) return;
  setChecked(value);
  Click();
}

void TCheckBox::Click() { FireNotify(onClick_, this); }

// ---------------------------------------------------------------------------
// TRadioGroup

TRadioGroup::TRadioGroup(QWidget* parent) : TGroupBox(parent) {}

void TRadioGroup::SetItems(const QStringList& items) {
  // The old buttons are deleted before the new list is built; deleting a QObject also removes it
  // from this widget's children.
  for (QRadioButton* button : buttons_) delete button;
  buttons_.clear();
  items_ = items;
  itemIndex_ = -1;
  for (int i = 0; i < items_.size(); ++i) {
    auto* button = new QRadioButton(items_[i], this);
    // Each lambda captures its own index by value, so a click reports the item's position.
    connect(button, &QAbstractButton::clicked, this, [this, i] { ButtonClicked(i); });
    buttons_.push_back(button);
    // A child created after its parent is shown stays hidden until shown itself.
    if (isVisible()) button->show();
  }
  // ItemIndex is -1 here, so ShowIndex unchecks every button and gives the first the Tab stop;
  // ArrangeButtons then places them.
  ShowIndex();
  ArrangeButtons();
}

void TRadioGroup::SetItemIndex(int index) {
  // Out-of-range indexes collapse to -1 before the comparison: with 3 items both 5 and -7 mean
  // none. No OnClick fires from here.
  if (index < 0 || index >= static_cast<int>(buttons_.size())) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  ShowIndex();
}

QRadioButton* TRadioGroup::Button(int index) const {
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return nullptr;
  return buttons_[static_cast<std::size_t>(index)];
}

void TRadioGroup::ButtonClicked(int index) {
  if (index == itemIndex_) {
    // ShowIndex reasserts every button's state; no OnClick fires.
    ShowIndex();  // the checked item stays checked
    return;
  }
  // ItemIndex is updated before the handler runs, so the handler reads the new item.
  itemIndex_ = index;
  ShowIndex();
  FireNotify(onClick_, this);
}

void TRadioGroup::ShowIndex() {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    QRadioButton* button = buttons_[i];
    const bool checked = static_cast<int>(i) == itemIndex_;
    // Auto-exclusive buttons refuse to uncheck the last checked one; ItemIndex -1 needs that.
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(true);
    // With nothing checked the first button keeps the Tab stop so the group stays reachable by
    // keyboard; the rest take ClickFocus and leave the Tab chain.
    const bool tabStop = checked || (itemIndex_ < 0 && i == 0);
    button->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

void TRadioGroup::ArrangeButtons() {
  if (buttons_.empty()) return;
  // One column under the caption line; the items share the height equally.
  const int top = fontMetrics().height();
  const int count = static_cast<int>(buttons_.size());
  // Example: height 105, line height 16, three items: (105 - 16 - 4) / 3 = 28 each, at y = 16, 44,
  // 72. count is never 0 here because of the early return.
  const int each = std::max(0, (height() - top - 4) / count);
  for (int i = 0; i < count; ++i)
    buttons_[static_cast<std::size_t>(i)]->setGeometry(8, top + i * each, std::max(0, width() - 16), each);
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
  TGroupBox::resizeEvent(event);
  ArrangeButtons();
}

void TRadioGroup::changeEvent(QEvent* event) {
  TGroupBox::changeEvent(event);
  // The top of the column depends on the font's line height, so a font change rearranges the
  // buttons.
  if (event->type() == QEvent::FontChange) ArrangeButtons();
}

// ---------------------------------------------------------------------------
// TSpinEdit

TSpinEdit::TSpinEdit(QWidget* parent) : TControl<QSpinBox>(parent) {
  ApplyRange();
  resize(121, 22);
}

void TSpinEdit::SetMinValue(int value) {
  // Only stored; ApplyRange then applies both limits together.
  minValue_ = value;
  ApplyRange();
}

void TSpinEdit::SetMaxValue(int value) {
  maxValue_ = value;
  ApplyRange();
}

// Example: MinValue 10 and MaxValue 5 give the range 10 ... 10.
void TSpinEdit::ApplyRange() {
  // Below MinValue, MaxValue counts as MinValue.
  setRange(minValue_, std::max(minValue_, maxValue_));
}

// Reads the text shown, so unfinished typing counts: "1226.85" with 2 decimals gives 122685;
// unreadable text, or a scaled value at or beyond 2e9 in size, gives MinValue.
int TSpinEdit::Value() const {
  bool ok = false;
  if (decimals_ > 0) {
    const double v = locale().toDouble(cleanText(), &ok);
    const double scaled = v * std::pow(10.0, decimals_);
    return ok && std::abs(scaled) < 2e9 ? static_cast<int>(std::llround(scaled)) : minValue_;
  }
  const int v = locale().toInt(cleanText(), &ok);
  return ok ? v : minValue_;
}

void TSpinEdit::SetDecimals(int value) {
  // Clamped to 0 ... 2 before the comparison.
  value = std::clamp(value, 0, 2);
  if (value == decimals_) return;
  decimals_ = value;
  // The text of the value held, read anew.
  setValue(QSpinBox::value());
  // The text is rewritten explicitly from the held value in the new reading: 122685 shows "122685"
  // with 0 decimals and "1226.85" with 2.
  lineEdit()->setText(textFromValue(QSpinBox::value()));
}

QString TSpinEdit::textFromValue(int value) const {
  if (decimals_ == 0) return QSpinBox::textFromValue(value);
  const int unit = decimals_ == 1 ? 10 : 100;
  // Integer division truncates toward zero: -12345 with 2 decimals gives whole -123 and fraction
  // 45.
  const long long whole = value / unit;
  int fraction = std::abs(value % unit);
  // locale().toString(0) carries no sign, so -5 with 2 decimals needs the minus added by hand:
  // "-0.05".
  QString text = (value < 0 && whole == 0 ? QStringLiteral("-") : QString()) + locale().toString(whole);
  // Group separators are removed, so 1300 shows as "1300" and not with a thousands separator.
  text.remove(locale().groupSeparator());
  if (fraction == 0) return text;
  int places = decimals_;
  // Trailing zeros are trimmed: 122680 gives fraction 80, then 8 with 1 place, "1226.8". The loop
  // ends because fraction is not 0 here.
  while (fraction % 10 == 0) {
    fraction /= 10;
    --places;
  }
  return text + locale().decimalPoint() + QStringLiteral("%1").arg(fraction, places, 10, QLatin1Char('0'));
}

int TSpinEdit::valueFromText(const QString& text) const {
  if (decimals_ == 0) return QSpinBox::valueFromText(text);
  bool ok = false;
  // "12.3" with 2 decimals becomes 1230; unreadable text, or a value at or beyond 2e9 in size,
  // becomes MinValue.
  const double v = locale().toDouble(text.trimmed(), &ok) * std::pow(10.0, decimals_);
  return ok && std::abs(v) < 2e9 ? static_cast<int>(std::llround(v)) : minValue_;
}

QValidator::State TSpinEdit::validate(QString& text, int& pos) const {
  if (decimals_ == 0) return QSpinBox::validate(text, pos);
  const QString t = text.trimmed();
  // An empty text or a lone minus stays editable so that typing can begin.
  if (t.isEmpty() || t == QStringLiteral("-")) return QValidator::Intermediate;
  bool ok = false;
  locale().toDouble(t, &ok);
  // Text that does not parse is Intermediate if it ends in the decimal point, otherwise Invalid.
  if (!ok) return t.endsWith(locale().decimalPoint()) ? QValidator::Intermediate : QValidator::Invalid;
  const qsizetype point = t.indexOf(locale().decimalPoint());
  // More places than Decimals allows is Invalid: "1.234" with 2.
  if (point >= 0 && t.size() - point - 1 > decimals_) return QValidator::Invalid;
  const int v = valueFromText(t);
  // Out of range is Intermediate rather than Invalid, so the text can still be edited toward a
  // value in range.
  return v >= minimum() && v <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void TSpinEdit::SetValue(int value) { setValue(value); }

void TSpinEdit::Beep() { QApplication::beep(); }

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
  if (!ReadOnly()) {
    QSpinBox::keyPressEvent(event);
    return;
  }
  const int key = event->key();
  // Caret moves, bare modifiers, Tab, Escape, Return, Copy and SelectAll pass to the base; every
  // other key, Up/Down/PageUp/PageDown included, beeps.
  const bool moves = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End;
  const bool modifierOnly =
      key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta;
  const bool harmless = moves || modifierOnly || key == Qt::Key_Tab || key == Qt::Key_Backtab ||
                        key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter ||
                        event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll);
  if (harmless) {
    QSpinBox::keyPressEvent(event);
    return;
  }
  // Typing, cut, paste, delete, stepping keys: the value stays.
  Beep();
  // Accepted, so the refused key does not travel on to the parent.
  event->accept();
}

void TSpinEdit::mousePressEvent(QMouseEvent* event) {
  if (ReadOnly() && event->button() == Qt::LeftButton) {
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // The style's own hit test finds the arrow buttons; clicks in the text field still reach the
    // base for caret and selection.
    const QStyle::SubControl hit =
        style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, event->position().toPoint(), this);
    if (hit == QStyle::SC_SpinBoxUp || hit == QStyle::SC_SpinBoxDown) {
      Beep();
      event->accept();
      return;
    }
  }
  QSpinBox::mousePressEvent(event);
}

void TSpinEdit::wheelEvent(QWheelEvent* event) {
  if (ReadOnly()) {
    // The wheel is swallowed silently, without a beep.
    event->accept();
    return;
  }
  QSpinBox::wheelEvent(event);
}

// ---------------------------------------------------------------------------
// TTimer

TTimer::TTimer(QObject* owner) : QObject(owner), timer_(new QTimer(this)) {
  // Ticks keep to the interval itself rather than to Qt's coarse 5 % slack.
  timer_->setTimerType(Qt::PreciseTimer);
  // Each timeout fires OnTimer with this TTimer as the sender.
  connect(timer_, &QTimer::timeout, this, [this] { FireNotify(onTimer_, this); });
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  UpdateTimer();
}

void TTimer::SetInterval(int value) {
  // Clamped before the comparison; 0 stops the timer in UpdateTimer.
  value = std::max(0, value);
  if (value == interval_) return;
  interval_ = value;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  const bool wasAssigned = static_cast<bool>(onTimer_);
  onTimer_ = std::move(handler);
  // Only a change between assigned and unassigned touches the timer; swapping one handler for
  // another keeps the running period.
  if (wasAssigned != static_cast<bool>(onTimer_)) UpdateTimer();
}

bool TTimer::Active() const { return timer_->isActive(); }

// The one place that decides: the timer runs only while Enabled, Interval above 0 and a handler
// all hold, so with the defaults it waits for OnTimer.
void TTimer::UpdateTimer() {
  // start() on a running timer begins a new period.
  if (enabled_ && interval_ > 0 && onTimer_)
    timer_->start(interval_);
  else
    timer_->stop();
}

// ---------------------------------------------------------------------------
// TForm

TForm::TForm(QWidget* parent) : TControl<QWidget>(parent), TAlignHost(this) {}

void TForm::EndLoad() {
  // Cleared first, so Loading() already reports false while the hosts align.
  loading_ = false;
  AlignControls();
  // findChildren lists parents before their children, so each host aligns in a
  // parent that is already in place.
  for (QWidget* widget : findChildren<QWidget*>())
    if (auto* host = dynamic_cast<TAlignHost*>(widget)) host->AlignControls();
}

void TForm::DoCreate() { FireNotify(onCreate_, this); }

void TForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Children are realigned before OnResize fires, so the handler sees them in place; nothing fires
  // while loading.
  AlignControls();
  if (!loading_) FireNotify(onResize_, this);
}

void TForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!loading_) FireNotify(onResize_, this);
}

bool TForm::event(QEvent* event) {
  // The base handles the event first; OnActivate fires afterwards, and the base's result is
  // returned unchanged.
  const bool result = QWidget::event(event);
  if (event->type() == QEvent::WindowActivate && !loading_) FireNotify(onActivate_, this);
  return result;
}
