// TOverview: construction, properties, geometry of the current data, mouse and keyboard.
// The paint is in OverviewPaint.cpp; the accessible view (OverviewAccessible.cpp) hears
// of changes through the signals.
#include "chart/Overview.h"

#include "chart/OstrelGeometry.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// Metrics measures with this font and DrawCallout writes with it, so both stay on the same name
// and size; measured widths then fit what is drawn.
const QString kFontName = QStringLiteral("Arial");
constexpr int kFontSize = 8;

// Temperatures that are not finite set to the lowest finite one (0 without one).
void HoldFinite(std::vector<double>& Temperatures) {
  // Starts at +infinity so the first finite temperature lowers it. Example: {NaN, 3, 1, +inf}
  // becomes {1, 3, 1, 1}.
  double low = std::numeric_limits<double>::infinity();
  for (double t : Temperatures)
    if (std::isfinite(t)) low = std::min(low, t);
  // No finite temperature at all (an empty vector included) leaves low at infinity; 0 stands in
  // for it then.
  if (!std::isfinite(low)) low = 0;
  for (double& t : Temperatures)
    if (!std::isfinite(t)) t = low;
}

// The states by temperature, left to right; of equal ones the first left.
std::vector<int> ScreenOrderOf(const std::vector<double>& Temperatures) {
  std::vector<int> order(Temperatures.size());
  // Indices 0 ... n-1, sorted by temperature; stable_sort keeps equal temperatures in index order.
  // Example: {20, 10, 20} gives {1, 0, 2}.
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return Temperatures[static_cast<std::size_t>(a)] < Temperatures[static_cast<std::size_t>(b)];
  });
  return order;
}

bool SameTemperatures(const std::vector<double>& a, const std::vector<double>& b) {
  // NaN counts as equal to NaN here, since NaN == NaN is false and would otherwise make two NaN
  // entries differ.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](double x, double y) {
           return x == y || (std::isnan(x) && std::isnan(y));
         });
}

}  // namespace

TOverview::TOverview(QWidget* Owner) : TGraphicControl(Owner) {
  SetWidth(kDefaultWidth);
  SetHeight(kDefaultHeight);
  // StrongFocus lets Tab and a click give the chart the focus, which KeyDown needs.
  setFocusPolicy(Qt::StrongFocus);
}

TOverview::~TOverview() {
  // Nothing may fire an event while the chart goes away.
  OnShownChange = nullptr;
  OnReferenceChange = nullptr;
  OnCurveDown = nullptr;
}

// ---------------------------------------------------------------------------
// Properties

void TOverview::SetSeries(std::vector<double> Temperatures, std::vector<TOverviewCurve> Curves) {
  // Unchanged temperatures and curves return here: no repaint and no SeriesChanged.
  if (SameTemperatures(Temperatures, FTemperatures) && Curves == FCurves) return;
  // Before ScreenOrderOf, so the sort compares only finite values; a NaN would break the ordering
  // stable_sort relies on.
  HoldFinite(Temperatures);
  FTemperatures = std::move(Temperatures);
  FCurves = std::move(Curves);
  FOrder = ScreenOrderOf(FTemperatures);
  // The first and last states in screen order hold the lowest and highest temperature.
  FLow = FOrder.empty() ? 0 : FTemperatures[static_cast<std::size_t>(FOrder.front())];
  FHigh = FOrder.empty() ? 0 : FTemperatures[static_cast<std::size_t>(FOrder.back())];
  // After FTemperatures is replaced, since ClampState reads States() of the new series.
  FShownState = ClampState(FShownState);
  FReferenceState = ClampState(FReferenceState);
  if (FSelectedCurve >= static_cast<int>(FCurves.size())) FSelectedCurve = -1;
  // Counterparts go by the series' curve names, so a new series can pair or unpair comparison
  // curves.
  UpdateComparisonMatches();
  FXsStale = true;
  FMetricsStale = true;
  // The cached rows belong to the old series.
  FRows = TShareRows{};
  Invalidate();
  emit SeriesChanged();
}

