// The interface's language: Russian, the language the window's texts are written in,
// or English through the translation catalogue compiled into the viewer library
// (translations/phase-viewer_en.ts). The messages about data are written in English and
// have a Russian catalogue of their own (translations/phase-viewer-messages_ru.ts). Data (names, titles and captions read from files)
// is never translated, and numbers follow the locale as they do without a catalogue.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

class QTranslator;

enum class TLanguage { Russian, English };

// The language for a system's list of interface languages (QLocale::uiLanguages(),
// most preferred first): Russian when the first entry is Russian or names no language
// (the C/POSIX locale, which Qt lists as "C", or an empty list: a bare machine or CI
// without LANG); English for any other.
TLanguage LanguageForUiLanguages(const QStringList& uiLanguages);
// The same for the system's locale.
TLanguage SystemLanguage();

// The command line's names: "ru" and "en"; nothing for any other text.
std::optional<TLanguage> LanguageFromName(const QString& name);
// The names LanguageFromName accepts, for messages: "ru, en".
QString LanguageNames();

// Installs the catalogue of language in the running application (after the
// QApplication exists, before any window is built: texts are translated as the
// window makes them). English: the interface's catalogue; Russian: the catalogue of the
// messages about data and of the command line, whose source texts are English
// (dataset/Messages.h). Returns the installed translator, owned by the application
// (deleting it uninstalls it). A catalogue that cannot be loaded is a build fault: the
// program then warns once on standard error, returns nullptr and stays as it is.
QTranslator* InstallLanguage(TLanguage language);
