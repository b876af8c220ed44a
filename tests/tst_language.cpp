// The interface's language: the choice from the system's locale and from --lang, the
// form's texts with the English catalogue loaded and without it, data from files kept
// as written under English, the copied table's header words, and the real programs
// under a given LANG.
#include "dataset/DataFile.h"
#include "dataset/DataKind.h"
#include "tests/RunProgram.h"
#include "tests/WriteFile.h"
#include "viewer/CompositionData.h"
#include "viewer/DataSetController.h"
#include "viewer/DataSetText.h"
#include "viewer/Language.h"
#include "viewer/SeriesView.h"
#include "viewer/Unit1.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

Q_DECLARE_METATYPE(TLanguage)

namespace {

// This environment with the locale given by LANG alone ("": no locale variable at all).
QProcessEnvironment WithLang(const QString& lang) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const QString& name : environment.keys())
    if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANGUAGE") || name == QLatin1String("LANG"))
      environment.remove(name);
  if (!lang.isEmpty()) environment.insert(QStringLiteral("LANG"), lang);
  return environment;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The form's interface texts in the order of its option panel, then the window's and
// the charts' captions.
QStringList FormTexts(const TForm1& form) {
  return {form.RadioGroup1->Caption(),
          form.RadioGroup1->Items().join(QLatin1Char('|')),
          form.GroupBox1->Caption(),
          form.CheckBox1->Caption(),
          form.GroupBox2->Caption(),
          form.CheckBox2->Caption(),
          form.Label1->Caption(),
          form.GroupBox3->Caption(),
          form.CheckBox3->Caption(),
          form.Label2->Caption(),
          form.GroupBox4->Caption(),
          form.Label3->Caption(),
          form.Caption(),
          form.Ostrel1->Title(),
          form.Ostrel1->Caption(),
          form.Ostrel2->Caption()};
}

// Two temperatures of a titled and an untitled table; the crystal is gone at 1250 °C.
// The phase names and the title are Russian words the catalogue also holds.
const QByteArray kSeries =
    "T_C,phase,mol%,mass%,mol%(SiO2),mass%(SiO2)\n"
    "1000,Жидкость,60,60,100,100\n"
    "1000,Кристалл,40,40,100,100\n"
    "1250,Жидкость,100,100,100,100\n";

const QByteArray kTitledSet =
    R"({"format": "phase-composition/1", "title": "Соотношение фаз при T=1200C", "referenceTemperature": 1000,
  "phases": [{"name": "Жидкость", "color": "#C71585", "mol": 100, "mass": 100, "molRef": 0, "massRef": 0,
   "components": [{"name": "Фаза", "color": "#7FFF00", "mol": 100, "mass": 100, "molRef": 0, "massRef": 0}]}]})";

}  // namespace

class TestLanguage : public QObject {
  Q_OBJECT

