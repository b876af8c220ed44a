// The compiled-in composition tables: every cell written out as the expected table
// and checked in the tables, in the data set built from them and in what both
// charts show in either unit; control totals of every column, name lengths and
// capacities, colours, component counts.
#include "viewer/CompositionData.h"
#include "viewer/Unit1.h"

#include <QRadioButton>
#include <QTest>

namespace {

// Column c (0 mol %, 1 mass %, 2 mol % ref, 3 mass % ref) of a row.
template <class Row>
float Column(const Row& row, int c) {
  switch (c) {
    case 0: return row.MolPercent;
    case 1: return row.MassPercent;
    case 2: return row.MolPercentRef;
    default: return row.MassPercentRef;
  }
}

// One row of a table: name, colour (0x00BBGGRR), mol %, mass %, mol % ref, mass % ref.
struct TRow {
  QString Name;
  TColor Color;
  float Mol, Mass, MolRef, MassRef;
};
using TRows = QList<TRow>;

}  // namespace

Q_DECLARE_METATYPE(TRow)

class TestCompositionData : public QObject {
  Q_OBJECT

 private slots:
  // Column sums, added in double from the stored floats, to two decimals. A column
  // brought to 100 by a transcription error fails here.
  void columnTotals_data() {
    QTest::addColumn<int>("phase");  // 0: the phase table; p: phase p's component table
    QTest::addColumn<QStringList>("totals");
    QTest::newRow("phases") << 0 << QStringList{"100.00", "100.01", "43.70", "58.77"};
    QTest::newRow("phase 1 components") << 1 << QStringList{"100.00", "100.00", "62.23", "66.64"};
    QTest::newRow("phase 2 components") << 2 << QStringList{"90.00", "100.00", "0.00", "0.00"};
    QTest::newRow("phase 3 components") << 3 << QStringList{"100.00", "100.01", "100.00", "100.01"};
    QTest::newRow("phase 4 components") << 4 << QStringList{"100.00", "100.00", "100.00", "115.33"};
    QTest::newRow("phase 5 components") << 5 << QStringList{"100.00", "100.00", "100.00", "100.00"};
  }
  void columnTotals() {
    QFETCH(int, phase);
    QFETCH(QStringList, totals);
    for (int c = 0; c < 4; ++c) {
      double sum = 0;
      if (phase == 0) {
        for (const TPhaseRow& row : PhaseData) sum += Column(row, c);
      } else {
        const auto& rows = ComponentData[static_cast<std::size_t>(phase - 1)];
        for (int j = 0; j < ComponentCount[static_cast<std::size_t>(phase - 1)]; ++j)
          sum += Column(rows[static_cast<std::size_t>(j)], c);
      }
      QCOMPARE(QString::number(sum, 'f', 2), totals[c]);
    }
  }

