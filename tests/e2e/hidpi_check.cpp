// hidpi-check: the judge of the end-to-end test at device pixel ratio 2. Grabs the
// screen of the X server in DISPLAY and cuts out the upper chart of the viewer's window,
// whose client area starts at device pixel (X, Y): the chart stands at logical (185, 5)
// of the client area, 578 x 279 logical pixels, so 2 x that in device pixels. Compares it
// with the chart at ratio 1 (the top-left 578 x 279 of REFERENCE, a picture of the two
// charts from the snapshot tool):
//  - it is not the ratio-1 picture magnified: at least 200 of its 2 x 2 blocks are not
//    of one colour (text and slanted edges drawn at device resolution);
//  - averaged down 2 x 2 it matches the ratio-1 picture: at most 3 % of the pixels have
//    a colour channel off by more than 64 (glyphs rendered at their device size are
//    shaped a little differently from the ratio-1 glyphs; boxes and bars agree exactly).
// Grabs again for up to 15 seconds until both hold; then asks WINDOW to close, as a
// window manager does (WM_DELETE_WINDOW).
//
//   hidpi-check REFERENCE X Y WINDOW FAILURE-IMAGE [CROPS-PREFIX]
//
// CROPS-PREFIX, when given, saves the upper chart's legend at ratio 2 and at ratio 1 as
// PREFIX-2x.png and PREFIX-1x.png. Exit status 0 when the screen holds, 1 when not (the
// last cut-out is saved as FAILURE-IMAGE), 2 on bad arguments or no screen.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr QRect kChart(185, 5, 578, 279);  // logical, in the client area
constexpr int kRatio = 2;

int Distance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Empty when the device picture holds; otherwise what does not. *map, when given, gets
// the ratio-1 picture with the pixels that differ in red.
QString Judge(const QImage& device, const QImage& logical, QImage* map = nullptr) {
  if (map != nullptr) *map = logical.copy();
  int mixed = 0, differing = 0;
  for (int y = 0; y < logical.height(); ++y)
    for (int x = 0; x < logical.width(); ++x) {
      int sum[3] = {0, 0, 0};
      bool same = true;
      const QRgb first = device.pixel(x * kRatio, y * kRatio);
      for (int j = 0; j < kRatio; ++j)
        for (int i = 0; i < kRatio; ++i) {
          const QRgb p = device.pixel(x * kRatio + i, y * kRatio + j);
          same = same && p == first;
          sum[0] += qRed(p);
          sum[1] += qGreen(p);
          sum[2] += qBlue(p);
        }
      mixed += !same;
      const int n = kRatio * kRatio;
      const bool differs = Distance(qRgb(sum[0] / n, sum[1] / n, sum[2] / n), logical.pixel(x, y)) > 64;
      differing += differs;
      if (differs && map != nullptr) map->setPixel(x, y, qRgb(255, 0, 0));
    }
  const double share = static_cast<double>(differing) / (logical.width() * logical.height());
  QString wrong;
  if (mixed < 200) wrong += QStringLiteral("only %1 mixed 2 x 2 blocks: a magnified picture; ").arg(mixed);
  if (share > 0.03) wrong += QStringLiteral("%1 % of the pixels differ from the ratio-1 picture").arg(share * 100, 0, 'f', 2);
  if (wrong.isEmpty())
    std::printf("hidpi-check: %d mixed blocks, %.2f %% of the pixels differ\n", mixed, share * 100);
  return wrong;
}

// Sends WM_DELETE_WINDOW to the window, as a window manager does when the user closes it.
bool AskToClose(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
  XCloseDisplay(display);
  return sent;
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  // The screen's own pixels, whatever ratio the server's Xft.dpi would give this program.
  qunsetenv("QT_SCALE_FACTOR");
  qunsetenv("QT_SCREEN_SCALE_FACTORS");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QGuiApplication application(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 6) {
    std::fprintf(stderr, "usage: hidpi-check REFERENCE X Y WINDOW FAILURE-IMAGE [CROPS-PREFIX]\n");
    return 2;
  }
  const QImage reference = QImage(args[1]).convertToFormat(QImage::Format_RGB32);
  if (reference.width() < kChart.width() || reference.height() < kChart.height()) {
    std::fprintf(stderr, "hidpi-check: no reference picture in %s\n", qPrintable(args[1]));
    return 2;
  }
  const QImage logical = reference.copy(QRect(QPoint(0, 0), kChart.size()));
  const QPoint client(args[2].toInt(), args[3].toInt());
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    std::fprintf(stderr, "hidpi-check: no screen\n");
    return 2;
  }
  const QRect area(client + kChart.topLeft() * kRatio, kChart.size() * kRatio);

  QElapsedTimer clock;
  clock.start();
  QImage device;
  QString wrong;
  do {
    QCoreApplication::processEvents();
    const QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    // The chart's top-left corner: the frame's black corner pixel nearest to where
    // the layout puts it (a style may draw the panels' frames a pixel wider).
    QPoint corner = area.topLeft();
    for (int d = 0; d <= 12 && corner == area.topLeft(); ++d)
      for (int dy = -d; dy <= d && corner == area.topLeft(); ++dy)
        for (int dx = -d; dx <= d; ++dx) {
          const QPoint p = area.topLeft() + QPoint(dx, dy);
          if (std::max(std::abs(dx), std::abs(dy)) == d && shot.rect().contains(p) &&
              (shot.pixel(p) & 0xFFFFFFu) == (logical.pixel(0, 0) & 0xFFFFFFu) &&
              (shot.pixel(p - QPoint(1, 1)) & 0xFFFFFFu) != (logical.pixel(0, 0) & 0xFFFFFFu)) {
            corner = p;
            break;
          }
        }
    device = shot.copy(QRect(corner, area.size()));
    wrong = Judge(device, logical);
    if (!wrong.isEmpty()) wrong += QStringLiteral(" (chart at %1, %2)").arg(corner.x()).arg(corner.y());
    if (wrong.isEmpty()) break;
    QThread::msleep(200);
  } while (clock.elapsed() < 15000);

  if (args.size() > 6) {
    // The legend: right of the plot, at the top of the chart.
    const QRect legend(282, 24, 206, 74);
    device.copy(QRect(legend.topLeft() * kRatio, legend.size() * kRatio)).save(args[6] + QStringLiteral("-2x.png"));
    logical.copy(legend).save(args[6] + QStringLiteral("-1x.png"));
  }
  if (wrong.isEmpty()) return AskToClose(args[4].toULong()) ? 0 : 1;
  std::fprintf(stderr, "hidpi-check: %s\n", qPrintable(wrong));
  if (device.save(args[5])) std::fprintf(stderr, "hidpi-check: the chart saved to %s\n", qPrintable(args[5]));
  QImage map;
  Judge(device, logical, &map);
  const QString mapPath = args[5] + QStringLiteral("-differences.png");
  if (map.save(mapPath, "png")) std::fprintf(stderr, "hidpi-check: the differing pixels in red: %s\n", qPrintable(mapPath));
  return 1;
}
