// TPixelPool: a steady paint is served from the pool, blocks sized for a window that has
// shrunk go back to the system, and the bounds hold. The pool's own accounting is
// checked (bytes and blocks kept, blocks obtained afresh), on pools of the test's own.
#include "platform/PixelPool.h"

#include <QtTest>

#include <cstddef>
#include <vector>

namespace {

// Byte sizes of chart bitmaps: the upper and lower chart of the window at 772 x 565
// (heights 275 and 276) and at 3000 x 2000.
constexpr std::size_t kSmallUpper = std::size_t(772) * 275 * 4;
constexpr std::size_t kSmallLower = std::size_t(772) * 276 * 4;
constexpr std::size_t kBigUpper = std::size_t(3000) * 967 * 4;
constexpr std::size_t kBigLower = std::size_t(3000) * 968 * 4;

// Charts as they use the pool: a paint takes an output and a working bitmap, the
// screen picture then shares the working bitmap's block and lets go of the one it
// held, and the output is freed. A new size first gives the screen a fresh picture.
class TCharts {
 public:
  explicit TCharts(TPixelPool& pool, std::size_t count) : pool_(pool), screens_(count), sizes_(count) {}
  ~TCharts() {
    for (unsigned char* s : screens_)
      if (s != nullptr) pool_.Give(s);
  }

  void Resize(std::size_t chart, std::size_t bytes) {
    sizes_[chart] = bytes;
    unsigned char* picture = pool_.Take(bytes);
    if (screens_[chart] != nullptr) pool_.Give(screens_[chart]);
    screens_[chart] = picture;
  }

  void Paint(std::size_t chart) {
    unsigned char* output = pool_.Take(sizes_[chart]);
    unsigned char* work = pool_.Take(sizes_[chart]);
    pool_.Give(screens_[chart]);
    screens_[chart] = work;
    pool_.Give(output);
  }

  void PaintAll() {
    for (std::size_t c = 0; c < sizes_.size(); ++c) Paint(c);
  }

 private:
  TPixelPool& pool_;
  std::vector<unsigned char*> screens_;
  std::vector<std::size_t> sizes_;
};

}  // namespace

class TestPixelPool : public QObject {
  Q_OBJECT

 private slots:
  void steadyPaintTakesNoFreshBlock_data();
  void steadyPaintTakesNoFreshBlock();
  void shrinkGivesBackTheBigBlocks_data();
  void shrinkGivesBackTheBigBlocks();
  void keptBlockServesDownToHalfItsSize_data();
  void keptBlockServesDownToHalfItsSize();
  void blockAboveTheByteBoundIsNotKept();
};

void TestPixelPool::steadyPaintTakesNoFreshBlock_data() {
  QTest::addColumn<std::vector<std::size_t>>("sizes");
  QTest::newRow("one chart") << std::vector<std::size_t>{kSmallUpper};
  QTest::newRow("two charts, a row apart") << std::vector<std::size_t>{kSmallUpper, kSmallLower};
  QTest::newRow("two charts of one size") << std::vector<std::size_t>{kSmallUpper, kSmallUpper};
  QTest::newRow("two big charts") << std::vector<std::size_t>{kBigUpper, kBigLower};
}

void TestPixelPool::steadyPaintTakesNoFreshBlock() {
  QFETCH(std::vector<std::size_t>, sizes);
  TPixelPool pool;
  TCharts charts(pool, sizes.size());
  for (std::size_t c = 0; c < sizes.size(); ++c) charts.Resize(c, sizes[c]);
  charts.PaintAll();
  // At most, for each chart, its screen picture, the output and the working bitmap
  // (charts of one size share what the other gave back).
  const std::uint64_t warm = pool.FreshBlocks();
  QVERIFY(warm <= 3 * sizes.size());
  for (int round = 0; round < 50; ++round) charts.PaintAll();
  QCOMPARE(pool.FreshBlocks(), warm);
  // One chart repainting on its own (a call-out removed) is served too.
  for (int round = 0; round < 10; ++round) charts.Paint(0);
  QCOMPARE(pool.FreshBlocks(), warm);
}

void TestPixelPool::shrinkGivesBackTheBigBlocks_data() {
  QTest::addColumn<bool>("lowerRepaints");
  QTest::addColumn<int>("upperPaints");  // paints of the upper chart after the shrink
  QTest::addColumn<std::size_t>("kept");

  QTest::newRow("both charts repaint once") << true << 1 << 2 * kSmallUpper + 2 * kSmallLower;
  // The lower chart's big blocks were asked for 3 + 2 + 2 = 7 requests ago: still recent.
  QTest::newRow("upper chart alone, 3 paints") << false << 3 << 2 * kSmallUpper + 2 * kBigLower;
  // ... and 9 requests ago after the fourth paint: more than MaxIdleTakes (8).
  QTest::newRow("upper chart alone, 4 paints") << false << 4 << 2 * kSmallUpper;
}

