#include "viewer/Language.h"

#include <QCoreApplication>
#include <QTranslator>
#include <cstdio>

namespace {

// Where qt_add_translations puts the compiled catalogue in the viewer library's
// resources (its default prefix "/i18n").
const QString kEnglishCatalogue = QStringLiteral(":/i18n/phase-viewer_en.qm");
// The Russian catalogue of the messages about data and of the command line, whose
// source texts are English (the dataset library's resources, dataset/Messages.h).
const QString kRussianMessages = QStringLiteral(":/i18n/phase-viewer-messages_ru.qm");

}  // namespace

TLanguage LanguageForUiLanguages(const QStringList& uiLanguages) {
  if (uiLanguages.isEmpty()) return TLanguage::Russian;
  const QString first = uiLanguages.first();
  if (first.isEmpty() || first == QLatin1String("C") || first == QLatin1String("POSIX")) return TLanguage::Russian;
  const QLocale::Language language = QLocale(first).language();
  // QLocale reads "C" for a name it does not know: no language either.
  if (language == QLocale::Russian || language == QLocale::C) return TLanguage::Russian;
  return TLanguage::English;
}

TLanguage SystemLanguage() { return LanguageForUiLanguages(QLocale::system().uiLanguages()); }

std::optional<TLanguage> LanguageFromName(const QString& name) {
  if (name == QLatin1String("ru")) return TLanguage::Russian;
  if (name == QLatin1String("en")) return TLanguage::English;
  return std::nullopt;
}

QString LanguageNames() { return QStringLiteral("ru, en"); }

QTranslator* InstallLanguage(TLanguage language) {
  const QString catalogue = language == TLanguage::Russian ? kRussianMessages : kEnglishCatalogue;
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(catalogue) || !QCoreApplication::installTranslator(translator)) {
    std::fprintf(stderr, "%s: warning: the catalogue %s is missing; %s\n",
                 qPrintable(QCoreApplication::applicationName()), qPrintable(catalogue),
                 language == TLanguage::Russian ? "messages about data stay English" : "the interface stays Russian");
    delete translator;
    return nullptr;
  }
  return translator;
}
