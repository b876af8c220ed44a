/// @file
/// TOstrel: a self-painting bar chart of up to 16 bars, each with a name, a colour,
/// a value and a second (reference) value, on a plot area of fixed aspect ratio
/// (height : width = sqrt(3)/2), with bar numbers, a value grid, a title, a caption,
/// an optional legend, an optional sunken current bar chosen with the mouse, optional
/// second-series marks with direction arrows, and a value call-out on right-press.
#pragma once

#include "chart/OstrelGeometry.h"
#include "platform/Bitmap.h"
#include "platform/GraphicControl.h"
#include "platform/Types.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>

/// A text of at most Capacity characters held inside its owner, no separate
/// allocation. Assigning a longer text keeps its first Capacity characters
/// (Unicode code points: a character is never cut in half).
template <int Capacity>
class TShortString {
 public:
  /// The empty text.
  TShortString() = default;
  /// text, cut to its first Capacity characters.
  TShortString(const QString& text) { Assign(text); }  // NOLINT: assigned like a string
  /// Replaces the text with text, cut to its first Capacity characters.
  TShortString& operator=(const QString& text) {
    Assign(text);
    return *this;
  }
  /// The text as a QString.
  ///@{
  operator QString() const { return Str(); }  // NOLINT: read like a string
  QString Str() const { return QString::fromUcs4(chars_.data(), length_); }
  ///@}
  /// The number of characters (code points), 0 ... Capacity.
  int Length() const { return length_; }
  /// The most characters held.
  static constexpr int MaxLength = Capacity;

  /// Equal when the characters are.
  friend bool operator==(const TShortString& a, const TShortString& b) {
    return a.length_ == b.length_ && std::equal(a.chars_.begin(), a.chars_.begin() + a.length_, b.chars_.begin());
  }

 private:
  void Assign(const QString& text) {
    length_ = 0;
    for (char32_t c : text.toStdU32String()) {
      if (length_ == Capacity) break;
      chars_[length_++] = c;
    }
  }
  std::array<char32_t, Capacity> chars_{};
  std::uint8_t length_ = 0;
};

/// One bar. Value and SecondValue are in chart units (UpperLimit stands at the plot's top).
struct TBarRecord {
  TShortString<50> Name;    ///< shown in the legend and the call-out, at most 50 characters
  TColor Color = clWhite;   ///< the fill and the legend swatch
  float Value = 0.0f;       ///< the bar's height, in chart units
  float SecondValue = 0.0f; ///< the reference value of the second-series mark, in chart units
};

/// The chart's 16 bar records, held inside the chart and so at the same addresses for
/// its whole life; bar n (1-based) is record n - 1. Callers change records in place and
/// repaint afterwards. The chart reads them with .at(), which throws std::out_of_range
/// for an index past the 16 records.
///@{
inline constexpr int kBarRecords = 16;
using TBarList = std::array<TBarRecord, kBarRecords>;
///@}

/// The per-paint working bitmap.
class TBltBitmap : public TBitmap {
 public:
  /// Takes Source's width, then its height (and its shapes instead of pixels, when it
  /// keeps shapes), and fills the whole bitmap with clWindowFrame.
  void MakeLike(TBitmap* Source);
};

/// The bar chart control (see the top of this file). Properties are read by Name() and
/// written by SetName(), and are Qt properties of the same names as well. Every setter
/// compares first and does nothing when the value is unchanged; otherwise it stores and
/// invalidates. The paint steps (CalcLayout, DrawPaper, ...) are public so that tests and
/// tools can run one step on a bitmap of their own with layout values they set.
class TOstrel : public TGraphicControl {
  Q_OBJECT
  // The published properties, in their published order, so that Qt's own machinery
  // (setProperty, a designer's property sheet) sets them through the same setters.
  // The control properties the platform publishes (alignment, hints, visibility) are
  // the widget's own; the events (OnBarDown, the mouse events) are callbacks, not
  // properties.
  Q_PROPERTY(QString Title READ Title WRITE SetTitle)
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(bool Border READ Border WRITE SetBorder)
  Q_PROPERTY(bool SecondSerieMarks READ SecondSerieMarks WRITE SetSecondSerieMarks)
  Q_PROPERTY(TColor PaperColor READ PaperColor WRITE SetPaperColor)
  Q_PROPERTY(TColor EmptyBarColor READ EmptyBarColor WRITE SetEmptyBarColor)
  Q_PROPERTY(std::uint8_t Bars READ Bars WRITE SetBars)
  Q_PROPERTY(std::uint8_t CurrentBar READ CurrentBar WRITE SetCurrentBar)
  Q_PROPERTY(int ValueMask READ ValueMask WRITE SetValueMask)
  Q_PROPERTY(float UpperLimit READ UpperLimit WRITE SetUpperLimit)
  Q_PROPERTY(bool Legend READ Legend WRITE SetLegend)
  Q_PROPERTY(bool DownBar READ DownBar WRITE SetDownBar)