  // Names in characters (Cyrillic letters count one each), within their capacities.
  void phaseNames_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("length");
    QTest::newRow("1") << 1 << QStringLiteral("Жидкость") << 8;
    QTest::newRow("2") << 2 << QStringLiteral("(Zr,U,Ca)O2 (тетр.) тв.р-р.") << 27;
    QTest::newRow("3") << 3 << QStringLiteral("0.25Na2ZrSiO5") << 13;
    QTest::newRow("4") << 4 << QStringLiteral("0.5(Ca,Fe,Mg)BO2.5 тв.р-р.") << 26;
    QTest::newRow("5") << 5 << QStringLiteral("Уранит (U,Zr,Ca,Fe,Mg)O2 тв.р-р.") << 32;
  }
  void phaseNames() {
    QFETCH(int, phase);
    QFETCH(QString, name);
    QFETCH(int, length);
    const QString stored = PhaseData[static_cast<std::size_t>(phase - 1)].Name;
    QCOMPARE(stored, name);
    QCOMPARE(stored.size(), length);
    QVERIFY(stored.size() <= PhaseNameCapacity);
  }

  // Each phase's rows: count, formulas in order, capacity 10; the rows past the
  // count are empty.
  void componentRows_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("1") << 1
                       << QStringList{"AlO1.5", "BO1.5", "CaO", "FeO", "MgO", "NaO0.5", "SiO2", "UO2", "ZrO2"};
    QTest::newRow("2") << 2 << QStringList{"UO2", "ZrO2"};
    QTest::newRow("3") << 3 << QStringList{"NaO0.5", "SiO2", "ZrO2"};
    QTest::newRow("4") << 4 << QStringList{"BO0.5", "CaO", "FeO", "MgO"};
    QTest::newRow("5") << 5 << QStringList{"CaO", "UO2"};
  }
  void componentRows() {
    QFETCH(int, phase);
    QFETCH(QStringList, names);
    const auto p = static_cast<std::size_t>(phase - 1);
    QCOMPARE(ComponentCount[p], names.size());
    for (int j = 0; j < MaxComponentCount; ++j) {
      const TComponentRow& row = ComponentData[p][static_cast<std::size_t>(j)];
      if (j < names.size()) {
        QCOMPARE(row.Name, names[j]);
        QVERIFY(row.Name.size() <= ComponentNameCapacity);
      } else {
        QVERIFY(row.Name.isEmpty());
        QCOMPARE(row.MolPercent + row.MassPercent + row.MolPercentRef + row.MassPercentRef, 0.0f);
      }
    }
  }

  // Every cell: one row per phase with its phase row and all its component rows.
  // The component colours are those of the positions (clAqua, clLime, clYellow,
  // clBlue, clGreen, clOlive, clTeal, clNavy, clMaroon).
  void everyCell_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<TRow>("row");
    QTest::addColumn<TRows>("components");
    const TColor aqua = 0x00FFFF00, lime = 0x0000FF00, yellow = 0x0000FFFF, blue = 0x00FF0000, green = 0x00008000,
                 olive = 0x00008080, teal = 0x00808000, navy = 0x00800000, maroon = 0x00000080;
    QTest::newRow("1 Жидкость") << 1 << TRow{"Жидкость", blue, 53.73f, 34.97f, 7.6f, 2.8f}
                                << TRows{{"AlO1.5", aqua, 2.88f, 2.11f, 15, 19.4f},
                                         {"BO1.5", lime, 6.29f, 3.14f, 0, 0},
                                         {"CaO", yellow, 14.14f, 11.38f, 0, 0},
                                         {"FeO", blue, 34.78f, 35.88f, 0, 0},
                                         {"MgO", green, 1.95f, 1.13f, 0, 0},
                                         {"NaO0.5", olive, 5.96f, 2.65f, 33.55f, 26.38f},
                                         {"SiO2", teal, 28.49f, 24.58f, 13.68f, 20.86f},
                                         {"UO2", navy, 4.45f, 17.25f, 0, 0},
                                         {"ZrO2", maroon, 1.06f, 1.88f, 0, 0}};
    QTest::newRow("2 (Zr,U,Ca)O2") << 2 << TRow{"(Zr,U,Ca)O2 (тетр.) тв.р-р.", green, 14.17f, 17.33f, 0, 0}
                                   << TRows{{"UO2", aqua, 5.19f, 10.71f, 0, 0}, {"ZrO2", lime, 84.81f, 89.29f, 0, 0}};
    QTest::newRow("3 0.25Na2ZrSiO5") << 3 << TRow{"0.25Na2ZrSiO5", green, 7.52f, 4.31f, 8.02f, 4.6f}
                                     << TRows{{"NaO0.5", aqua, 50, 25.27f, 50, 25.27f},
                                              {"SiO2", lime, 25, 24.5f, 25, 24.5f},
                                              {"ZrO2", yellow, 25, 50.24f, 25, 50.24f}};
    QTest::newRow("4 0.5(Ca,Fe,Mg)BO2.5") << 4 << TRow{"0.5(Ca,Fe,Mg)BO2.5 тв.р-р.", green, 8.47f, 4.01f, 9.5f, 4.46f}
                                          << TRows{{"BO0.5", aqua, 50, 34.36f, 50, 50},
                                                   {"CaO", lime, 16.74f, 18.53f, 17.18f, 19.19f},
                                                   {"FeO", yellow, 33.15f, 47.02f, 31.51f, 45.09f},
                                                   {"MgO", blue, 0.11f, 0.09f, 1.31f, 1.05f}};
    QTest::newRow("5 Уранит") << 5 << TRow{"Уранит (U,Zr,Ca,Fe,Mg)O2 тв.р-р.", green, 16.11f, 39.39f, 18.58f, 46.91f}
                              << TRows{{"CaO", aqua, 3.92f, 0.84f, 0, 0}, {"UO2", lime, 96.08f, 99.16f, 100, 100}};
  }
  void everyCell() {
    QFETCH(int, phase);
    QFETCH(TRow, row);
    QFETCH(TRows, components);
    const auto p = static_cast<std::size_t>(phase - 1);

    // The tables.
    const TPhaseRow& stored = PhaseData[p];
    QCOMPARE(stored.Name, row.Name);
    QCOMPARE(stored.Color, row.Color);
    QCOMPARE(stored.MolPercent, row.Mol);
    QCOMPARE(stored.MassPercent, row.Mass);
    QCOMPARE(stored.MolPercentRef, row.MolRef);
    QCOMPARE(stored.MassPercentRef, row.MassRef);
    QCOMPARE(ComponentCount[p], components.size());
    for (int j = 0; j < components.size(); ++j) {
      const TComponentRow& c = ComponentData[p][static_cast<std::size_t>(j)];
      QCOMPARE(c.Name, components[j].Name);
      QCOMPARE(ComponentColors[static_cast<std::size_t>(j)], components[j].Color);
      QCOMPARE(c.MolPercent, components[j].Mol);
      QCOMPARE(c.MassPercent, components[j].Mass);
      QCOMPARE(c.MolPercentRef, components[j].MolRef);
      QCOMPARE(c.MassPercentRef, components[j].MassRef);
    }

    // The data set built from them (what --write-data writes).
    const TDataSet set = CompiledInDataSet();
    QCOMPARE(set.Phases.size(), std::size_t(PhaseCount));
    const TDataRow& dp = set.Phases[p].Row;
    QCOMPARE(dp.Name, row.Name);
    QCOMPARE(dp.Color, row.Color);
    QCOMPARE((QList<float>{dp.Mol, dp.Mass, dp.MolRef, dp.MassRef}),
             (QList<float>{row.Mol, row.Mass, row.MolRef, row.MassRef}));
    QCOMPARE(set.Phases[p].Components.size(), std::size_t(components.size()));
    for (int j = 0; j < components.size(); ++j) {
      const TDataRow& c = set.Phases[p].Components[static_cast<std::size_t>(j)];
      QCOMPARE(c.Name, components[j].Name);
      QCOMPARE(c.Color, components[j].Color);
      QCOMPARE((QList<float>{c.Mol, c.Mass, c.MolRef, c.MassRef}),
               (QList<float>{components[j].Mol, components[j].Mass, components[j].MolRef, components[j].MassRef}));
    }

    // The charts, with the phase selected, in mol % and in mass %: Value and
    // SecondValue from the unit's columns.
    TForm1 form;
    form.Ostrel1->SetCurrentBar(static_cast<std::uint8_t>(phase));
    for (int unit : {0, 1}) {
      form.RadioGroup1->Button(unit)->click();
      const bool mass = unit == 1;
      const TBarRecord& bar = form.Ostrel1->Items[phase - 1];
      QCOMPARE(bar.Name.Str(), row.Name);
      QCOMPARE(bar.Color, row.Color);
      QCOMPARE(bar.Value, mass ? row.Mass : row.Mol);
      QCOMPARE(bar.SecondValue, mass ? row.MassRef : row.MolRef);
      QCOMPARE(int(form.Ostrel2->Bars()), components.size());
      for (int j = 0; j < components.size(); ++j) {
        const TBarRecord& c = form.Ostrel2->Items[j];
        QCOMPARE(c.Name.Str(), components[j].Name);
        QCOMPARE(c.Color, components[j].Color);
        QCOMPARE(c.Value, mass ? components[j].Mass : components[j].Mol);
        QCOMPARE(c.SecondValue, mass ? components[j].MassRef : components[j].MolRef);
      }
    }
  }

  // Colours as 0x00BBGGRR values.
  void colours() {
    QCOMPARE(PhaseData[0].Color, 0x00FF0000u);
    for (std::size_t p = 1; p < PhaseData.size(); ++p) QCOMPARE(PhaseData[p].Color, 0x00008000u);
    const std::array<TColor, 9> expected = {0x00FFFF00, 0x0000FF00, 0x0000FFFF, 0x00FF0000, 0x00008000,
                                            0x00008080, 0x00808000, 0x00800000, 0x00000080};
    for (std::size_t j = 0; j < expected.size(); ++j) QCOMPARE(ComponentColors[j], expected[j]);
  }
};

QTEST_MAIN(TestCompositionData)
#include "tst_compositiondata.moc"
