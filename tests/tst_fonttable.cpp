// The shared font table's bound on new texts: after TFontEntry::MaxNewTexts texts first
// measured or laid out, in any of its fonts, the table lets go of every font, so that
// Qt can free what it keeps for them; texts it already knows do not count, and a canvas
// keeps the entry it holds.
#include "platform/FontTable.h"

#include <QtTest>

namespace {

TFont SansFont(int size) {
  TFont font;
  font.Name = QStringLiteral("Liberation Sans");
  font.Size = size;
  return font;
}

// A text no entry has seen in this process.
QString NewText() {
  static int serial = 0;
  return QStringLiteral("text %1").arg(++serial);
}

// Starts the table afresh: enough new texts, then a look-up.
void StartAfresh() {
  TFontCache cache;
  TFontEntry& entry = cache.Current(SansFont(8));
  for (qsizetype k = 0; k < TFontEntry::MaxNewTexts; ++k) entry.Advance(NewText());
  TFontCache().Current(SansFont(8));
}

}  // namespace

class TestFontTable : public QObject {
  Q_OBJECT

 private slots:
  void newTextsReleaseTheFonts_data();
  void newTextsReleaseTheFonts();
};

void TestFontTable::newTextsReleaseTheFonts_data() {
  QTest::addColumn<qsizetype>("measured");    // Advance calls
  QTest::addColumn<qsizetype>("laidOut");     // Layout calls
  QTest::addColumn<bool>("repeated");         // one text over and over instead of new ones
  QTest::addColumn<int>("otherSize");         // the texts go to a font of this size; 0: the same font
  QTest::addColumn<bool>("released");

  constexpr qsizetype bound = TFontEntry::MaxNewTexts;
  QTest::newRow("one short of the bound") << bound - 1 << qsizetype(0) << false << 0 << false;
  QTest::newRow("the bound, measured") << bound << qsizetype(0) << false << 0 << true;
  QTest::newRow("the bound, laid out") << qsizetype(0) << bound << false << 0 << true;
  QTest::newRow("the bound, half and half") << bound / 2 << bound - bound / 2 << false << 0 << true;
  QTest::newRow("the bound, in another font") << bound << qsizetype(0) << false << 12 << true;
  QTest::newRow("one text again and again") << 2 * bound << 2 * bound << true << 0 << false;
}

void TestFontTable::newTextsReleaseTheFonts() {
  QFETCH(qsizetype, measured);
  QFETCH(qsizetype, laidOut);
  QFETCH(bool, repeated);
  QFETCH(int, otherSize);
  QFETCH(bool, released);
  StartAfresh();

  TFontCache first;
  TFontEntry* const before = &first.Current(SansFont(8));
  TFontCache writer;
  TFontEntry& target = writer.Current(SansFont(otherSize != 0 ? otherSize : 8));
  const QString again = NewText();
  for (qsizetype k = 0; k < measured; ++k) target.Advance(repeated ? again : NewText());
  for (qsizetype k = 0; k < laidOut; ++k) QVERIFY(target.Layout(repeated ? again : NewText()) != nullptr);

  // A canvas that asks for the font now gets the table's entry: the same one, or a new
  // one once the table has let go. The first canvas keeps its entry meanwhile.
  TFontCache later;
  TFontEntry* const after = &later.Current(SansFont(8));
  QCOMPARE(after != before, released);
  QCOMPARE(&first.Current(SansFont(8)), before);
  QCOMPARE(before->Advance(QStringLiteral("0123456789")), after->Advance(QStringLiteral("0123456789")));
}

QTEST_MAIN(TestFontTable)
#include "tst_fonttable.moc"
