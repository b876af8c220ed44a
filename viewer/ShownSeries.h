// TShownSeries: what the window shows that its components do not hold themselves —
// the series (or single data set), the file it came from, and which of its states is
// shown and which is the reference. One object holds these; the form, the spin edits,
// the controller, the snapshot tool and the tests read them here, and nobody keeps a
// copy of an index.
//
// It is changed only through the operations below, each named for its effect. Every
// operation that changes anything emits Changed once, after the change is complete;
// one that changes nothing emits nothing and returns false. No widget lives here.
#pragma once

#include "dataset/DataSeries.h"

#include <QObject>
#include <QString>
#include <vector>

class TShownSeries : public QObject {
  Q_OBJECT

 public:
  // Starts on the compiled-in data set.
  explicit TShownSeries(QObject* parent = nullptr);

  const TDataSeries& Series() const { return series_; }
  // The absolute path of the file behind the series; empty for the compiled-in set and
  // for a paste.
  const QString& Path() const { return path_; }
  // The shown and the reference state: indices into Series().States, always valid.
  int Shown() const { return shown_; }
  int Reference() const { return reference_; }
  // True for a series of more than one temperature, whose states the user chooses
  // among. A single state, or a single data set with explicit reference values, is
  // shown as the window always showed one.
  bool IsSeries() const { return !series_.ExplicitReference && series_.States.size() > 1; }
  // The states' temperatures, °C, strictly rising.
  const std::vector<double>& Temperatures() const { return temperatures_; }
  double ShownTemperature() const { return temperatures_[static_cast<std::size_t>(shown_)]; }
  double ReferenceTemperature() const { return temperatures_[static_cast<std::size_t>(reference_)]; }
  // The data set of the shown state against the reference state (ShownDataSet), or
  // against the compared state of the comparison (ComparedDataSet), composed once per
  // change.
  const TDataSet& ShownSet() const { return shownSet_; }
  // Counts the changes of the series itself (Open, Reload): what depends on the whole
  // series, not on the chosen states, is rebuilt only when it moves.
  quint64 SeriesGeneration() const { return generation_; }
  // True until the first Open: the compiled-in data set is shown.
  bool IsCompiledIn() const { return generation_ == 0; }

  // A second data set compared with the shown one, in place of the reference state:
  // another calculation of the same system. Its state at the shown temperature, or
  // the nearest one, gives the reference values (ComparedState).
  bool Comparing() const { return comparing_; }
  const TDataSeries& Comparison() const { return comparison_; }
  // The comparison's file (absolute), empty for none or a paste.
  const QString& ComparisonPath() const { return comparisonPath_; }
  // The comparison's state compared now: the one at the shown temperature, else the
  // nearest (the lower of two equally near); 0 without a comparison.
  int ComparedState() const { return compared_; }
  double ComparedTemperature() const;

  // Shows another series from path (empty: no file behind it), on state `shown`
  // against state `reference` (-1: the defaults, DefaultShownState and
  // DefaultReferenceState). Always a change.
  void Open(TDataSeries series, const QString& path, int shown = -1, int reference = -1);
  // The file behind the series was read again: the new series replaces the old one,
  // and the shown and reference states stay at the temperatures they had, compared
  // exactly; a temperature the new series lacks gives its nearest state.
  void Reload(TDataSeries series);
  // Moves the shown or the reference state (clamped into the series). False when it
  // was there already, or there is no series to choose in.
  bool ShowState(int state);
  bool SetReferenceState(int state);
  // The next hotter (+1) or colder (-1) state; false at either end.
  bool StepShown(int delta);
  // Compares with other, read from path (empty: no file), in place of the reference
  // state, or the comparison read again (the same path).
  void Compare(TDataSeries other, const QString& path);
  // Back to the reference state of the shown series; false when there was no
  // comparison.
  bool StopComparing();

 signals:
  void Changed();

 private:
  void Compose();

  TDataSeries series_;
  QString path_;
  std::vector<double> temperatures_;
  int shown_ = 0;
  int reference_ = 0;
  TDataSet shownSet_;
  quint64 generation_ = 0;
  bool comparing_ = false;
  TDataSeries comparison_;
  QString comparisonPath_;
  int compared_ = 0;
};

// The state a series opens on: the highest temperature (the compiled-in set, too,
// shows its hotter state against a cooler reference).
int DefaultShownState(const TDataSeries& series);
// The state of the series' reference temperature; the first state if none has it.
int DefaultReferenceState(const TDataSeries& series);
// The index of the state at exactly temperature t, else the nearest one (the lower of
// two equally near); -1 for an empty list.
int NearestState(const std::vector<double>& temperatures, double t);
