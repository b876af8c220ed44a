// A recorder of canvas calls for tests. While a TDrawTrace lives, every canvas
// operation appends one entry with the coordinates exactly as handed over and the
// pen, brush and font in force. With no recorder alive the canvas pays one pointer test.
#pragma once

#include "platform/DrawingTools.h"

#include <QString>
#include <vector>

class TCanvas;

enum class TTraceOp {
  FillRect,   // Points: the two corners as handed over
  Rectangle,  // Points: the two corners as handed over
  Polygon,    // Points: in order
  Polyline,   // Points: in order
  MoveTo,     // Points: the target
  LineTo,     // Points: from (the pen position), to
  TextOut,    // Points: the top-left corner; Text
  CopyRect,   // Points: dest corners, then source corners
  Draw,       // Points: the position
};

struct TTraceEntry {
  TTraceOp Op;
  const TCanvas* Canvas = nullptr;
  std::vector<TPoint> Points;
  QString Text;
  TPen Pen;
  TBrush Brush;
  TFont Font;
  TCopyMode CopyMode = cmSrcCopy;
};

class TDrawTrace {
 public:
  TDrawTrace();
  ~TDrawTrace();
  TDrawTrace(const TDrawTrace&) = delete;
  TDrawTrace& operator=(const TDrawTrace&) = delete;

  const std::vector<TTraceEntry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  // Entries of one operation, in order.
  std::vector<TTraceEntry> Of(TTraceOp op) const;

  // The recorder in force, or nullptr.
  static TDrawTrace* Current() { return current_; }
  void Record(TTraceEntry entry) { entries_.push_back(std::move(entry)); }

 private:
  std::vector<TTraceEntry> entries_;
  TDrawTrace* previous_;
  static inline TDrawTrace* current_ = nullptr;
};
