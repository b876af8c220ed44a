// Shapes in logical pixels and their lists: what a canvas hands to QPainter.
#include "platform/Shapes.h"

#include "platform/FontTable.h"

#include <QHash>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <memory>

namespace Shapes {

bool RasterDevice(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  return engine != nullptr && engine->type() == QPaintEngine::Raster;
}

namespace {

// Fonts at device sizes, for text drawn on pixels at a scale other than 1: the font of a
// text at its logical size with the pixel size times the scale, each with the texts laid
// out in it. Never destroyed, like the canvas's font table (a QFont must not outlive the
// application object); starts afresh when it holds kMaxFonts fonts, and each entry keeps
// at most TFontEntry::MaxTexts texts.
class TDeviceFonts {
 public:
  static TDeviceFonts& Instance() {
    static TDeviceFonts* fonts = new TDeviceFonts;
    return *fonts;
  }

  // The font of logical pixel size font.pixelSize() at pixelSize device pixels.
  TFontEntry& Get(const QFont& font, int pixelSize) {
    if (last_ != nullptr && lastPixelSize_ == pixelSize && lastFont_ == font) return *last_;
    QFont device(font);
    device.setPixelSize(pixelSize);
    const QString key = device.key();
    auto it = entries_.constFind(key);
    if (it == entries_.constEnd()) {
      if (entries_.size() >= kMaxFonts) entries_.clear();
      it = entries_.insert(key, std::make_shared<TFontEntry>(device));
    }
    last_ = it.value();
    lastFont_ = font;
    lastPixelSize_ = pixelSize;
    return *last_;
  }

 private:
  static constexpr qsizetype kMaxFonts = 64;
  QHash<QString, std::shared_ptr<TFontEntry>> entries_;
  // The entry asked for last: a chart draws its texts in a few fonts, one after another.
  std::shared_ptr<TFontEntry> last_;
  QFont lastFont_;
  int lastPixelSize_ = 0;
};

// Text on pixels through a transform that scales both axes by the same s != 1 (a
// device pixel ratio, a figure's resolution) and moves: laid out afresh in the font at s
// times its pixel size, so that the glyphs are hinted and spaced at the size they are
// drawn at (scaling the logical layout would put them at s times the advances hinted
// for the logical size, whole logical pixels each, and the gaps between letters would
// differ by up to s device pixels). The top left of the text's line stays where the
// logical layout puts it, on the nearest device pixel; the rest of the line follows the
// device font's own widths, which differ from s times the logical ones by a pixel or
// two. False, with nothing drawn, for any other transform.
bool DrawAtDeviceSize(QPainter& painter, const TText& text) {
  const QTransform device = painter.deviceTransform();
  const qreal s = device.m11();
  if (device.type() > QTransform::TxScale || s <= 0 || s != device.m22() || s == 1) return false;
  const QFont& font = text.Font;
  if (font.pixelSize() <= 0) return false;
  // Round half to even, as every device position of the shapes is rounded.
  const int pixelSize = static_cast<int>(std::nearbyint(font.pixelSize() * s));
  if (pixelSize <= 0) return false;
  TFontEntry& entry = TDeviceFonts::Instance().Get(font, pixelSize);
  const QPointF top = device.map(text.Origin - QPointF(0, text.Ascent));
  const QPointF at(std::nearbyint(top.x()), std::nearbyint(top.y()));
  // Device pixels for this text alone: the world transform that, after the painter's
  // own, maps (0, 0) onto the line's top left in device pixels, one to one.
  painter.save();
  painter.setWorldTransform(QTransform::fromTranslate(at.x(), at.y()) * device.inverted() * painter.worldTransform());
  if (const TGlyphRuns* laidOut = entry.Layout(text.Text); laidOut != nullptr) {
    for (const QGlyphRun& run : laidOut->Runs) painter.drawGlyphRun(QPointF(0, 0), run);
  } else {
    painter.setFont(entry.Font);
    painter.drawText(QPointF(0, entry.Metrics.ascent()), text.Text);
  }
  painter.restore();
  return true;
}

struct TPlayer {
  QPainter& Painter;

  void operator()(const TBox& box) const { Painter.fillRect(box.Rect, QColor::fromRgba(box.Argb)); }

  // Areas are filled without a pen; the pen and brush are set only when they change (a
  // chart's outlines come one after another in a few colours).
  void FillWith(QRgb argb) const {
    if (Painter.pen().style() != Qt::NoPen) Painter.setPen(Qt::NoPen);
    const QBrush& brush = Painter.brush();
    if (brush.style() != Qt::SolidPattern || brush.color().rgba() != argb || !brush.transform().isIdentity())
      Painter.setBrush(QColor::fromRgba(argb));
  }

  void operator()(const TArea& area) const {
    FillWith(area.Argb);
    Painter.drawPolygon(area.Outline, Qt::OddEvenFill);
  }

  void operator()(const TSweep& sweep) const {
    FillWith(sweep.Argb);
    Painter.drawPath(sweep.Path);
  }