void TOverview::SetComparison(std::vector<double> Temperatures, std::vector<TOverviewCurve> Curves, QString Name) {
  // Without curves there is nothing to draw: no comparison at all.
  if (Curves.empty()) {
    // Clearing these too makes a call with no curves store the same state as ClearComparison, so
    // Comparing() is false.
    Temperatures.clear();
    Name.clear();
  }
  if (SameTemperatures(Temperatures, FComparisonTemperatures) && Curves == FComparisonCurves &&
      Name == FComparisonName)
    return;
  HoldFinite(Temperatures);
  FComparisonTemperatures = std::move(Temperatures);
  FComparisonCurves = std::move(Curves);
  FComparisonName = std::move(Name);
  FComparisonOrder = ScreenOrderOf(FComparisonTemperatures);
  UpdateComparisonMatches();
  FMetricsStale = true;
  FXsStale = true;
  Invalidate();
}

void TOverview::UpdateComparisonMatches() {
  // Each comparison curve gets the first series curve of the same name, or -1. Example: series
  // {"A", "B"}, comparison {"B", "C"} gives {1, -1}; with duplicate series names the earliest
  // wins, as the inner loop stops at the first match.
  FComparisonMatches.assign(FComparisonCurves.size(), -1);
  for (std::size_t k = 0; k < FComparisonCurves.size(); ++k)
    for (std::size_t c = 0; c < FCurves.size() && FComparisonMatches[k] < 0; ++c)
      if (FCurves[c].Name == FComparisonCurves[k].Name) FComparisonMatches[k] = static_cast<int>(c);
}

std::vector<int> TOverview::ComparisonEntries() const {
  std::vector<int> entries;
  for (std::size_t k = 0; k < FComparisonMatches.size(); ++k)
    if (FComparisonMatches[k] < 0) entries.push_back(static_cast<int>(k));
  return entries;
}

QStringList TOverview::LegendNames() const {
  QStringList names;
  for (const TOverviewCurve& curve : FCurves) names << curve.Name;
  // The comparison's own entry, then only its curves without a counterpart; the matched ones share
  // their series curve's entry.
  if (Comparing()) {
    names << FComparisonName;
    for (const int k : ComparisonEntries()) names << FComparisonCurves[static_cast<std::size_t>(k)].Name;
  }
  return names;
}

void TOverview::SetMode(TOverviewMode Value) {
  // Any value other than the two modes falls back to stacked.
  if (Value != omStacked && Value != omLines) Value = omStacked;
  Change(FMode, Value);
}

// max(0, ...) keeps the upper bound at 0 without states, so std::clamp never gets a bound below
// its lower one.
int TOverview::ClampState(int Value) const { return std::clamp(Value, 0, std::max(0, States() - 1)); }

void TOverview::SetShownState(int Value) {
  Value = ClampState(Value);
  if (Value == FShownState) return;
  FShownState = Value;
  // The cursor alone: the picture under the markers stays good (PaintCursorOnly).
  TGraphicControl::Invalidate();
  emit ShownStateChanged();
}

void TOverview::Invalidate() {
  // Any other change makes the kept picture stale, forcing a full paint.
  FUnder.Valid = false;
  TGraphicControl::Invalidate();
}

void TOverview::SetReferenceState(int Value) { Change(FReferenceState, ClampState(Value)); }

void TOverview::SetSelectedCurve(int Value) {
  // Any out-of-range value, such as 5 with three curves, reads -1.
  if (Value < 0 || Value >= static_cast<int>(FCurves.size())) Value = -1;
  Change(FSelectedCurve, Value);
}

void TOverview::SetAxisTitle(const QString& Value) { Change(FAxisTitle, Value); }

void TOverview::SetUnitText(const QString& Value) {
  if (Value == FUnitText) return;
  FUnitText = Value;
  Invalidate();
  // The unit appears in the call-out and the accessible text, so listeners hear of it.
  emit SeriesChanged();
}

void TOverview::SetPaperColor(TColor Value) { Change(FPaperColor, Value); }

void TOverview::SetLegend(bool Value) {
  if (Value == FLegend) return;
  FLegend = Value;
  // The legend's width changes the plot, so text metrics and state columns are both recomputed.
  FMetricsStale = true;
  FXsStale = true;
  Invalidate();
}

// ---------------------------------------------------------------------------
// Geometry of the current size and data

