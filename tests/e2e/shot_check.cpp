// Judges a screenshot of the whole screen (any image file Qt reads) for the viewer's
// two charts as start-up paints them, wherever the window stands:
//
//   - the upper chart: a row that crosses the five phases' fills, blue then four
//     green, left to right;
//   - the lower chart: a row that crosses phase 1's nine component fills, aqua, lime,
//     yellow, blue, green, olive, teal, navy, maroon.
//
// Along a row, a fill is a run of at least 5 pixels of one of these colours; other
// pixels (frames, gaps, grid lines) are skipped.
//
//   e2e-shot-check <image>
//
// Exit status 0 when both rows are found, 1 when not (saying what was seen), 2 when
// the image cannot be read.
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr std::uint32_t kAqua = 0x00FFFF, kLime = 0x00FF00, kYellow = 0xFFFF00, kBlue = 0x0000FF,
                        kGreen = 0x008000, kOlive = 0x808000, kTeal = 0x008080, kNavy = 0x000080,
                        kMaroon = 0x800000;

bool IsFillColour(std::uint32_t c) {
  for (std::uint32_t k : {kAqua, kLime, kYellow, kBlue, kGreen, kOlive, kTeal, kNavy, kMaroon})
    if (c == k) return true;
  return false;
}

std::vector<std::uint32_t> RowFills(const QImage& image, int y) {
  std::vector<std::uint32_t> fills;
  int x = 0;
  while (x < image.width()) {
    const std::uint32_t c = image.pixel(x, y) & 0xFFFFFF;
    int end = x;
    while (end < image.width() && (image.pixel(end, y) & 0xFFFFFF) == c) ++end;
    if (IsFillColour(c) && end - x >= 5) fills.push_back(c);
    x = end;
  }
  return fills;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <image>\n", argv[0]);
    return 2;
  }
  const QImage image(QString::fromLocal8Bit(argv[1]));
  if (image.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  const std::vector<std::uint32_t> upper{kBlue, kGreen, kGreen, kGreen, kGreen};
  const std::vector<std::uint32_t> lower{kAqua, kLime, kYellow, kBlue, kGreen, kOlive, kTeal, kNavy, kMaroon};
  int upperRow = -1, lowerRow = -1;
  std::size_t most = 0;
  for (int y = 0; y < image.height(); ++y) {
    const std::vector<std::uint32_t> fills = RowFills(image, y);
    most = std::max(most, fills.size());
    if (fills == upper && upperRow < 0) upperRow = y;
    if (fills == lower && lowerRow < 0) lowerRow = y;
  }
  if (upperRow < 0 || lowerRow < 0) {
    std::printf("%s: upper chart's fills %s, lower chart's fills %s (at most %zu fills in any row)\n", argv[1],
                upperRow < 0 ? "not found" : "found", lowerRow < 0 ? "not found" : "found", most);
    return 1;
  }
  std::printf("%s: upper chart's fills in row %d, lower chart's in row %d\n", argv[1], upperRow, lowerRow);
  return 0;
}