  void operator()(const TText& text) const {
    Painter.setRenderHint(QPainter::TextAntialiasing, false);
    Painter.setPen(QColor::fromRgba(text.Argb));
    if (!RasterDevice(Painter)) {
      // A vector file keeps the text as text, in the font at its logical size.
      Painter.setFont(text.Font);
      Painter.drawText(text.Origin, text.Text);
      return;
    }
    if (DrawAtDeviceSize(Painter, text)) return;
    if (!text.Runs.isEmpty()) {
      const QPointF top = text.Origin - QPointF(0, text.Ascent);
      for (const QGlyphRun& run : text.Runs) Painter.drawGlyphRun(top, run);
      return;
    }
    Painter.setFont(text.Font);
    Painter.drawText(text.Origin, text.Text);
  }

  void operator()(const TPicture& picture) const {
    Painter.save();
    // A clip only where the picture reaches beyond it: clipped fills take a slower path.
    const QRectF reach = QRectF(0, 0, picture.List->Width(), picture.List->Height()).translated(picture.Offset);
    if (!picture.Clip.contains(reach)) Painter.setClipRect(picture.Clip, Qt::IntersectClip);
    Painter.translate(picture.Offset);
    picture.List->Play(Painter);
    Painter.restore();
  }

  void operator()(const TPixels& pixels) const { Painter.drawImage(pixels.Target, pixels.Image); }
};

}  // namespace

void Play(QPainter& painter, const TShape& shape) {
  if (painter.testRenderHint(QPainter::Antialiasing)) painter.setRenderHint(QPainter::Antialiasing, false);
  std::visit(TPlayer{painter}, shape);
}

}  // namespace Shapes

void TShapeList::Add(Shapes::TShape shape) {
  const QRectF all(0, 0, width_, height_);
  if (const auto* box = std::get_if<Shapes::TBox>(&shape); box != nullptr && qAlpha(box->Argb) == 0xFF) {
    if (box->Rect.contains(all)) {
      items_.clear();
      covered_ = true;
    } else if (const auto* last = items_.empty() ? nullptr : std::get_if<Shapes::TBox>(&items_.back());
               last != nullptr && last->Argb == box->Argb && last->Rect.contains(box->Rect)) {
      // Inside an opaque box of the same colour drawn just before (the inside of a frame
      // on a paper of its colour): every pixel it would write has that colour already.
      // A box within another at the same ratio covers a subset of its device pixels.
      return;
    } else if (items_.size() == 1) {
      // An opaque box over a list that is one box (a paper inside a frame): the first box
      // is kept only where the new one leaves it, as up to four strips, so that no pixel
      // is written twice.
      const auto* under = std::get_if<Shapes::TBox>(&items_.front());
      if (under != nullptr && under->Rect.contains(box->Rect)) {
        const QRectF u = under->Rect, b = box->Rect;
        const QRgb argb = under->Argb;
        items_.clear();
        const QRectF strips[] = {QRectF(QPointF(u.left(), u.top()), QPointF(u.right(), b.top())),
                                 QRectF(QPointF(u.left(), b.bottom()), QPointF(u.right(), u.bottom())),
                                 QRectF(QPointF(u.left(), b.top()), QPointF(b.left(), b.bottom())),
                                 QRectF(QPointF(b.right(), b.top()), QPointF(u.right(), b.bottom()))};
        for (const QRectF& strip : strips)
          if (strip.width() > 0 && strip.height() > 0) items_.push_back(Shapes::TBox{strip, argb});
      }
    }
  } else if (const auto* picture = std::get_if<Shapes::TPicture>(&shape); picture != nullptr) {
    // Another list that covers its own area, reaching over the whole of this one unclipped
    // (a chart's output copied onto the screen).
    const QRectF reach = QRectF(0, 0, picture->List->Width(), picture->List->Height()).translated(picture->Offset);
    if (picture->List->Covered() && reach.contains(all) && picture->Clip.contains(all)) {
      items_.clear();
      covered_ = true;
    }
  } else if (const auto* pixels = std::get_if<Shapes::TPixels>(&shape); pixels != nullptr) {
    if (!pixels->Image.isNull() && !pixels->Image.hasAlphaChannel() && pixels->Target.contains(all)) {
      items_.clear();
      covered_ = true;
    }
  }
  items_.push_back(std::move(shape));
}

bool TShapeList::PlainFill(QRgb argb) const {
  if (items_.empty()) return argb == 0xFF000000u;
  if (items_.size() != 1) return false;
  const auto* box = std::get_if<Shapes::TBox>(&items_.front());
  return box != nullptr && box->Argb == argb && box->Rect.contains(QRectF(0, 0, width_, height_));
}

void TShapeList::Play(QPainter& painter) const {
  for (const Shapes::TShape& shape : items_) Shapes::Play(painter, shape);
}

QImage TShapeList::Render(qreal ratio) const {
  const int w = static_cast<int>(std::ceil(width_ * ratio)), h = static_cast<int>(std::ceil(height_ * ratio));
  QImage image(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.setDevicePixelRatio(ratio);
  image.fill(0xFF000000u);
  QPainter painter(&image);
  Play(painter);
  return image;
}
