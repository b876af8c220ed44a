// The program's command line, read before any window system is touched, so that
// --help, --version, --write-data, --check and a refused data file need no display and
// open no window:
//
//   phase-viewer [--lang ru|en] [--temperature T] [--reference T] [--pressure P]
//                [--compare FILE2] [FILE]
//                                   the window on the data set in FILE (JSON, a table or
//                                   a calculation program's export; an export of several
//                                   pressures at pressure P), at those temperatures of a
//                                   series, in that interface language (default: the
//                                   system's), compared with the data set in FILE2
//   phase-viewer --write-data OUT [FILE]
//                                   writes the compiled-in data set, or the one in
//                                   FILE with both bases filled, to OUT as JSON; exits
//   phase-viewer --check [FILE]     whether the data set balances (app/CheckCommand.h);
//                                   exits 0 or 1, 2 for a refused file
//
// The language is chosen first (--lang, else the system's) and its catalogue installed,
// so that --help, the parser's refusals, the readers' messages and the command line's
// own are all in it. Qt's own window options (-platform, -style, ...) pass through to
// the application.
#pragma once

#include "dataset/DataSeries.h"
#include "viewer/Language.h"

#include <optional>

struct TCommandLine {
  // Set when the program ends here with this status (0 after --help, --version or
  // --write-data; --check's 0 or 1; 2 for a bad option or a refused file, whose message
  // is on stderr).
  std::optional<int> ExitStatus;
  // The data set to open the window on, and its path; none for the compiled-in set.
  std::optional<TDataSeries> Series;
  QString Path;
  // The states chosen by --temperature and --reference; -1 for the default.
  int Shown = -1;
  int Reference = -1;
  // The interface language --lang asks for; none: the system's (SystemLanguage).
  std::optional<TLanguage> Language;
  // The data set to compare with (--compare), and its path.
  std::optional<TDataSeries> Comparison;
  QString ComparisonPath;
  // Where FILE's data came from, as its reader says (DataSource.h); empty for this
  // program's own files and the compiled-in set.
  TDataSource Source = {};
};

// Needs an application object (QCoreApplication will do), in which it installs the
// messages' catalogue of the chosen language.
TCommandLine ReadCommandLine(int argc, char* argv[]);