 public:
  /// The control's size after construction.
  ///@{
  static constexpr int kDefaultWidth = 385;
  static constexpr int kDefaultHeight = 260;
  ///@}

  /// A chart of kDefaultWidth x kDefaultHeight with the default properties and 16 bar
  /// records named "Identifier for Bar1" ... "Identifier for Bar16", white, value 50,
  /// second value 75.
  explicit TOstrel(QWidget* Owner = nullptr);
  ~TOstrel() override;

  // Published properties, in their published order. Every setter compares first and
  // does nothing when the value is unchanged; otherwise it stores and invalidates.
  /// The text above the plot.
  ///@{
  QString Title() const { return FTitle; }
  void SetTitle(const QString& Value);
  ///@}
  /// The text below the plot.
  ///@{
  QString Caption() const { return FCaption; }
  void SetCaption(const QString& Value);
  ///@}
  /// Whether the paper stops one pixel inside the control's edge, leaving a frame,
  /// rather than filling the whole control.
  ///@{
  bool Border() const { return FBorder; }
  void SetBorder(bool Value);
  ///@}
  /// Whether each bar shows its second-series mark (SecondValue) and the arrow from the
  /// mark to its value, and the call-out the difference.
  ///@{
  bool SecondSerieMarks() const { return FSecondSerieMarks; }
  void SetSecondSerieMarks(bool Value);
  ///@}
  /// For data that may lack a second value: with a text set, a SecondValue that is NaN
  /// means "none", and such a bar has no mark and no arrow, and its call-out holds this
  /// text in the brackets instead of a difference. Empty (the default): a NaN second
  /// value is drawn and written like any other.
  ///@{
  QString NoSecondValueText() const { return FNoSecondValueText; }
  void SetNoSecondValueText(const QString& Value);
  ///@}
  /// Whether a title too wide to stand centred on the plot clear of the legend (or, without
  /// a legend, within the control) is drawn shortened with an ellipsis at its end (default
  /// false: the title is drawn whole, centred on the plot, whatever its width). A title that
  /// fits is drawn as without it. The title itself, which the accessible name reads, is not
  /// changed.
  ///@{
  bool FitTitle() const { return FFitTitle; }
  void SetFitTitle(bool Value);
  ///@}
  /// The second series' name: when set, the call-out's brackets name it with its value
  /// after the difference (" [+1.20; b.csv: 40.51]"). Empty by default.
  ///@{
  QString SecondSerieName() const { return FSecondSerieName; }
  void SetSecondSerieName(const QString& Value);
  ///@}
  /// The colour of the paper (the chart's background) and of the texts' background.
  /// Texts, ticks, grid lines and outlines on it are drawn in its ink, TextColorOn(PaperColor):
  /// a system colour's text colour, following the palette with it; black on a plain colour.
  ///@{
  TColor PaperColor() const { return FPaperColor; }
  void SetPaperColor(TColor Value);
  ///@}
  /// The colour of a bar's empty background, above its fill; a second-series mark and
  /// arrow standing on it are drawn in its ink (TextColorOn), those on the fill in the
  /// fill's.
  ///@{
  TColor EmptyBarColor() const { return FEmptyBarColor; }
  void SetEmptyBarColor(TColor Value);
  ///@}
  /// Number of bars shown, records 0 ... Bars - 1. Values above 16 (the number of
  /// records) are clamped to 16 before the comparison. A new Bars below CurrentBar
  /// resets CurrentBar to 0 silently (no event).
  ///@{
  std::uint8_t Bars() const { return FBars; }
  void SetBars(std::uint8_t Value);
  ///@}
  /// 1-based current bar, 0 for none. Written only while DownBar is on; a change
  /// invalidates and then fires OnBarDown. The setter does not check the range: a
  /// CurrentBar above Bars is stored as given, and the paint then shows no sunken bar
  /// and no legend highlight.
  ///@{
  std::uint8_t CurrentBar() const { return FCurrentBar; }
  void SetCurrentBar(std::uint8_t Value);
  ///@}
  /// Decimals of the call-out's value text; the comparison uses the unclamped value,
  /// the stored value is clamped to 0 ... 8.
  ///@{
  int ValueMask() const { return FValueMask; }
  void SetValueMask(int Value);
  ///@}
  /// The value at the plot's top edge; compared as 32-bit floats (so a NaN always
  /// counts as a change). Any value is stored as given. A limit that is zero,
  /// negative, infinite or NaN never fails a paint: a height whose quotient is NaN is
  /// drawn as the minimum fill (as a value of 0 is), an infinite or out-of-range height
  /// clamps to the fill's limits, a difference height that is NaN draws no arrow (an
  /// infinite one does), and a grid label that is NaN reads 0 and one beyond the 64-bit
  /// range saturates at its limit. The same holds for NaN or infinite bar values.
  ///@{
  float UpperLimit() const { return FUpperLimit; }
  void SetUpperLimit(float Value);
  ///@}
  /// Whether the legend (bar numbers, swatches and names) stands right of the plot.
  ///@{
  bool Legend() const { return FLegend; }
  void SetLegend(bool Value);
  ///@}
  /// Whether a left press on a bar makes it the current bar, drawn sunken.
  ///@{
  bool DownBar() const { return FDownBar; }
  void SetDownBar(bool Value);
  ///@}
  /// Fired after CurrentBar changes, with the chart as sender; empty: none.
  ///@{
  TNotifyEvent OnBarDown() const { return FOnBarDown; }
  void SetOnBarDown(TNotifyEvent Value) { FOnBarDown = std::move(Value); }
  ///@}

