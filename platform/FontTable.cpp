// The shared font table: fonts by name, size and style, with their metrics, measured
// text widths and laid-out texts.
#include "platform/FontTable.h"

#include <QTextLayout>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

// Texts measured or laid out afresh, in any font, since the table last started afresh.
std::atomic<qsizetype> g_newTexts{0};

// The shared fonts by name, size and style. Never destroyed: a QFont must not outlive
// the application object at exit. A canvas keeps the entry it uses alive.
//
// Bounded by starting afresh when it holds kMaxFonts fonts or when kMaxNewTexts texts
// have been measured or laid out since it last did. The second bound is for Qt's side
// of a font, which grows with every character first drawn in it (the glyphs' outlines
// and bitmaps, the fallback fonts found for characters the font lacks, their shaping
// plans) and is not given back while a QFont holds the font engine: released by the
// table, engines that no canvas uses any more are left to Qt's font cache, which frees
// unused engines beyond its own budget.
class TFontTable {
 public:
  static TFontTable& Instance() {
    static TFontTable* table = new TFontTable;
    return *table;
  }

  std::shared_ptr<TFontEntry> Get(const TFont& f) {
    const QString key = f.Name + QLatin1Char('\n') + QString::number(f.Size) + QLatin1Char('\n') +
                        QString::number(f.Style);
    std::lock_guard<std::mutex> lock(mutex_);
    if (g_newTexts.load(std::memory_order_relaxed) >= TFontEntry::MaxNewTexts) {
      entries_.clear();
      g_newTexts.store(0, std::memory_order_relaxed);
    }
    auto it = entries_.constFind(key);
    if (it != entries_.constEnd()) return it.value();
    if (entries_.size() >= kMaxFonts) entries_.clear();
    auto entry = std::make_shared<TFontEntry>(MakeFont(f));
    entries_.insert(key, entry);
    return entry;
  }

 private:
  static constexpr qsizetype kMaxFonts = 64;
  std::mutex mutex_;
  QHash<QString, std::shared_ptr<TFontEntry>> entries_;
};

// Text in left-to-right scripts (Latin, Greek, Cyrillic) without control characters:
// laid out as one line it gives the glyphs that QPainter::drawText gives.
bool PlainLeftToRight(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0) || c.unicode() >= 0x0530) return false;
  return true;
}

}  // namespace

QFont MakeFont(const TFont& f) {
  // MulDiv(Size, 96, 72): Size * 4 / 3 never ends in exactly one half, so adding
  // half the divisor before the division rounds as MulDiv does.
  const int points = std::clamp(f.Size, 1, TFont::MaxSize);
  QFont font(f.Name);
  font.setPixelSize((points * 96 + 36) / 72);
  font.setBold((f.Style & fsBold) != 0);
  font.setItalic((f.Style & fsItalic) != 0);
  font.setUnderline((f.Style & fsUnderline) != 0);
  font.setStrikeOut((f.Style & fsStrikeOut) != 0);
  font.setStyleStrategy(QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setKerning(false);
  return font;
}

int TFontEntry::Advance(const QString& text) {
  auto it = advances_.constFind(text);
  if (it != advances_.constEnd()) return it.value();
  const int width = Metrics.horizontalAdvance(text);
  g_newTexts.fetch_add(1, std::memory_order_relaxed);
  if (advances_.size() >= MaxTexts) advances_.clear();
  advances_.insert(text, width);
  return width;
}

const TGlyphRuns* TFontEntry::Layout(const QString& text) {
  if (Font.underline() || Font.strikeOut() || !PlainLeftToRight(text)) return nullptr;
  auto it = layouts_.constFind(text);
  if (it == layouts_.constEnd()) {
    QTextLayout layout(text, Font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    g_newTexts.fetch_add(1, std::memory_order_relaxed);
    if (layouts_.size() >= MaxTexts) layouts_.clear();
    TGlyphRuns laidOut{layout.glyphRuns(), line.isValid() ? line.ascent() : 0.0, QRectF()};
    for (const QGlyphRun& run : laidOut.Runs) laidOut.Ink |= run.boundingRect();
    it = layouts_.insert(text, std::move(laidOut));
  }
  return &it.value();
}

TFontEntry& TFontCache::Current(const TFont& f) {
  if (!entry_ || size_ != f.Size || style_ != f.Style || name_ != f.Name) {
    entry_ = TFontTable::Instance().Get(f);
    name_ = f.Name;
    size_ = f.Size;
    style_ = f.Style;
  }
  return *entry_;
}
