// The font table shared by every canvas: the QFont a TFont draws with, its metrics, the
// advance widths of texts measured in it and texts laid out in it. A paint creates
// fresh bitmaps, and so fresh canvases, each time; building the QFont, resolving its
// metrics and shaping the same texts again would otherwise be repeated on every paint.
// Internal to platform/: the canvas reaches the table through a TFontCache.
#pragma once

#include "platform/DrawingTools.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

// A text laid out once: its glyphs with positions relative to the top of the line, and
// the rectangle their outlines fill in the same coordinates (so a caller knows which
// pixels drawing them can reach).
struct TGlyphRuns {
  QList<QGlyphRun> Runs;
  qreal Ascent;
  QRectF Ink;
};

// A font as the canvas draws it, its metrics, and what was measured and laid out in it.
// Each cache holds at most MaxTexts texts and starts afresh when full.
class TFontEntry {
 public:
  explicit TFontEntry(const QFont& font) : Font(font), Metrics(font) {}

  const QFont Font;
  const QFontMetrics Metrics;

  // Metrics.horizontalAdvance(text), measured once.
  int Advance(const QString& text);
  // The text laid out as one left-to-right line, or nullptr when it must be drawn with
  // QPainter::drawText (underlined or struck-out fonts, scripts other than Latin, Greek
  // and Cyrillic, control characters): for the texts it lays out, drawing the kept
  // glyphs gives the glyphs that drawText gives, without shaping them again.
  const TGlyphRuns* Layout(const QString& text);

  static constexpr qsizetype MaxTexts = 1024;
  // Texts measured or laid out afresh in all fonts together after which the shared
  // table lets go of every font it holds (FontTable.cpp says why).
  static constexpr qsizetype MaxNewTexts = 4096;

 private:
  QHash<QString, int> advances_;
  QHash<QString, TGlyphRuns> layouts_;
};

// The QFont for a TFont: MulDiv(Size, 96, 72) pixels high, no antialiasing, full
// hinting, no kerning; Size held within 1 ... TFont::MaxSize.
QFont MakeFont(const TFont& font);

// One canvas's way into the shared table: the entry for the canvas's current Font,
// looked up again only when name, size or style change. Holding the entry keeps it
// alive while the table starts afresh.
class TFontCache {
 public:
  TFontEntry& Current(const TFont& font);

 private:
  QString name_;
  int size_ = 0;
  TFontStyles style_ = 0;
  std::shared_ptr<TFontEntry> entry_;
};
