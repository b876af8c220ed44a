// The compiled-in composition tables: control totals of every column, name lengths
// and capacities, colours, component counts.
#include "viewer/CompositionData.h"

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

}  // namespace

class TestCompositionData : public QObject {
  Q_OBJECT

 private slots:
  // Column sums, added in double from the stored floats, to two decimals. A column
  // brought to 100 by a transcription error fails here.
  void ColumnTotals_data() {
    QTest::addColumn<int>("phase");  // 0: the phase table; p: phase p's component table
    QTest::addColumn<QStringList>("totals");
    QTest::newRow("phases") << 0 << QStringList{"100.00", "100.01", "43.70", "58.77"};
    QTest::newRow("phase 1 components") << 1 << QStringList{"100.00", "100.00", "62.23", "66.64"};
    QTest::newRow("phase 2 components") << 2 << QStringList{"90.00", "100.00", "0.00", "0.00"};
    QTest::newRow("phase 3 components") << 3 << QStringList{"100.00", "100.01", "100.00", "100.01"};
    QTest::newRow("phase 4 components") << 4 << QStringList{"100.00", "100.00", "100.00", "115.33"};
    QTest::newRow("phase 5 components") << 5 << QStringList{"100.00", "100.00", "100.00", "100.00"};
  }
  void ColumnTotals() {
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
  void PhaseNames_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("length");
    QTest::newRow("1") << 1 << QStringLiteral("Жидкость") << 8;
    QTest::newRow("2") << 2 << QStringLiteral("(Zr,U,Ca)O2 (тетр.) тв.р-р.") << 27;
    QTest::newRow("3") << 3 << QStringLiteral("0.25Na2ZrSiO5") << 13;
    QTest::newRow("4") << 4 << QStringLiteral("0.5(Ca,Fe,Mg)BO2.5 тв.р-р.") << 26;
    QTest::newRow("5") << 5 << QStringLiteral("Уранит (U,Zr,Ca,Fe,Mg)O2 тв.р-р.") << 32;
  }
  void PhaseNames() {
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
  void ComponentRows_data() {
    QTest::addColumn<int>("phase");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("1") << 1
                       << QStringList{"AlO1.5", "BO1.5", "CaO", "FeO", "MgO", "NaO0.5", "SiO2", "UO2", "ZrO2"};
    QTest::newRow("2") << 2 << QStringList{"UO2", "ZrO2"};
    QTest::newRow("3") << 3 << QStringList{"NaO0.5", "SiO2", "ZrO2"};
    QTest::newRow("4") << 4 << QStringList{"BO0.5", "CaO", "FeO", "MgO"};
    QTest::newRow("5") << 5 << QStringList{"CaO", "UO2"};
  }
  void ComponentRows() {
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

  // Colours as 0x00BBGGRR values.
  void Colours() {
    QCOMPARE(PhaseData[0].Color, 0x00FF0000u);
    for (std::size_t p = 1; p < PhaseData.size(); ++p) QCOMPARE(PhaseData[p].Color, 0x00008000u);
    const std::array<TColor, 9> expected = {0x00FFFF00, 0x0000FF00, 0x0000FFFF, 0x00FF0000, 0x00008000,
                                            0x00008080, 0x00808000, 0x00800000, 0x00000080};
    for (std::size_t j = 0; j < expected.size(); ++j) QCOMPARE(ComponentColors[j], expected[j]);
  }
};

QTEST_MAIN(TestCompositionData)
#include "tst_compositiondata.moc"
