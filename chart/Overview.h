/// @file
/// TOverview: a self-painting chart of phase shares against temperature over a series
/// of states, as stacked areas or as lines, with a cursor at the shown state and a mark
/// at the reference state, that the user moves with the mouse and the keyboard. It
/// steers the window's bar charts: the owner listens to OnShownChange,
/// OnReferenceChange and OnCurveDown and refills them.
///
/// Drawn through the control's canvas like the bar chart, so the same code paints the
/// screen at any device pixel ratio, figures (Render onto a QPainter: SVG, PDF, a
/// printer) and the light and dark palettes.
#pragma once

#include "chart/OverviewGeometry.h"
#include "platform/GraphicControl.h"
#include "platform/Types.h"

#include <QString>
#include <functional>
#include <vector>

/// The chart (see the top of this file). Properties are read by Name() and written by
/// SetName(), and are Qt properties of the same names as well. Every setter compares
/// first and does nothing when the value is unchanged; otherwise it stores and
/// invalidates. Values outside a property's limits are held within them quietly.
///
/// Mouse: a left press on the plot moves the cursor to the nearest state and, when it
/// lands on a curve's area (stacked) or within 4 rows of its line (lines), selects that
/// curve as well: one click does both, since the bar charts show the phase at the
/// state. Dragging moves the cursor state by state. Shift with a left press sets the
/// reference state instead. A left press on a legend entry selects its curve only. A
/// held right button shows a call-out with the temperature and every curve's share at
/// the nearest state; it goes on release.
///
/// Keyboard (the chart takes the focus by Tab and by click): Left/Right one state,
/// PageDown/PageUp ten states, Home/End the first and last state on screen, with Shift
/// the same for the reference state.
class TOverview : public TGraphicControl {
  Q_OBJECT
  Q_PROPERTY(TOverviewMode Mode READ Mode WRITE SetMode)
  Q_PROPERTY(int ShownState READ ShownState WRITE SetShownState)
  Q_PROPERTY(int ReferenceState READ ReferenceState WRITE SetReferenceState)
  Q_PROPERTY(int SelectedCurve READ SelectedCurve WRITE SetSelectedCurve)
  Q_PROPERTY(QString AxisTitle READ AxisTitle WRITE SetAxisTitle)
  Q_PROPERTY(QString UnitText READ UnitText WRITE SetUnitText)
  Q_PROPERTY(TColor PaperColor READ PaperColor WRITE SetPaperColor)
  Q_PROPERTY(bool Legend READ Legend WRITE SetLegend)

 public:
  /// How the curves are drawn: stacked areas, each curve's share on the shares of the
  /// curves before it, or a line per curve from zero.
  enum TOverviewMode : int { omStacked, omLines };
  Q_ENUM(TOverviewMode)

  /// The size after construction.
  ///@{
  static constexpr int kDefaultWidth = 480;
  static constexpr int kDefaultHeight = 240;
  ///@}

  /// An empty chart (no states, no curves) of kDefaultWidth x kDefaultHeight.
  explicit TOverview(QWidget* Owner = nullptr);
  ~TOverview() override;

  /// The series: a temperature in °C per state (in any order; the states stand on
  /// screen by temperature, the first of equal ones left) and the curves in their
  /// stacking and legend order. A temperature that is not finite reads as the lowest
  /// finite one. ShownState and ReferenceState are held within the new states;
  /// SelectedCurve becomes -1 when its curve is gone.
  void SetSeries(std::vector<double> Temperatures, std::vector<TOverviewCurve> Curves);
  /// The series as set.
  ///@{
  const std::vector<double>& Temperatures() const { return FTemperatures; }
  const std::vector<TOverviewCurve>& Curves() const { return FCurves; }
  int States() const { return static_cast<int>(FTemperatures.size()); }
  ///@}

  /// A comparison: another data set's temperatures (°C, in any order, as for SetSeries)
  /// and curves, drawn as dashed lines over the series (kDashLength, kDashPeriod): in the
  /// stacked mode at the upper edge of each curve's band in the comparison's own stack,
  /// in the lines mode at its share. The comparison's states stand at their own
  /// temperatures on the series' axis; the parts outside the plot are clipped. Absences
  /// as in the lines mode: a segment only between two neighbouring states where the curve
  /// is present at both, a present state between two absent ones a 5 x 5 mark.
  ///
  /// A comparison curve named as a curve of the series is its counterpart, drawn in its
  /// own colour (the owner gives it the series curve's colour) and listed by that curve's
  /// legend entry. The legend then lists, after the series' curves, an entry for the
  /// comparison (a dashed swatch in the paper's ink and Name, the other data set's name)
  /// and one for every other comparison curve (a dashed swatch in its colour and its
  /// name). Empty temperatures and curves: no comparison, the picture as without one.
  void SetComparison(std::vector<double> Temperatures, std::vector<TOverviewCurve> Curves, QString Name);
  void ClearComparison() { SetComparison({}, {}, {}); }
  /// The comparison as set.
  ///@{
  const std::vector<double>& ComparisonTemperatures() const { return FComparisonTemperatures; }
  const std::vector<TOverviewCurve>& ComparisonCurves() const { return FComparisonCurves; }
  const QString& ComparisonName() const { return FComparisonName; }
  bool Comparing() const { return !FComparisonCurves.empty(); }
  ///@}