TOverviewMetrics TOverview::Metrics() const {
  // Cached until a change sets FMetricsStale; the canvas font is saved and restored so the
  // caller's font survives the measuring.
  if (!FMetricsStale) return FMetrics;
  TFont& font = *Canvas->Font;
  const TFont saved = font;
  font.Name = kFontName;
  font.Size = kFontSize;
  font.Style = 0;
  FMetrics.TextHeight = Canvas->TextHeight(QStringLiteral("0"));
  FMetrics.ShareLabel = Canvas->TextWidth(QStringLiteral("100"));
  FMetrics.LegendWidth = 0;
  FMetrics.LegendEntries = 0;
  if (FLegend && !FCurves.empty()) {
    // Measured in bold, as the selected entry is written.
    font.Style = fsBold;
    const QStringList names = LegendNames();
    int widest = 0;
    for (const QString& name : names) widest = std::max(widest, Canvas->TextWidth(name));
    FMetrics.LegendWidth = OverviewLegendWidth(FMetrics.TextHeight, widest);
    // Counts the comparison's entries as well, unlike the legend hit test in CurveAt.
    FMetrics.LegendEntries = static_cast<int>(names.size());
  }
  font = saved;
  FMetricsStale = false;
  return FMetrics;
}

TOverviewLayout TOverview::Layout() const { return OverviewLayout(Width(), Height(), Metrics()); }

void TOverview::UpdateStateColumns() const {
  // Recomputed when the data changed or the control's size differs from the size the columns were
  // made for.
  if (!FXsStale && FXsSize == size()) return;
  const TRect plot = Layout().Plot;
  FXs.resize(FTemperatures.size());
  for (std::size_t s = 0; s < FTemperatures.size(); ++s) FXs[s] = XOfTemperature(plot, FLow, FHigh, FTemperatures[s]);
  FXsSize = size();
  FXsStale = false;
}

int TOverview::StateX(int State) const {
  UpdateStateColumns();
  if (State < 0 || State >= States()) {
    const TRect plot = Layout().Plot;
    // A state outside the series still gets a column: XOfTemperature is given the range 0 ... 0
    // and temperature 0.
    return XOfTemperature(plot, 0, 0, 0);
  }
  return FXs[static_cast<std::size_t>(State)];
}

int TOverview::StateAt(int X) const {
  UpdateStateColumns();
  // Of equally near states the leftmost on screen: scan in screen order.
  std::vector<int> xs(FOrder.size());
  // Columns in screen order, so NearestState's index k maps back to a state through FOrder; -1
  // passes through unchanged.
  for (std::size_t k = 0; k < FOrder.size(); ++k) xs[k] = FXs[static_cast<std::size_t>(FOrder[k])];
  const int k = NearestState(xs, X);
  return k < 0 ? -1 : FOrder[static_cast<std::size_t>(k)];
}

TRect TOverview::LegendRow(int Entry) const {
  const TOverviewLayout layout = Layout();
  // An entry past the room the layout gives, or any entry without a legend, yields an empty
  // rectangle.
  if (Entry < 0 || Entry >= OverviewLegendRoom(layout, Metrics().LegendEntries)) return {};
  return OverviewLegendEntry(layout, Metrics().TextHeight, Entry).Row;
}

int TOverview::ShareY(double Share) const { return YOfShare(Layout().Plot, Share); }

int TOverview::CurveAt(int X, int Y) const {
  const TOverviewLayout layout = Layout();
  // The legend: the series' curves' entries (the comparison's select nothing).
  const int h = Metrics().TextHeight;
  // Only the series' curves are hit-tested in the legend; the comparison's entries, listed after
  // them, select nothing.
  for (int c = 0; c < OverviewLegendRoom(layout, static_cast<int>(FCurves.size())); ++c) {
    const TRect row = OverviewLegendEntry(layout, h, c).Row;
    if (X >= row.Left && X < row.Right && Y >= row.Top && Y < row.Bottom) return c;
  }
  // While OverviewShowsNotice holds for the plot, no point on it selects a curve.
  if (OverviewShowsNotice(layout.Plot)) return -1;
  UpdateStateColumns();
  return OverviewCurveAt(FCurves, FXs, FOrder, layout.Plot, FMode == omStacked, X, Y);
}

// ---------------------------------------------------------------------------
// Texts

QString TOverview::NumberText(double Value, int Decimals) {
  QLocale locale;
  // Group separators are dropped, so 1234.5 with 2 decimals reads "1234.50" in the C locale;
  // decimals are held within 0 ... 8.
  locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
  return locale.toString(Value, 'f', std::clamp(Decimals, 0, 8));
}