  /// Layout, in client pixels; recomputed by CalcLayout at the start of every paint
  /// and valid until the next. The construction values are placeholders; LegendWidth's
  /// is the legend formula for the default width, without the cap (157).
  ///@{
  int PlotWidth = 260;
  int PlotHeight = 220;
  int LegendWidth = LegendFormulaWidth(kDefaultWidth);
  ///@}
  /// True once a paint has run to its end; mouse handling acts only while true.
  bool Painted = false;
  /// The plot's top-left corner, in client pixels; from the same layout as PlotWidth.
  ///@{
  int PlotLeft = 0;
  int PlotTop = 0;
  ///@}

  /// The bar records; bar n (1-based) is Items[n - 1]. Repaint after changing them.
  TBarList Items;

  // The steps of a paint. Paint calls them; they are public so that tests and tools
  // can run one step on a bitmap of their own with layout values they set.
  /// Sets PlotWidth, PlotHeight, LegendWidth, PlotLeft and PlotTop from the control's
  /// size and Legend (ChartLayout).
  void CalcLayout();
  /// Blackens the control's area of Bitmap (a copy with cmBlackness).
  void ClearBitmap(TBitmap* Bitmap);
  /// Fills PaperRect with PaperColor and draws the plot's outline, or the notice
  /// "Enlarge Me.." while the plot is too narrow (ShowsNotice).
  void DrawPaper(TBitmap* Bitmap, TRect PaperRect);
  /// Draws the first Bars bars with their numbers below the plot, the current one sunken
  /// (with DownBar on); Color is the brush colour, the background of the numbers.
  void DrawBars(TBitmap* Bitmap, TColor Color);
  /// One bar in the box Left, Bottom, Right, Top (BarShapes), filled with Color up to
  /// Value and marked at SecondValue: raised (DrawBar) or sunken (DrawDownBar), the two
  /// differing only in which frame edges are light and which dark.
  ///@{
  void DrawBar(TBitmap* Bitmap, int Left, int Bottom, int Right, int Top, TColor Color, float Value,
               float SecondValue);
  void DrawDownBar(TBitmap* Bitmap, int Left, int Bottom, int Right, int Top, TColor Color, float Value,
                   float SecondValue);
  ///@}
  /// The value grid across the plot and its labels from 0 to UpperLimit, on a
  /// background of Color.
  void DrawValueGrid(TBitmap* Bitmap, TColor Color);
  /// The title, centred two title heights above the plot, on a background of Color.
  void DrawTitle(TBitmap* Bitmap, TColor Color);
  /// The caption, centred two caption heights below the plot, on a background of Color.
  void DrawCaption(TBitmap* Bitmap, TColor Color);
  /// The legend right of the plot (LegendBox, LegendLine), the current bar's name
  /// highlighted.
  void DrawLegend(TBitmap* Bitmap);
  /// Font size in points for chart texts from the current PlotWidth (ScaledFontSize of
  /// the geometry).
  int ScaledFontSize(int Cap) const;

