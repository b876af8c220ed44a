// OpenCalphad's table of a STEP calculation (the command LIST EXCELL_CSV_FILE T NP(*)):
// comma-separated, a quoted header ("T" and one "NP(phase)" per phase), one row per
// calculated equilibrium, numbers as Fortran writes them (1.23450E+03, maybe with a D
// or no exponent letter), the temperature in kelvin, an empty cell where a phase is not
// part of the equilibrium. It holds the phases' amounts only: no phase's make-up, so no
// mass basis either.
//
// docs/formats/opencalphad.md describes what is read and what is left aside.
#pragma once

#include "dataset/DataSource.h"
#include "dataset/DataSeries.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The phases' amounts over temperature, as far as a file of amounts tells them: no
// component of any phase, no mass basis.
struct TAmountState {
  double Temperature = 0;   // °C
  std::vector<double> Mol;  // per phase: its share of all phases' moles, per cent; 0 where absent
};

struct TAmountSeries {
  std::vector<QString> Phases;      // 1 ... MaxPhases, each present at some temperature, in column order
  std::vector<TAmountState> States;  // 1 ... MaxStates, by strictly rising temperature
  double ReferenceTemperature = 0;   // the lowest temperature
};

struct TAmountSeriesResult {
  std::optional<TAmountSeries> Series;
  QString Error;  // "FILE: line L, column C (header "H"): what is wrong"; empty when Series holds a value
};

// True when the first line that is not blank (after an optional UTF-8 byte-order mark)
// starts with the quoted header "T" followed by a quoted "NP(" header (any case).
bool LooksLikeOpenCalphadCsv(const QByteArray& bytes);

// The amounts, or one message naming the file, the line and the rule.
TAmountSeriesResult ParseOpenCalphadAmounts(const QByteArray& bytes, const QString& fileName);

// The amounts as a series: every phase at every state, its row's Mol the share, its
// colour from the palette by column order, its Mass 0 and no components: a series
// without compositions and without mass shares (TDataSeries::Compositions, MassShares).
TDataSeries SeriesFromAmounts(const TAmountSeries& amounts);

// ParseOpenCalphadAmounts, then SeriesFromAmounts. source, when given, receives the
// program's name (the file names nothing else of its origin).
TDataSeriesResult ParseOpenCalphadCsv(const QByteArray& bytes, const QString& fileName,
                                      TDataSource* source = nullptr);