QStringList TOverview::CalloutLines(int State) const {
  QStringList lines;
  // A state outside the series gives no lines, and DrawCallout then draws nothing.
  if (State < 0 || State >= States()) return lines;
  const double t = FTemperatures[static_cast<std::size_t>(State)];
  // A whole temperature without decimals, another with one.
  lines << NumberText(t, t == std::trunc(t) ? 0 : 1) + QStringLiteral(" °C");
  for (const TOverviewCurve& curve : FCurves) {
    const QString share =
        OverviewPresent(curve, State)
            ? NumberText(curve.Values[static_cast<std::size_t>(State)], 2) + QLatin1Char(' ') + FUnitText
            : QStringLiteral("—");
    lines << curve.Name + QStringLiteral(": ") + share;
  }
  return lines;
}

// In the bar chart's call-out style (its box, pointer and colours, CalloutShapes), with
// one line per text. A box too tall to stand above the pointer is moved down to fit in
// the control, its pointer still on the pressed column.
void TOverview::DrawCallout(int State, int X, int Y) {
  const QStringList lines = CalloutLines(State);
  if (lines.isEmpty()) return;
  // Drawing straight onto the screen's picture makes the kept picture wrong, so the next paint
  // must be a full one.
  FUnder.Valid = false;  // drawn on the screen's picture: the next paint is a full one
  Canvas->Font->Name = kFontName;
  Canvas->Font->Size = kFontSize;
  Canvas->Font->Style = 0;
  Canvas->Font->Color = TextColorOn(clInfoBk);
  int width = 0;
  for (const QString& line : lines) width = std::max(width, Canvas->TextWidth(line));
  const int lineHeight = Canvas->TextHeight(lines.front());
  const int height = lineHeight * static_cast<int>(lines.size());
  const TRect plot = Layout().Plot;
  // Keeps y at least height + 5 so the box fits above it; the max keeps clamp's bounds ordered in
  // a control shorter than the box. Example: four 12-pixel lines give height 48, so Y = 20 becomes
  // 53.
  const int y = std::clamp(Y, height + 5, std::max(height + 5, Height() - 1));
  const TCalloutShapes shapes = CalloutShapes(X, y, width, height, plot.Left, plot.Width());

  Canvas->Pen->Color = TextColorOn(clInfoBk);
  Canvas->Pen->Width = 1;
  Canvas->Pen->Mode = pmCopy;
  Canvas->Brush->Color = clInfoBk;
  Canvas->Brush->Style = bsSolid;
  // Box first, the text over it, the pointer in red last.
  Canvas->Polygon(shapes.Box);
  for (int k = 0; k < lines.size(); ++k) Canvas->TextOut(shapes.Text.X, shapes.Text.Y + k * lineHeight, lines[k]);
  Canvas->Brush->Color = clRed;
  Canvas->Polygon(shapes.Pointer);
}

// ---------------------------------------------------------------------------
// The user's choices

void TOverview::UserShown(int State) {
  // Out-of-range states and the current state fire nothing, so OnShownChange reports real moves
  // only.
  if (State < 0 || State >= States() || State == FShownState) return;
  SetShownState(State);
  if (OnShownChange) OnShownChange(State);
}

void TOverview::UserReference(int State) {
  if (State < 0 || State >= States() || State == FReferenceState) return;
  SetReferenceState(State);
  if (OnReferenceChange) OnReferenceChange(State);
}

void TOverview::UserCurve(int Curve) {
  if (Curve < 0 || Curve >= static_cast<int>(FCurves.size())) return;
  SetSelectedCurve(Curve);
  // Fires even when the curve was selected already; SetSelectedCurve then changes nothing.
  if (OnCurveDown) OnCurveDown(Curve);
}

// ---------------------------------------------------------------------------
// Mouse
//
// A move reports its state at once and only asks for a repaint (Invalidate, which Qt
// merges into one paint event): moves that arrive faster than paints queue no work, the
// next paint shows the latest state.

