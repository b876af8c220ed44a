// The pictures the benchmarks time, shared by bench_paint and the test of the end-to-end path.
//
//   TViewerContent  the viewer's main window as a user sees it after choosing phase 3 with
//                   legend and reference marks on; its upper chart is the benchmarked chart.
//   TShownChart     such an upper chart taken out of its window and shown as a window of
//                   its own at a given size: Repaint() is what a user waits for after a
//                   change, from Invalidate() to the chart's pixels in the window's backing
//                   store.
//   TShownPeer      Qt Charts showing the same content in a shown QChartView of the same
//                   size, repainted the same way.
//   TFloor          the least work any implementation of the picture does at that size: one
//                   fill of the image and one copy of it into a screen-sized image, as the
//                   C library's tuned fill and copy.
//
// Everything here needs a QApplication, and must be freed before it.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

class TForm1;
class TOstrel;
class QChartView;

// The content of both charts as the viewer shows it with phase 3 current, the legend
// and the reference marks on (set through the window's own controls and handlers).
class TViewerContent {
 public:
  TViewerContent();
  ~TViewerContent();
  TForm1& Form() { return *form_; }
  TOstrel* UpperChart();

 private:
  std::unique_ptr<TForm1> form_;
};

// The upper chart of its own TViewerContent, shown as a top-level window of width x height.
class TShownChart {
 public:
  TShownChart(int width, int height);
  ~TShownChart();

  TOstrel* Chart() { return chart_; }
  // Invalidate(), then repaint(): Paint() runs and the widget's picture is written into the
  // window's backing store and flushed before this returns.
  void Repaint();
  // The pixels of the window's backing store; null when the platform keeps them elsewhere
  // than in a QImage (the offscreen and X11 raster platforms keep a QImage).
  QImage* BackingStore();
  // True when the window is shown at the size asked for.
  bool Ready() const;

 private:
  TViewerContent content_;
  TOstrel* chart_;
  QPointer<QWidget> home_;  // the chart's parent inside the form, given back at the end
  int width_, height_;
};

// The same five phases in Qt Charts: one bar set per phase (its colour, its legend entry),
// a value axis 0 ... UpperLimit with ten bands, the legend on the right, the title; no
// animation. Shown as a top-level QChartView of width x height, with no frame, so that
// the viewport has the chart's size.
class TShownPeer {
 public:
  TShownPeer(TOstrel* source, int width, int height);
  ~TShownPeer();
  // The viewport's repaint(): the view draws the chart into the window's backing store.
  void Repaint();
  QWidget* Viewport();
  bool Ready() const;

 private:
  std::unique_ptr<QChartView> view_;
  int width_, height_;
};

// One fill and one copy of width x height pixels, over memory allocated and touched once.
class TFloor {
 public:
  TFloor(int width, int height);
  // Fills the image with one colour (wmemset: 32-bit units), then copies it into the
  // screen image (memcpy).
  void Run();
  const std::uint32_t* Screen() const { return screen_.data(); }

 private:
  std::vector<std::uint32_t> image_;
  std::vector<std::uint32_t> screen_;
  std::uint32_t colour_;
};

// Minor page faults of this process so far (getrusage).
long MinorFaults();
