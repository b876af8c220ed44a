// The program's command line, read before the application object exists, so that
// --help, --version, --write-data and a refused data file need no display and open
// no window:
//
//   phase-viewer [FILE]             the window on the data set in FILE
//   phase-viewer --write-data FILE  writes the compiled-in data set to FILE, exits
//
// Qt's own window options (-platform, -style, ...) pass through to the application.
#pragma once

#include "dataset/DataSet.h"

#include <optional>

struct TCommandLine {
  // Set when the program ends here with this status (0 after --help, --version or
  // --write-data; 2 for a bad option or a refused file, whose message is on stderr).
  std::optional<int> ExitStatus;
  // The data set to open the window on, and its path; none for the compiled-in set.
  std::optional<TDataSet> DataSet;
  QString Path;
};

TCommandLine ReadCommandLine(int argc, char* argv[]);
