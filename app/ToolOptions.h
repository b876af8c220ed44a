// What the viewer's and the snapshot tool's command lines share: the language their
// messages and --help speak, the pressure of a calculation program's export, the choice
// of a series' states by temperature, and the data files they read with those choices.
// The messages are English source texts through TMessages::tr (dataset/Messages.h),
// Russian through the messages' catalogue.
#pragma once

#include "dataset/DataFile.h"
#include "dataset/DataSeries.h"
#include "viewer/Language.h"

#include <QString>
#include <QStringList>
#include <optional>

// The language the command line asks for with --lang (also "-lang", "--lang=ru",
// "-lang=ru"; the last one counts, "--" ends the options), looked for before the
// options are parsed, so that --help and the parser's own messages are in it; the
// system's when --lang is not given or names no language we have (the parser then
// refuses the value in the system's language).
TLanguage CommandLineLanguage(const QStringList& arguments);

// The refusal of a --lang value: "--lang must be one of ru, en, not "xx"".
QString LanguageRefusal(const QString& value);

// The value of --pressure: a finite number in the file's own pressure unit (kbar for
// MAGEMin, bar for Perple_X), or the refusal in *error.
std::optional<double> PressureOption(const QString& text, QString* error);

// Reads the data file at path with those options; the reader's message is the result's
// error as it is, naming the file.
TDataSeriesResult ReadDataOption(const QString& path, std::optional<double> pressure);

// The command line's choice of states by temperature (--temperature, --reference):
// each text, when not empty, is a number of °C that must be one of the series'
// temperatures (within half a hundredth of a degree, as TemperatureText writes
// them); *shown and *reference get the state's index, or -1
// for an empty text. A single data set with explicit reference values has no states
// to choose among. Returns "" or the message: "NAME: no state at 1150 °C; the
// temperatures are 1000, 1050, 1100 °C".
QString ChooseStatesByTemperature(const TDataSeries& series, const QString& name, const QString& shownText,
                                  const QString& referenceText, int* shown, int* reference);
