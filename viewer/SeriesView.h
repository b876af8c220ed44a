// What the window shows of a temperature series: the data set of one shown state
// compared with one reference state, the choice of a state for a temperature the user
// typed, and the phase shares against temperature for the clipboard. Widget-free, so
// that the controller, the snapshot tool and the tests compose the same data set.
#pragma once

#include "dataset/DataSeries.h"

#include <QLocale>
#include <QString>
#include <limits>
#include <vector>

// The data set the form shows for state `shown` of series with the reference values
// of state `reference` (indices into series.States, clamped into range).
//
// A series with explicit reference values (one state: the compiled-in set, a
// "phase-composition/1" file) gives exactly the data set it came from; the indices
// are then ignored.
//
// Any other series: the phases of the shown state in the series' order (every state
// lists every phase, so bars keep their places across temperatures; an absent phase
// has share 0 and no components). MolRef/MassRef come from the reference state's
// phase of the same name, and each component's from the same-named component of that
// phase; NoReference where the reference state lacks the phase (or it is absent
// there) or the component: absent, not 0. The title names the shown
// temperature: the series' title followed by ", T=1100 °C", or, for a series without
// a title, "Соотношение фаз при T=1100C" in the compiled-in title's style (in the
// interface's language: a translated text, unlike the series' own title). The data
// set's reference temperature is the reference state's, rounded to a whole degree.
TDataSet ShownDataSet(const TDataSeries& series, int shown, int reference);

// A reference value that does not exist: the reference state lacks the phase or the
// component. Charts draw no mark for it; texts say it is absent.
inline constexpr float NoReference = std::numeric_limits<float>::quiet_NaN();
inline bool HasReference(float value) { return value == value; }

// The data set of state `shown` of series (as ShownDataSet) compared with state
// `compared` of another series: the reference values are that state's, phases and
// components matched by name, exactly or else without regard to case; NoReference
// where the other series lacks them. The reference temperature is the compared
// state's (rounded to a whole degree), unless other is a single data set.
TDataSet ComparedDataSet(const TDataSeries& series, int shown, const TDataSeries& other, int compared);

// A temperature as the window writes it, to the hundredth: whole degrees without a
// decimal part, otherwise without trailing zeros ("1100", "1050.5", "1226.85").
QString TemperatureText(double celsius);

// The index of the state a spin edit's value chooses, the current state being
// `current` (shown as its temperature rounded to a whole degree): a value exactly one
// increment off that is a step (the arrows, the Up/Down keys, the wheel) and chooses
// the neighbouring state in its direction, however far it lies; any other value
// chooses the state nearest to it (the lower one of two equally near), so a value
// typed between two states snaps to the nearer. temperatures rise strictly; an empty
// list gives -1.
int ChooseState(const std::vector<double>& temperatures, int current, int value, int increment);

// The spin edits' increment for these temperatures: the smallest spacing of two
// neighbouring states rounded to a whole degree, at least 1 (1 for a single state).
int TemperatureIncrement(const std::vector<double>& temperatures);

// The temperatures of the series' states, in order.
std::vector<double> SeriesTemperatures(const TDataSeries& series);

// The phase shares against temperature as tab-separated text a spreadsheet pastes as
// a table: a header row "T, C" and each phase's name once per unit ("Жидкость, мол.%"
// ... then "Жидкость, масс.%" ..., the units in the interface's language), then one row
// per state. Lines end with "\n";
// numbers use the locale's decimal point.
QString SeriesSharesText(const TDataSeries& series, const QLocale& locale);