 private slots:
  // The first of the system's interface languages decides; the C/POSIX locale (a bare
  // machine, CI) and Russian keep the texts as written.
  void systemLanguage_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<TLanguage>("expected");
    for (const char* name : {"C", "POSIX", "C.UTF-8", "ru_RU.UTF-8", "ru_UA", "en_US.UTF-8", "de_DE.UTF-8",
                             "uk_UA.UTF-8"}) {
      const QLocale locale(QString::fromLatin1(name));
      const bool russian = locale.language() == QLocale::C || locale.language() == QLocale::Russian;
      QTest::newRow(name) << locale.uiLanguages() << (russian ? TLanguage::Russian : TLanguage::English);
    }
    QTest::newRow("no list") << QStringList() << TLanguage::Russian;
    QTest::newRow("English first, then Russian") << QStringList{"en-GB", "ru-RU"} << TLanguage::English;
    QTest::newRow("Russian first, then English") << QStringList{"ru", "en-US"} << TLanguage::Russian;
    // A language Qt does not know is no language at all: the texts stay as written.
    QTest::newRow("unknown language first") << QStringList{"xx-YY", "en-US"} << TLanguage::Russian;
  }
  void systemLanguage() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(TLanguage, expected);
    QCOMPARE(LanguageForUiLanguages(uiLanguages), expected);
  }

  void languageNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected");  // -1: refused
    QTest::newRow("ru") << "ru" << static_cast<int>(TLanguage::Russian);
    QTest::newRow("en") << "en" << static_cast<int>(TLanguage::English);
    QTest::newRow("xx") << "xx" << -1;
    QTest::newRow("EN") << "EN" << -1;
    QTest::newRow("en_US") << "en_US" << -1;
    QTest::newRow("empty") << "" << -1;
  }
  void languageNames() {
    QFETCH(QString, name);
    QFETCH(int, expected);
    const std::optional<TLanguage> language = LanguageFromName(name);
    QCOMPARE(language ? static_cast<int>(*language) : -1, expected);
  }

  // The messages about data follow the language too: Russian through their own
  // catalogue, English as written (also with no catalogue at all, as in the tests).
  void dataMessages_data() {
    QTest::addColumn<int>("language");  // -1: no catalogue installed
    QTest::addColumn<QString>("message");
    QTest::newRow("ru") << int(TLanguage::Russian) << "big.csv: таблица больше 8 МиБ (99999999 байт)";
    QTest::newRow("en") << int(TLanguage::English) << "big.csv: the table is larger than 8 MiB (99999999 bytes)";
    QTest::newRow("none") << -1 << "big.csv: the table is larger than 8 MiB (99999999 bytes)";
  }
  void dataMessages() {
    QFETCH(int, language);
    QFETCH(QString, message);
    std::unique_ptr<QTranslator> translator;
    if (language >= 0) {
      translator.reset(InstallLanguage(TLanguage(language)));
      QVERIFY(translator);
    }
    QCOMPARE(SizeProblem(TDataKind::Table, 99999999, QStringLiteral("big.csv")), message);
  }

  // A file the window refuses, opened as a drop or File > Open opens it: the message
  // reads in the window's language, in whole sentences around what the file holds.
  void refusedFileMessages_data() {
    QTest::addColumn<int>("language");  // -1: no catalogue installed
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");  // after the file's path
    const QByteArray json = "{\"format\": \"phase-composition/2\", \"referenceTemperature\": 1000,\n"
                            " \"states\": [{\"temperature\": 1000, \"phases\": []}]}\n";
    const QByteArray brokenJson = "{\"format\": \"phase-composition/2\",\n \"states\": [}\n";
    const QByteArray magemin = "point[#],T[°C],phase,mode[mol%],SiO2[mol%]\n1,hot,liq,50,50\n";
    QTest::newRow("json ru") << int(TLanguage::Russian) << "empty.json" << json
                             << ": состояние 1: \"phases\": фаз — 0; допускается от 1 до 16";
    QTest::newRow("json en") << int(TLanguage::English) << "empty.json" << json
                             << ": state 1: \"phases\" has 0 phases; it holds 1 to 16";
    QTest::newRow("json none") << -1 << "empty.json" << json
                               << ": state 1: \"phases\" has 0 phases; it holds 1 to 16";
    QTest::newRow("broken json ru") << int(TLanguage::Russian) << "broken.json" << brokenJson
                                    << ": строка 2, столбец 14: не JSON: после запятой нет объекта";
    QTest::newRow("broken json en") << int(TLanguage::English) << "broken.json" << brokenJson
                                    << ": line 2, column 14: not JSON: object is missing after a comma";
    QTest::newRow("magemin ru") << int(TLanguage::Russian) << "magemin.csv" << magemin
                                << ": строка 2, столбец 2 (заголовок \"T[°C]\"): \"hot\" — не число";
    QTest::newRow("magemin en") << int(TLanguage::English) << "magemin.csv" << magemin
                                << ": line 2, column 2 (header \"T[°C]\"): \"hot\" is not a number";
    QTest::newRow("magemin none") << -1 << "magemin.csv" << magemin
                                  << ": line 2, column 2 (header \"T[°C]\"): \"hot\" is not a number";
  }
  void refusedFileMessages() {
    QFETCH(int, language);
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    std::unique_ptr<QTranslator> translator;
    if (language >= 0) {
      translator.reset(InstallLanguage(TLanguage(language)));
      QVERIFY(translator);
    }
    QTemporaryDir dir;
    TForm1 form;
    auto* files = new TDataSetController(&form);
    QStringList reports;
    files->Report = [&](const QString& report) { reports << report; };
    const QString path = dir.filePath(name);
    Write(path, bytes);
    files->Open(path);
    QVERIFY(!files->WaitForReading());  // refused
    QCOMPARE(reports, QStringList{QDir::toNativeSeparators(path) + message});
  }

  // The option panel, the window's title and the charts, as the user reads them.
  void formTexts_data() {
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("ru") << TLanguage::Russian
                        << QStringList{"Концентрация", "мол.%|масс.%", "Представление", "Легенда",
                                       "Сценарий анимации", "Химическая структура", "Время задержки", "Влияния",
                                       "Температура", "относительно T, C", "Температура", "показать при T, C",
                                       TForm1::StoredCaption(), CompiledInTitle, "Мольная доля в %",
                                       "Мольная доля в %"};
    QTest::newRow("en") << TLanguage::English
                        << QStringList{"Concentration", "mol %|mass %", "Display", "Legend", "Animation",
                                       "Chemical structure", "Delay time", "Comparison", "Temperature",
                                       "relative to T, C", "Temperature", "shown at T, C",
                                       "Multicomponent Phase Composition Viewer 1.7.8.3",
                                       "Phase proportions at T=1200C", "Mole fraction, %", "Mole fraction, %"};
  }
  void formTexts() {
    QFETCH(TLanguage, language);
    QFETCH(QStringList, texts);
    const std::unique_ptr<QTranslator> translator(InstallLanguage(language));
    QVERIFY(translator);
    TForm1 form;
    QCOMPARE(FormTexts(form), texts);
    // The compiled-in phase names are data: as written in either language.
    QCOMPARE(form.Ostrel1->Items[0].Name.Str(), QStringLiteral("Жидкость"));
    form.RadioGroup1->Button(1)->click();
    const QString mass = language == TLanguage::English ? "Mass fraction, %" : "Массовая доля в %";
    QCOMPARE(form.Ostrel1->Caption(), mass);
    QCOMPARE(form.Ostrel2->Caption(), mass);
  }

  // Under English the names and titles read from files stay as written, even where
  // they equal a text of the catalogue; what the window composes around them is
  // English: the title of an untitled series, the caption of an absent phase, the
  // window's title after the file's name.
  void dataStaysAsWritten() {
    const std::unique_ptr<QTranslator> translator(InstallLanguage(TLanguage::English));
    QVERIFY(translator);
    QTemporaryDir dir;
    TForm1 form;
    auto* files = new TDataSetController(&form);
    QStringList reports;
    files->Report = [&](const QString& message) { reports << message; };

    const QString titled = dir.filePath(QStringLiteral("titled.json"));
    Write(titled, kTitledSet);
    files->Open(titled);
    QVERIFY(files->WaitForReading());
    QCOMPARE(form.Ostrel1->Title(), QStringLiteral("Соотношение фаз при T=1200C"));
    QCOMPARE(form.Ostrel1->Items[0].Name.Str(), QStringLiteral("Жидкость"));
    QCOMPARE(form.Ostrel2->Items[0].Name.Str(), QStringLiteral("Фаза"));
    QCOMPARE(form.Caption(), QStringLiteral("titled.json — Multicomponent Phase Composition Viewer 1.7.8.3"));

    const QString table = dir.filePath(QStringLiteral("series.csv"));
    Write(table, kSeries);
    files->Open(table);
    QVERIFY(files->WaitForReading());
    QCOMPARE(form.Ostrel1->Title(), QStringLiteral("Phase proportions at T=1250C"));
    QCOMPARE(form.Ostrel1->Items[1].Name.Str(), QStringLiteral("Кристалл"));
    form.Ostrel1->SetCurrentBar(2);
    QCOMPARE(form.Ostrel2->Caption(), QStringLiteral("No phase at T=1250C"));
    QCOMPARE(form.Ostrel2->Title(), QStringLiteral("Composition Of Кристалл"));
    QCOMPARE(reports, QStringList());
  }

  // Ctrl+C's header words follow the interface; names and numbers do not (the decimal
  // separator is the locale's either way).
  void copiedTable_data() {
    QTest::addColumn<TLanguage>("language");
    QTest::addColumn<QString>("phaseHeader");
    QTest::addColumn<QString>("componentHeader");
    QTest::addColumn<QString>("seriesHeader");
    QTest::newRow("ru") << TLanguage::Russian << "Фаза\tмол.%\tмасс.%\tмол.% при 1000 C\tмасс.% при 1000 C"
                        << "Компонент (Жидкость)\tмол.%\tмасс.%\tмол.% при 1000 C\tмасс.% при 1000 C"
                        << "T, C\tЖидкость, мол.%\tКристалл, мол.%\tЖидкость, масс.%\tКристалл, масс.%";
    QTest::newRow("en") << TLanguage::English << "Phase\tmol %\tmass %\tmol % at 1000 C\tmass % at 1000 C"
                        << "Component (Жидкость)\tmol %\tmass %\tmol % at 1000 C\tmass % at 1000 C"
                        << "T, C\tЖидкость, mol %\tКристалл, mol %\tЖидкость, mass %\tКристалл, mass %";
  }
  void copiedTable() {
    QFETCH(TLanguage, language);
    QFETCH(QString, phaseHeader);
    QFETCH(QString, componentHeader);
    QFETCH(QString, seriesHeader);
    const std::unique_ptr<QTranslator> translator(InstallLanguage(language));
    const QLocale german(QLocale::German, QLocale::Germany);
    const QStringList lines = DataSetAsText(CompiledInDataSet(), 1, german).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), phaseHeader);
    QCOMPARE(lines.value(1), QStringLiteral("Жидкость\t53,73\t34,97\t7,6\t2,8"));
    QCOMPARE(lines.value(7), componentHeader);
    const TDataSeriesResult series = ParseDataBytes(kSeries, QStringLiteral("series.csv"));
    QVERIFY2(series.Series, qPrintable(series.Error));
    const QStringList shares = SeriesSharesText(*series.Series, german).split(QLatin1Char('\n'));
    QCOMPARE(shares.value(0), seriesHeader);
    QCOMPARE(shares.value(1), QStringLiteral("1000\t60\t40\t60\t40"));
  }

  // The viewer's --lang: ru and en accepted (the written data set is the same file in
  // either, data being no interface text), anything else refused before any window, in
  // the locale's language.
  void langOption_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("lang");  // the environment's LANG
    QTest::addColumn<int>("status");
    QTest::newRow("en under ru_RU") << "en" << "ru_RU.UTF-8" << 0;
    QTest::newRow("ru under en_US") << "ru" << "en_US.UTF-8" << 0;
    QTest::newRow("en under C") << "en" << "C" << 0;
    QTest::newRow("xx") << "xx" << "en_US.UTF-8" << 2;
    QTest::newRow("empty, in C") << "" << "C" << 2;
    QTest::newRow("xx, in C") << "xx" << "C" << 2;
  }
  void langOption() {
    QFETCH(QString, value);
    QFETCH(QString, lang);
    QFETCH(int, status);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.json"));
    const TRun run = Run(QStringLiteral(PHASE_VIEWER), {QStringLiteral("--lang"), value, QStringLiteral("--write-data"), out},
                         WithLang(lang));
    QCOMPARE(run.Status, status);
    if (status == 0) {
      QCOMPARE(run.Err, QString());
      QCOMPARE(ReadAll(out), ReadAll(QStringLiteral(PHASE_SOURCE_DIR "/data/compiled-in.json")));
    } else {
      const QString message = lang == QLatin1String("C")
                                  ? QStringLiteral("phase-viewer: --lang должен быть одним из ru, en, а не «%1»\n")
                                  : QStringLiteral("phase-viewer: --lang must be one of ru, en, not \"%1\"\n");
      QCOMPARE(run.Err, message.arg(value));
      QVERIFY(!QFile::exists(out));
    }
  }

  // The real snapshot program under a given LANG, as a user's desktop session starts
  // it: the figure's texts (an SVG keeps them as text) are English for any language
  // but Russian, and Russian with no locale at all.
  void snapshotUnderLang_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("english");
    QTest::newRow("unset") << "" << false;
    QTest::newRow("C") << "C" << false;
    QTest::newRow("POSIX") << "POSIX" << false;
    QTest::newRow("C.UTF-8") << "C.UTF-8" << false;
    QTest::newRow("ru_RU.UTF-8") << "ru_RU.UTF-8" << false;
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8" << true;
    QTest::newRow("de_DE.UTF-8") << "de_DE.UTF-8" << true;
  }
  void snapshotUnderLang() {
    QFETCH(QString, lang);
    QFETCH(bool, english);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("charts.svg"));
    const TRun run = Run(QStringLiteral(PHASE_SNAPSHOT), {QStringLiteral("--charts"), QStringLiteral("-o"), out},
                         WithLang(lang));
    QVERIFY2(run.Status == 0, qPrintable(run.Err));
    const QString svg = QString::fromUtf8(ReadAll(out));
    // A text is written in runs of one script each: the Cyrillic part of the title alone.
    const QStringList russian{QStringLiteral("Соотношение фаз при "), QStringLiteral("Мольная доля в %"),
                              TForm1::StoredCaption()};
    const QStringList translated{QStringLiteral("Phase proportions at T=1200C"), QStringLiteral("Mole fraction, %"),
                                 QStringLiteral("Multicomponent Phase Composition Viewer 1.7.8.3")};
    for (int k = 0; k < russian.size(); ++k) {
      QVERIFY2(svg.contains((english ? translated : russian)[k]), qPrintable((english ? translated : russian)[k]));
      QVERIFY2(!svg.contains((english ? russian : translated)[k]), qPrintable((english ? russian : translated)[k]));
    }
    // Data: the phase names as compiled in, in either language.
    QVERIFY(svg.contains(QStringLiteral("Жидкость")));
  }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