  /// Stacked areas (the default) or lines.
  ///@{
  TOverviewMode Mode() const { return FMode; }
  void SetMode(TOverviewMode Value);
  ///@}
  /// The state at the cursor, 0 ... States() - 1 (0 without states); held within them.
  /// Setting it fires no event (the owner knows); the user's moves do.
  ///@{
  int ShownState() const { return FShownState; }
  void SetShownState(int Value);
  ///@}
  /// The reference state, marked by a dashed line; held like ShownState.
  ///@{
  int ReferenceState() const { return FReferenceState; }
  void SetReferenceState(int Value);
  ///@}
  /// The highlighted curve, drawn in its colour while the others are muted; -1 for none
  /// (all in their colours). A value outside 0 ... Curves - 1 reads -1.
  ///@{
  int SelectedCurve() const { return FSelectedCurve; }
  void SetSelectedCurve(int Value);
  ///@}
  /// The temperature axis's title, below its labels.
  ///@{
  QString AxisTitle() const { return FAxisTitle; }
  void SetAxisTitle(const QString& Value);
  ///@}
  /// The share axis's unit, above its labels (and after each share in the call-out).
  ///@{
  QString UnitText() const { return FUnitText; }
  void SetUnitText(const QString& Value);
  ///@}
  /// The background; texts, axes and the cursor are in its ink (TextColorOn).
  ///@{
  TColor PaperColor() const { return FPaperColor; }
  void SetPaperColor(TColor Value);
  ///@}
  /// Whether the legend (swatch and name per curve) stands right of the plot.
  ///@{
  bool Legend() const { return FLegend; }
  void SetLegend(bool Value);
  ///@}

  /// The user's choices, fired after the property changed: the cursor's state, the
  /// reference state, the curve clicked (also when it was selected already). Empty: none.
  ///@{
  using TStateEvent = std::function<void(int State)>;
  TStateEvent OnShownChange;
  TStateEvent OnReferenceChange;
  TStateEvent OnCurveDown;
  ///@}

  /// Geometry of the current size and data, the same the paint and the mouse use.
  ///@{
  /// The plot's inside and the legend's box.
  TOverviewLayout Layout() const;
  /// The column of State's temperature; the middle of the plot for a state outside the series.
  int StateX(int State) const;
  /// The state nearest the column X; -1 without states.
  int StateAt(int X) const;
  /// The row of Share's upper edge (YOfShare).
  int ShareY(double Share) const;
  /// The curve under (X, Y), on the plot or on the legend; -1 for none.
  int CurveAt(int X, int Y) const;
  /// The legend's entries: the series' curves, then with a comparison its own entry and
  /// its curves without a counterpart. Each entry's name as given (the paint cuts a name
  /// too long for its column short with an ellipsis) and its row (an empty rectangle for
  /// an entry without room or without a legend).
  ///@{
  QStringList LegendNames() const;
  TRect LegendRow(int Entry) const;
  ///@}
  /// The lowest and highest temperature (0, 0 without states).
  double LowTemperature() const { return FLow; }
  double HighTemperature() const { return FHigh; }
  /// The states from left to right on screen.
  const std::vector<int>& ScreenOrder() const { return FOrder; }
  ///@}

  /// A muted colour: Color mixed halfway with Paper (both resolved now), for the curves
  /// that are not selected.
  static TColor Muted(TColor Color, TColor Paper);
  /// A share or temperature as the call-out and the accessible view write it: the
  /// default locale's digits and decimal point, no group separators, Decimals places.
  static QString NumberText(double Value, int Decimals);
  /// The call-out's lines for State: the temperature, then "name: share unit" per curve
  /// ("—" for an absent one).
  QStringList CalloutLines(int State) const;
  /// Draws the call-out for State on the control's canvas, pointing at (X, Y).
  void DrawCallout(int State, int X, int Y);

  /// Whether the paint draws the focus frame: focused and the keyboard in use.
  bool ShowsFocus() const;

  /// Asks for a repaint of the whole chart (TGraphicControl::Invalidate). A move of the
  /// cursor alone asks for less: the next on-screen paint redraws the cursor's old and new
  /// strips over the picture the last full paint kept (PaintCursorOnly).
  void Invalidate();

 signals:
  /// The shown state moved (by the user or the owner); the series or the unit changed.
  /// The accessible view (OverviewAccessible.h) tells assistive technology.
  ///@{
  void ShownStateChanged();
  void SeriesChanged();
  ///@}

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(int& Key, TShiftState Shift) override;
  void DoEnter() override;
  void DoExit() override;