void TOverview::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  // Without states there is nothing to hit; the base handler has already run.
  if (States() == 0) return;
  const TOverviewLayout layout = Layout();
  if (OverviewShowsNotice(layout.Plot)) return;
  // The plot plus a margin: 4 pixels left, right and below, 8 above.
  const bool onPlot = X >= layout.Plot.Left - 4 && X < layout.Plot.Right + 4 && Y >= layout.Plot.Top - 8 &&
                      Y < layout.Plot.Bottom + 4;
  switch (Button) {
    case mbLeft: {
      // Found before the plot test, so off the plot only a legend entry can select a curve.
      const int curve = CurveAt(X, Y);
      if (!onPlot) {
        // The legend: selection only.
        if (curve >= 0) UserCurve(curve);
        return;
      }
      // Shift moves the reference only and selects no curve.
      if (Shift & ssShift) {
        FDrag = TDrag::Reference;
        UserReference(StateAt(X));
        return;
      }
      FDrag = TDrag::Shown;
      if (curve >= 0) UserCurve(curve);
      UserShown(StateAt(X));
      break;
    }
    case mbRight:
      if (!onPlot) return;
      // Remembered so the right button's release repaints and removes the call-out.
      FCallout = true;
      DrawCallout(StateAt(X), X, Y);
      break;
    case mbMiddle:
      break;
  }
}

void TOverview::MouseMove(TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  // The left button is no longer held, so any drag ends even though MouseUp went elsewhere.
  if (!(Shift & ssLeft)) FDrag = TDrag::None;  // the release went elsewhere
  switch (FDrag) {
    case TDrag::Shown:
      UserShown(StateAt(X));
      break;
    case TDrag::Reference:
      UserReference(StateAt(X));
      break;
    case TDrag::None:
      break;
  }
}

void TOverview::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft) FDrag = TDrag::None;
  if (Button == mbRight && FCallout) {
    FCallout = false;
    Invalidate();  // the repaint takes the call-out away
  }
}

// ---------------------------------------------------------------------------
// Keyboard

int TOverview::StepState(int State, int Steps) const {
  // A state not in FOrder starts from screen position 0. Example: 5 states, State at position 3,
  // PageUp: 3 + 10 clamps to 4, the rightmost. long long keeps k + Steps from overflowing when
  // Steps is ±States().
  if (FOrder.empty()) return -1;
  const auto at = std::find(FOrder.begin(), FOrder.end(), State);
  const long long k = at == FOrder.end() ? 0 : at - FOrder.begin();
  const long long last = static_cast<long long>(FOrder.size()) - 1;
  return FOrder[static_cast<std::size_t>(std::clamp<long long>(k + Steps, 0, last))];
}

bool TOverview::ShowsFocus() const {
  // WA_KeyboardFocusChange is set by Qt when focus moved by keyboard; FKeyUsed covers keys pressed
  // after a click gave the focus.
  return hasFocus() && (FKeyUsed || window()->testAttribute(Qt::WA_KeyboardFocusChange));
}

void TOverview::KeyDown(int& Key, TShiftState Shift) {
  // The first key while focused switches the focus frame on, so a repaint is needed.
  if (!FKeyUsed && hasFocus()) {
    FKeyUsed = true;
    Invalidate();
  }
  // Alt and Ctrl combinations leave Key untouched for other handlers.
  if (States() == 0 || (Shift & (ssAlt | ssCtrl)) != 0) return;
  const bool reference = (Shift & ssShift) != 0;
  const int from = reference ? FReferenceState : FShownState;
  const int all = States();
  int to = 0;
  switch (Key) {
    case Qt::Key_Left:
      to = StepState(from, -1);
      break;
    case Qt::Key_Right:
      to = StepState(from, 1);
      break;
    case Qt::Key_PageDown:
      to = StepState(from, -10);
      break;
    case Qt::Key_PageUp:
      to = StepState(from, 10);
      break;
    case Qt::Key_Home:
      // -States() steps always clamp to screen position 0; End likewise reaches the last.
      to = StepState(from, -all);
      break;
    case Qt::Key_End:
      to = StepState(from, all);
      break;
    default:
      return;
  }
  if (reference)
    UserReference(to);
  else
    UserShown(to);
  // Zero marks the key as handled.
  Key = 0;
}

void TOverview::DoEnter() { Invalidate(); }

void TOverview::DoExit() {
  // Forgetting key use hides the focus frame after the next focus by mouse; ending the drag stops
  // a move that lost the focus.
  FKeyUsed = false;
  FDrag = TDrag::None;
  Invalidate();
}