void TestPixelPool::shrinkGivesBackTheBigBlocks() {
  QFETCH(bool, lowerRepaints);
  QFETCH(int, upperPaints);
  QFETCH(std::size_t, kept);
  TPixelPool pool;
  TCharts charts(pool, 2);
  charts.Resize(0, kSmallUpper);
  charts.Resize(1, kSmallLower);
  for (int round = 0; round < 3; ++round) charts.PaintAll();
  charts.Resize(0, kBigUpper);
  charts.Resize(1, kBigLower);
  for (int round = 0; round < 3; ++round) charts.PaintAll();
  QCOMPARE(pool.KeptBytes(), 2 * kBigUpper + 2 * kBigLower);

  charts.Resize(0, kSmallUpper);
  for (int paint = 0; paint < upperPaints; ++paint) charts.Paint(0);
  if (lowerRepaints) {
    charts.Resize(1, kSmallLower);
    charts.Paint(1);
  }
  QCOMPARE(pool.KeptBytes(), kept);
}

void TestPixelPool::keptBlockServesDownToHalfItsSize_data() {
  QTest::addColumn<std::vector<std::size_t>>("kept");  // blocks given back, in this order
  QTest::addColumn<std::size_t>("request");
  QTest::addColumn<int>("served");  // index into kept of the block handed out; -1 for a fresh one

  constexpr std::size_t half = kSmallUpper / 2;
  QTest::newRow("its own size") << std::vector<std::size_t>{kSmallUpper} << kSmallUpper << 0;
  QTest::newRow("a row smaller") << std::vector<std::size_t>{kSmallLower} << kSmallUpper << 0;
  QTest::newRow("half its size") << std::vector<std::size_t>{2 * half} << half << 0;
  QTest::newRow("below half its size") << std::vector<std::size_t>{2 * half + 64} << half << -1;
  QTest::newRow("a row larger") << std::vector<std::size_t>{kSmallUpper} << kSmallLower << -1;
  QTest::newRow("the smallest that serves, kept first")
      << std::vector<std::size_t>{kSmallLower, kBigUpper / 8, kSmallUpper + 4096} << kSmallUpper << 0;
  QTest::newRow("the smallest that serves, kept last")
      << std::vector<std::size_t>{kSmallUpper + 4096, kBigUpper / 8, kSmallLower} << kSmallUpper << 2;
  QTest::newRow("a smaller one does not serve")
      << std::vector<std::size_t>{kSmallUpper - 4, 2 * kSmallUpper - 4} << kSmallUpper << 1;
}

void TestPixelPool::keptBlockServesDownToHalfItsSize() {
  QFETCH(std::vector<std::size_t>, kept);
  QFETCH(std::size_t, request);
  QFETCH(int, served);
  TPixelPool pool;
  std::vector<unsigned char*> blocks;
  for (std::size_t bytes : kept) blocks.push_back(pool.Take(bytes));
  for (unsigned char* block : blocks) pool.Give(block);
  QCOMPARE(pool.KeptBlocks(), kept.size());
  const std::uint64_t fresh = pool.FreshBlocks();

  unsigned char* block = pool.Take(request);
  QVERIFY(block != nullptr);
  if (served < 0) {
    QCOMPARE(pool.FreshBlocks(), fresh + 1);
  } else {
    QCOMPARE(pool.FreshBlocks(), fresh);
    QCOMPARE(block, blocks[static_cast<std::size_t>(served)]);
  }
  // The requested bytes are all there.
  block[0] = 1;
  block[request - 1] = 1;
  pool.Give(block);
}

void TestPixelPool::blockAboveTheByteBoundIsNotKept() {
  TPixelPool pool;
  const std::size_t huge = TPixelPool::MaxBytes + 4096;
  unsigned char* block = pool.Take(huge);  // mapped, never touched: costs no memory
  QVERIFY(block != nullptr);
  pool.Give(block);
  QCOMPARE(pool.KeptBytes(), std::size_t(0));
  QCOMPARE(pool.KeptBlocks(), std::size_t(0));
}

QTEST_MAIN(TestPixelPool)
#include "tst_pixelpool.moc"
