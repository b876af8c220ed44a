// Where a series read from a calculation program's export came from: the program, what
// the file says of itself, the pressure of each state, and what the reader could read
// but the series cannot hold. Filled by the readers of program exports (MageminCsv.h,
// PerplexTable.h, ThermochimicaReader.h, OpenCalphadReader.h) through an optional
// out-parameter, and by the JSON reader from a series file's "source" (which the JSON
// writer writes from it), for the window to show beside the series (its title), for
// the metadata of figures and for files written from the series. Qt Core only.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A table of the phases' amounts without their make-up (a Perple_X .tab of the modes of
// all phases): read in full, though a series cannot hold a phase without components.
struct TAmountTable {
  std::vector<QString> Phases;               // in the order of their first column
  std::vector<double> Temperatures;          // °C, rising, one per state
  std::vector<double> Pressures;             // PressureUnit, one per state; empty when the file has none
  std::vector<std::vector<double>> Amounts;  // [state][phase], per cent of the state's sum; 0 when absent
  friend bool operator==(const TAmountTable&, const TAmountTable&) = default;
};

struct TDataSource {
  QString Program;         // "MAGEMin", "Perple_X", "Thermochimica", "OpenCalphad"
  QString Version;         // the program's version where the file says it; else empty
  QString FormatRevision;  // the revision tag of the file's layout ("6.6.6"); else empty
  QString Title;           // the file's own title line; else empty
  QString Database;        // the thermodynamic database where the file says it; else empty
  // The basis of the phases' amounts as the file gives them: "mol%", "wt%", "mol% and
  // wt%", "vol%", or "not stated (Perple_X's proportions option)".
  QString AmountBasis;
  QString CompositionBasis;  // the same for the components' shares; empty without them
  QString PressureUnit;      // "kbar", "bar"; empty when the file gives no pressure
  // The pressure of each state of the series, in PressureUnit, in the series' order;
  // empty when the file gives no pressure.
  std::vector<double> Pressures;
  // One line about the calculation the file describes ("pressure 1 atm"); else empty.
  QString Details;
  // What was read and left out, one sentence each ("3 system rows (the whole system)").
  std::vector<QString> Ignored;
  // Set for a table of amounts only; the series is then refused (see the readers).
  std::optional<TAmountTable> AmountsOnly;
};

// What the source says of the data in one line: the program, its version, the database
// and the file's own title, those the file gives ("MAGEMin 1.4.6, ig, basalt cooling");
// empty without a program (this program's own files, the compiled-in set, a table).
inline QString DataSourceText(const TDataSource& source) {
  if (source.Program.isEmpty()) return {};
  QStringList parts{source.Version.isEmpty() ? source.Program : source.Program + QLatin1Char(' ') + source.Version};
  if (!source.Database.isEmpty()) parts << source.Database;
  if (!source.Title.isEmpty()) parts << source.Title;
  return parts.join(QStringLiteral(", "));
}
