#pragma once

#include <QCoreApplication>

// The messages of reading, checking and writing data, and of the command-line tools, are
// written in English in the code. translations/phase-viewer-messages_ru.ts gives them in
// Russian; InstallLanguage (viewer/Language.h) installs that catalogue for a Russian
// interface, so a message reads in the window's language, and in the command line's.
// Without a catalogue installed (the tests, the fuzzers) they stay English.
//
// Write `TMessages::tr("line %1: ...")`: lupdate collects every such call into the
// catalogue's one context, "Messages". Split no sentence into translated pieces that are
// glued together; give the whole sentence with %1 … for what is filled in.
class TMessages {
  Q_DECLARE_TR_FUNCTIONS(Messages)
};