 private:
  template <typename T>
  void Change(T& Field, const T& Value) {
    if (Value == Field) return;
    Field = Value;
    Invalidate();
  }
  int ClampState(int Value) const;
  // The user's choices: store, repaint later, tell the owner and assistive technology.
  void UserShown(int State);
  void UserReference(int State);
  void UserCurve(int Curve);
  // Moves a state by Steps places on screen (negative: left); Home/End: to an end.
  int StepState(int State, int Steps) const;
  // Text metrics of the labels' font, measured on the control's canvas.
  TOverviewMetrics Metrics() const;
  void UpdateStateColumns() const;
  // The rows of the curves on Plot (FRows): made on first use for a plot and a series.
  const std::vector<int>& ShareRows(const TRect& Plot);
  const std::vector<int>& EdgeRows(const TRect& Plot);

  // Paint steps (OverviewPaint.cpp), on the control's canvas.
  void DrawAxes(const TOverviewLayout& Layout);
  void DrawStacked(const TRect& Plot);
  void DrawLines(const TRect& Plot);
  void DrawMarkers(const TRect& Plot);
  void DrawLegend(const TOverviewLayout& Layout);
  void DrawComparison(const TRect& Plot);
  void DrawDashedSwatch(const TRect& Swatch, TColor Color);
  void DrawFocus();
  TColor CurveColor(int Curve) const;
  // The cursor-only repaint (OverviewPaint.cpp): KeepUnderMarkers, in a full on-screen
  // paint, keeps the picture as it stands before the markers (at ratio 1 only what lies
  // under the cursor's marks); PaintCursorOnly, when only the cursor moved since, puts
  // that picture back under the cursor's old strip and draws the markers and the plot's
  // frame again: the pixels a full paint would give.
  bool PaintsOnScreen() const;
  void KeepUnderMarkers(const TOverviewLayout& Layout);
  bool PaintCursorOnly();
  // Keeps, at ratio 1, the pixels under the cursor's marks at column X; false without memory.
  bool KeepUnderCursor(const TRect& Plot, int X);
  // The colour of comparison curve Curve: its counterpart's as CurveColor gives it, its
  // own (muted while another curve is selected) without one.
  TColor ComparisonColor(int Curve) const;
  // The comparison's curves listed in the legend (those without a counterpart).
  std::vector<int> ComparisonEntries() const;
  void UpdateComparisonMatches();

  std::vector<double> FTemperatures;
  std::vector<TOverviewCurve> FCurves;
  std::vector<int> FOrder;  // states by temperature, left to right
  double FLow = 0, FHigh = 0;
  TOverviewMode FMode = omStacked;
  int FShownState = 0;
  int FReferenceState = 0;
  int FSelectedCurve = -1;
  QString FAxisTitle = QStringLiteral("T, °C");
  QString FUnitText = QStringLiteral("%");
  TColor FPaperColor = clBtnFace;
  bool FLegend = true;
  std::vector<double> FComparisonTemperatures;
  std::vector<TOverviewCurve> FComparisonCurves;
  QString FComparisonName;
  std::vector<int> FComparisonOrder;    // the comparison's states by temperature, left to right
  std::vector<int> FComparisonMatches;  // per comparison curve: its counterpart in FCurves, or -1
  // The columns of the states for the size they were computed at (mutable: a cache of
  // the geometry, made on first use after a change).
  mutable std::vector<int> FXs;
  mutable QSize FXsSize;
  mutable bool FXsStale = true;
  mutable TOverviewMetrics FMetrics;
  mutable bool FMetricsStale = true;
  // The rows of the curves for the plot rows Top ... Bottom they were computed for, kept
  // from paint to paint (each costs a division and a rounding in extended precision):
  // Shares[c * States() + s] is YOfShare of curve c's share at state s; Edges[c * n + k]
  // the row of the shares of curves 0 ... c - 1 summed at the k-th state on screen, for
  // c = 0 ... curves (DrawStacked). Emptied by a new series and by another plot.
  struct TShareRows {
    int Top = 0;
    int Bottom = 0;
    std::vector<int> Shares;
    std::vector<int> Edges;
  };
  TShareRows FRows;
  // Mouse: the left button drags the cursor (or, with Shift, the reference); the right
  // button holds the call-out.
  enum class TDrag { None, Shown, Reference };
  TDrag FDrag = TDrag::None;
  bool FCallout = false;
  bool FKeyUsed = false;
  // The picture under the markers (KeepUnderMarkers) and what it was painted for; Valid
  // goes false at every Invalidate() and drawing outside Paint().
  struct TUnderMarkers {
    bool Valid = false;
    QSize Size;
    qreal Ratio = 0;
    qint64 Palette = 0;
    bool Focus = false;
    int CursorX = 0;  // the column the cursor stands at on screen
    // Where Image's top left pixel lies, in logical pixels.
    int Left = 0;
    int Top = 0;
    // At ratio 1 the pixels under the cursor's marks at CursorX (the box around its
    // triangle and its line); at another, a copy of the screen's list of shapes, made into
    // Image (device pixels of the whole control) at the first cursor-only paint.
    QImage Image;
    std::shared_ptr<TShapeList> List;
    std::unique_ptr<TCanvas> Source;  // draws Image, for CopyRect
  };
  TUnderMarkers FUnder;
};
