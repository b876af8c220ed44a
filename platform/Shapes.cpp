// Shapes in logical pixels and their lists: what a canvas hands to QPainter.
#include "platform/Shapes.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace Shapes {

bool RasterDevice(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  return engine != nullptr && engine->type() == QPaintEngine::Raster;
}

namespace {

struct TPlayer {
  QPainter& Painter;

  void operator()(const TBox& box) const { Painter.fillRect(box.Rect, QColor::fromRgba(box.Argb)); }

  void operator()(const TArea& area) const {
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor::fromRgba(area.Argb));
    Painter.drawPolygon(area.Outline, Qt::OddEvenFill);
  }

  void operator()(const TText& text) const {
    Painter.setRenderHint(QPainter::TextAntialiasing, false);
    Painter.setPen(QColor::fromRgba(text.Argb));
    if (!text.Runs.isEmpty() && RasterDevice(Painter)) {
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
  painter.setRenderHint(QPainter::Antialiasing, false);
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