  /// The call-out text for bar Bar (1-based): name, ", ", the value text and, with
  /// second-series marks on, the difference in brackets.
  QString CalloutText(int Bar) const;
  /// v in fixed-point with Decimals decimals after rounding to at most 9 significant
  /// digits, with the decimal separator of the default QLocale.
  static QString ValueText(double v, int Decimals);
  /// The call-out text after the name and its ", ": the value and, with second-series
  /// marks on, the bracketed difference. Empty for a bar number without a record.
  QString CalloutValueText(int Bar) const;
  /// True for a second value that stands for "none" (NoSecondValueText).
  bool MissingSecond(float SecondValue) const;
  /// Draws the call-out for bar Bar (1-based) on the control's own canvas at (X, Y).
  void DrawCallout(int Bar, int X, int Y);

  /// Keyboard. The chart takes the focus by Tab only (a click leaves the focus where it
  /// is, so a mouse-only session never shows the focus frame). While it has the focus,
  /// Left/Right/Home/End move the keyboard marker between bars, Space or Enter press the
  /// left button at the marked bar's centre (selection, with DownBar on), and the Menu
  /// key or Shift+F10 hold the right button there (the call-out) until released or
  /// Escape. The paint draws the focus frame and the marker only while focused.
  ///
  /// The marked bar, 1-based, within 1 ... Bars (the first bar until the marker moves);
  /// 0 without bars. Whenever the chart gains the focus it starts on the current bar.
  int KeyBar() const;
  /// Where a key presses bar Bar (1-based of Bars) in client pixels: the rounded slot
  /// centre (the column of the bar's number tick) and the plot's middle row,
  /// PlotTop + PlotHeight div 2; from the last paint's layout.
  TPoint BarCentre(int Bar) const;
  /// Bar Bar's box (BarBox) in client pixels from the last paint's layout; empty for a
  /// bar number outside 1 ... Bars or before the first paint.
  TRect BarRect(int Bar) const;
  /// Whether the paint draws the focus frame: the chart has the focus and the keyboard is
  /// in use, that is the focus came by a key (Tab, Backtab: Qt marks the window) or a key
  /// has reached the chart since. A chart that is alone in its window gets the focus when
  /// the window is activated, and must then paint as without the keyboard.
  bool ShowsFocus() const;
  /// The focus frame (a dotted rectangle one pixel inside the control's edge) and the
  /// marker (a dotted rectangle two pixels outside the marked bar's box), drawn by
  /// inverting every other pixel of the on-screen picture.
  void DrawFocus();

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  /// Fires OnBarDown when assigned; called after CurrentBar changes.
  virtual void DoBarDown();
  void KeyDown(int& Key, TShiftState Shift) override;
  void KeyUp(int& Key, TShiftState Shift) override;
  void DoEnter() override;
  void DoExit() override;

 private:
  // The rule of the plain setters: nothing when Value equals the stored one, otherwise
  // store it and invalidate.
  template <typename T>
  void Change(T& Field, const T& Value) {
    if (Value == Field) return;
    Field = Value;
    Invalidate();
  }

  // Bar drawing shared by the raised and sunken looks: frame colours differ.
  void DrawBarLook(TBitmap* Bitmap, int l, int b, int r, int t, TColor Color, float Value, float SecondValue,
                   TColor FrameColor, TColor ShadowColor);

  // The defaults after construction.
  QString FTitle = QStringLiteral("TOstrel Bar Chart Control by the Ostrel Authors");
  QString FCaption = QStringLiteral("Mole Fraction in %");
  bool FBorder = true;
  bool FSecondSerieMarks = false;
  QString FNoSecondValueText;
  bool FFitTitle = false;
  QString FSecondSerieName;
  TColor FPaperColor = clBtnFace;
  TColor FEmptyBarColor = clBtnFace;
  std::uint8_t FBars = 12;
  std::uint8_t FCurrentBar = 0;
  float FUpperLimit = 100.0f;
  bool FLegend = true;
  int FValueMask = 2;
  bool FDownBar = true;
  TNotifyEvent FOnBarDown;
  // Keyboard state: the marker as last set (KeyBar holds it within Bars) and the key
  // that holds the call-out up (0: none).
  int FKeyBar = 0;
  int FCalloutKey = 0;
  bool FKeyUsed = false;
  void SetKeyBar(int Bar);
  void HideKeyCallout();
};
