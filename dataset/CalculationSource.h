// Where a series read from a calculation program's output came from, as far as the
// file tells: the program, and what the file names of the calculation. Fields the
// file does not give stay empty.
#pragma once

#include <QString>

struct TCalculationSource {
  QString Program;   // "Thermochimica", "OpenCalphad"
  QString Version;   // the program's version, when the file names it
  QString Title;     // the calculation's title, when the file names one
  QString Database;  // the thermodynamic database, when the file names it
  QString Details;   // one line about the calculation the file describes ("pressure 1 atm")
};
