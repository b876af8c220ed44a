// Drives the running phase viewer with real X input (XTest) and judges it from
// screenshots of its window. One scenario per run:
//
//   e2e-driver <scenario> <viewer pid> <failure image path>
//
// select     a left click on bar 3 of the upper chart refills the lower chart with
//            phase 3's three components and changes its title
// unit       after choosing "масс.%" the lower chart's fills take the mass values
// callout    holding the right button on a bar of either chart shows the value
//            call-out at the cursor, on the side away from the plot's middle;
//            releasing the button takes it away
// animation  ticking the animation check box steps the selection once a second
// identity   the window's WM_CLASS names its desktop entry (PHASE_DESKTOP_ENTRY, the
//            path of app/phase-viewer.desktop) and its title is the Russian caption
// storm      a seeded storm of real input with the animation on: left and right
//            presses and holds over both charts, option toggles, resizes between
//            1 x 1 and 2000 x 1500; then, at the stored size, the lower chart equals
//            the tables for a phase, and again for the phase a click selects
//
// After every scenario that holds, the driver closes the window the way a window
// manager does (a WM_DELETE_WINDOW message); run-e2e.sh then requires the viewer
// to exit with status 0.
//
// DISPLAY names the X server. Exit status 0 when the scenario holds, 1 when it does
// not (the last screenshot is then written as a PPM image), 2 on a setup failure.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// ---------------------------------------------------------------------------
// The main window's known layout, in pixels of its client area.
//
// The client area is 772 x 565. The option panel takes the left 180 columns; the
// chart panel starts at x 180 and, inside its 2-pixel border and 5-pixel margin,
// holds the two charts 7 pixels in: both 772 - 180 - 14 = 578 wide, the upper one
// (565 - 14) div 2 = 275 high at y 7, the lower one 551 - 275 = 276 high below it.
//
// Plot layout of the charts (legend on), worked out by hand:
//   legend width Round(sqrt(578) * sqrt(578 / 6)) = Round(235.97) = 236;
//   upper, 578 x 275: plot 242 x 175 at first; Round(242 * 0.866) = 210 is not below
//     175, so the width shrinks to Round(175 / 0.866) = Round(202.07) = 202;
//     left (578 - 202 - 236) div 2 = 70, top (275 - 175) div 2 = 50.
//   lower, 578 x 276: plot 242 x 176; the width shrinks to Round(203.23) = 203;
//     left (578 - 203 - 236) div 2 = 69, top (276 - 176) div 2 = 50.
// ---------------------------------------------------------------------------
constexpr int kClientWidth = 772;
constexpr int kClientHeight = 565;

struct ChartGeometry {
  int x, y;                     // the chart's top-left corner in the client area
  int plotLeft, plotTop;        // in the chart's own coordinates
  int plotWidth, plotHeight;
  int Bottom() const { return plotTop + plotHeight; }
};
constexpr ChartGeometry kUpper{187, 7, 70, 50, 202, 175};
constexpr ChartGeometry kLower{187, 282, 69, 50, 203, 176};

// Client position of a point given in a chart's own coordinates.
struct Spot {
  int x, y;
};
Spot At(const ChartGeometry& chart, int x, int y) { return {chart.x + x, chart.y + y}; }

// Upper chart, 5 bars on a 202-pixel plot: slots of 40.4 pixels, bar 3 is hit from
// x 152 to 190, bar 1 from 72 to 109. Row 150 lies inside the band 52 ... 223.
constexpr int kUpperBar1X = 90;
constexpr int kUpperBar3X = 171;
constexpr int kUpperRow = 150;

// Option panel: "масс.%", the second item of the unit group at (7, 7), 166 x 52;
// the animation check box at (11, 16) in its group box at (7, 103), 140 x 20.
constexpr Spot kMassPercent{40, 43};
constexpr Spot kAnimationCheckBox{25, 129};
// "мол.%", the first item of the unit group; the legend check box at (11, 16) in its
// group box at (7, 59), 140 x 20; the reference-marks check box at (11, 16) in its
// group box at (7, 179), 97 x 17.
constexpr Spot kMolePercent{40, 25};
constexpr Spot kLegendCheckBox{25, 85};
constexpr Spot kMarksCheckBox{25, 203};

// Colours as the X server shows them (0xRRGGBB).
constexpr std::uint32_t kAqua = 0x00FFFF, kLime = 0x00FF00, kYellow = 0xFFFF00, kBlue = 0x0000FF,
                        kGreen = 0x008000, kOlive = 0x808000, kTeal = 0x008080, kNavy = 0x000080,
                        kMaroon = 0x800000, kRed = 0xFF0000, kBlack = 0x000000;
// The tooltip background of Qt's default palette, which the call-out box takes.
constexpr std::uint32_t kTooltip = 0xFFFFDC;

const char* ColourName(std::uint32_t c) {
  switch (c) {
    case kAqua: return "aqua";
    case kLime: return "lime";
    case kYellow: return "yellow";
    case kBlue: return "blue";
    case kGreen: return "green";
    case kOlive: return "olive";
    case kTeal: return "teal";
    case kNavy: return "navy";
    case kMaroon: return "maroon";
    default: return "?";
  }
}

// ---------------------------------------------------------------------------

struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB
  std::uint32_t At(Spot s) const { return pixels[static_cast<std::size_t>(s.y) * width + s.x]; }
  bool operator==(const Image&) const = default;
};

std::string failureImagePath;
Image lastShot;

void WritePpm(const Image& image, const std::string& path) {
  if (path.empty() || image.pixels.empty()) return;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6\n%d %d\n255\n", image.width, image.height);
  for (std::uint32_t p : image.pixels) {
    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                  static_cast<unsigned char>(p)};
    std::fwrite(rgb, 1, 3, f);
  }
  std::fclose(f);
}

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "FAIL: %s\n", message.c_str());
  WritePpm(lastShot, failureImagePath);
  std::exit(1);
}

[[noreturn]] void SetupError(const std::string& message) {
  std::fprintf(stderr, "setup: %s\n", message.c_str());
  std::exit(2);
}

std::string Hex(std::uint32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "#%06X", c);
  return buffer;
}

// The viewer's top-level window on a bare X server (no window manager, so the
// window is its client area), and real input to it through XTest.
class Session {
 public:
  explicit Session(long pid) {
    display_ = XOpenDisplay(nullptr);
    if (!display_) SetupError("cannot open the display");
    int event, error, major, minor;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) SetupError("no XTest extension");
    root_ = DefaultRootWindow(display_);
    FindWindow(pid);
  }
  ~Session() { XCloseDisplay(display_); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Image Shot() {
    XImage* x = XGetImage(display_, root_, originX_, originY_, kClientWidth, kClientHeight, AllPlanes, ZPixmap);
    if (!x) SetupError("XGetImage failed");
    Image image;
    image.width = kClientWidth;
    image.height = kClientHeight;
    image.pixels.resize(static_cast<std::size_t>(kClientWidth) * kClientHeight);
    for (int y = 0; y < kClientHeight; ++y)
      for (int xx = 0; xx < kClientWidth; ++xx)
        image.pixels[static_cast<std::size_t>(y) * kClientWidth + xx] =
            static_cast<std::uint32_t>(XGetPixel(x, xx, y)) & 0xFFFFFF;
    XDestroyImage(x);
    lastShot = image;
    return image;
  }

  void MoveTo(Spot s) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), originX_ + s.x, originY_ + s.y, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(50ms);
  }
  void Button(unsigned button, bool down) {
    XTestFakeButtonEvent(display_, button, down ? True : False, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(50ms);
  }
  void Click(Spot s, unsigned button = 1) {
    MoveTo(s);
    Button(button, true);
    Button(button, false);
  }

  // Asks the window to close, as a window manager does when the user closes it: a
  // WM_PROTOCOLS client message carrying WM_DELETE_WINDOW, which the window must
  // have announced in its WM_PROTOCOLS property.
  void Close() {
    const Atom protocols = XInternAtom(display_, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    Atom* announced = nullptr;
    int count = 0;
    bool found = false;
    if (XGetWMProtocols(display_, window_, &announced, &count)) {
      found = std::find(announced, announced + count, deleteWindow) != announced + count;
      XFree(announced);
    }
    if (!found) Fail("the window does not take WM_DELETE_WINDOW");
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window_;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window_, False, NoEventMask, &event);
    XSync(display_, False);
  }

  // Resizes the window as a window manager would (there is none).
  void Resize(int width, int height) {
    XResizeWindow(display_, window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display_, False);
  }

  std::pair<int, int> ScreenSize() const {
    return {DisplayWidth(display_, DefaultScreen(display_)), DisplayHeight(display_, DefaultScreen(display_))};
  }
  int OriginX() const { return originX_; }
  int OriginY() const { return originY_; }

  // The window's size as the X server has it.
  std::pair<int, int> Size() {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window_, &attributes)) SetupError("the window is gone");
    return {attributes.width, attributes.height};
  }

  // WM_CLASS: instance and class names.
  std::pair<std::string, std::string> ClassHint() {
    XClassHint hint{};
    std::pair<std::string, std::string> names;
    if (XGetClassHint(display_, window_, &hint)) {
      names = {hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : ""};
      if (hint.res_name) XFree(hint.res_name);
      if (hint.res_class) XFree(hint.res_class);
    }
    return names;
  }

  // The window's title as UTF-8 (_NET_WM_NAME).
  std::string Title() {
    const Atom name = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display_, window_, name, 0, 1024, False, utf8, &type, &format, &items, &after, &data) ==
            Success &&
        data && format == 8)
      title.assign(reinterpret_cast<const char*>(data), items);
    if (data) XFree(data);
    return title;
  }

  // Screenshots until two taken 150 ms apart agree.
  Image Settled(std::chrono::milliseconds timeout = 10s) {
    const auto end = Clock::now() + timeout;
    Image previous = Shot();
    while (Clock::now() < end) {
      std::this_thread::sleep_for(150ms);
      Image next = Shot();
      if (next == previous) return next;
      previous = std::move(next);
    }
    Fail("the window did not settle");
  }

  // Screenshots until the check holds; the last one.
  Image WaitFor(const std::function<bool(const Image&)>& check, std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    for (;;) {
      Image image = Shot();
      if (check(image) || Clock::now() >= end) return image;
      std::this_thread::sleep_for(100ms);
    }
  }

 private:
  void FindWindow(long pid) {
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
    const auto end = Clock::now() + 20s;
    while (Clock::now() < end) {
      Window rootReturn, parent, *children = nullptr;
      unsigned count = 0;
      if (XQueryTree(display_, root_, &rootReturn, &parent, &children, &count)) {
        for (unsigned k = 0; k < count && window_ == 0; ++k) {
          XWindowAttributes attributes;
          if (!XGetWindowAttributes(display_, children[k], &attributes)) continue;
          if (attributes.map_state != IsViewable || attributes.c_class != InputOutput) continue;
          if (WindowPid(children[k], pidAtom) != pid) continue;
          if (attributes.width != kClientWidth || attributes.height != kClientHeight) {
            std::fprintf(stderr, "window %lx: %d x %d, waiting for %d x %d\n", children[k], attributes.width,
                         attributes.height, kClientWidth, kClientHeight);
            continue;
          }
          window_ = children[k];
          Window child;
          XTranslateCoordinates(display_, window_, root_, 0, 0, &originX_, &originY_, &child);
        }
        if (children) XFree(children);
      }
      if (window_) return;
      std::this_thread::sleep_for(200ms);
    }
    SetupError("no mapped 772 x 565 window of the viewer appeared");
  }

  long WindowPid(Window w, Atom pidAtom) {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display_, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
            Success &&
        data && items == 1 && format == 32)
      pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
  }

  Display* display_ = nullptr;
  Window root_ = 0;
  Window window_ = 0;
  int originX_ = 0, originY_ = 0;
};

// ---------------------------------------------------------------------------
// Reading the charts from a screenshot.

bool IsBarColour(std::uint32_t c) {
  for (std::uint32_t k : {kAqua, kLime, kYellow, kBlue, kGreen, kOlive, kTeal, kNavy, kMaroon})
    if (c == k) return true;
  return false;
}

// The value fills from left to right: colour and columns. Every fill, however small,
// covers the row 4 pixels above the plot's bottom edge; runs narrower than 5 pixels
// (stray pixels of another drawing) are not counted.
struct FillRun {
  std::uint32_t colour;
  int first, end;  // columns in the chart's coordinates, end exclusive
  int Middle() const { return (first + end) / 2; }
};
std::vector<FillRun> FillRuns(const Image& image, const ChartGeometry& chart) {
  std::vector<FillRun> runs;
  const int y = chart.Bottom() - 4;
  int x = chart.plotLeft;
  while (x < chart.plotLeft + chart.plotWidth) {
    const std::uint32_t c = image.At(At(chart, x, y));
    int end = x;
    while (end < chart.plotLeft + chart.plotWidth && image.At(At(chart, end, y)) == c) ++end;
    if (IsBarColour(c) && end - x >= 5) runs.push_back({c, x, end});
    x = end;
  }
  return runs;
}

std::vector<std::uint32_t> FillColours(const Image& image, const ChartGeometry& chart) {
  std::vector<std::uint32_t> colours;
  for (const FillRun& run : FillRuns(image, chart)) colours.push_back(run.colour);
  return colours;
}

std::string Describe(const std::vector<std::uint32_t>& colours) {
  std::string text = "[";
  for (std::size_t k = 0; k < colours.size(); ++k) text += (k ? ", " : "") + std::string(ColourName(colours[k]));
  return text + "]";
}

// Height of the fill in a column: from the plot's bottom edge to the topmost pixel of
// the fill's colour. A grid line over the fill's top row takes one pixel off.
int FillHeight(const Image& image, const ChartGeometry& chart, int x, std::uint32_t colour) {
  for (int y = chart.plotTop; y < chart.Bottom(); ++y)
    if (image.At(At(chart, x, y)) == colour) return chart.Bottom() - y;
  return 0;
}

// Whether any pixel of the strip above a chart's plot (where its title stands) differs.
bool TitleStripDiffers(const Image& a, const Image& b, const ChartGeometry& chart) {
  for (int y = 1; y < chart.plotTop - 4; ++y)
    for (int x = 1; x < chart.plotLeft + chart.plotWidth; ++x)
      if (a.At(At(chart, x, y)) != b.At(At(chart, x, y))) return true;
  return false;
}

void Expect(bool condition, const std::string& message) {
  if (!condition) Fail(message);
}

const std::vector<std::uint32_t> kPhase1Colours{kAqua, kLime, kYellow, kBlue, kGreen, kOlive, kTeal, kNavy, kMaroon};
const std::vector<std::uint32_t> kPhase2Colours{kAqua, kLime};
const std::vector<std::uint32_t> kPhase3Colours{kAqua, kLime, kYellow};

// Start-up state: phase 1 selected, its nine components below.
Image Started(Session& session) {
  const Image image = session.WaitFor([](const Image& i) { return FillColours(i, kLower) == kPhase1Colours; }, 10s);
  Expect(FillColours(image, kLower) == kPhase1Colours,
         "after start-up the lower chart shows " + Describe(FillColours(image, kLower)) + ", not phase 1's nine components");
  return session.Settled();
}

void SelectPhase3(Session& session) {
  session.Click(At(kUpper, kUpperBar3X, kUpperRow));
  const Image image = session.WaitFor([](const Image& i) { return FillColours(i, kLower) == kPhase3Colours; }, 5s);
  Expect(FillColours(image, kLower) == kPhase3Colours,
         "after a click on bar 3 the lower chart shows " + Describe(FillColours(image, kLower)));
}

// ---------------------------------------------------------------------------
// Scenarios

void Select(Session& session) {
  const Image before = Started(session);
  SelectPhase3(session);
  const Image after = session.Settled();
  Expect(TitleStripDiffers(before, after, kLower), "the lower chart's title did not change");
  Expect(!TitleStripDiffers(before, after, kUpper), "the upper chart's title changed");
}

// Phase 3 in mole per cent is 50, 25, 25, in mass per cent 25.27, 24.5, 50.24; on a
// 176-pixel plot with the limit 100 the fills are Round(v / 100 * 176) high: 88, 44,
// 44 and 44, 43, 88. Slot edges Round(67.67 k + 69) = 69, 137, 204, 272 put the bars'
// middle columns at 103, 170 and 238.
void Unit(Session& session) {
  struct Bar {
    int x;
    std::uint32_t colour;
    int mole, mass;
  };
  const Bar bars[] = {{103, kAqua, 88, 44}, {170, kLime, 44, 43}, {238, kYellow, 44, 88}};
  auto heightsAre = [&](const Image& image, bool mass) {
    for (const Bar& bar : bars) {
      const int h = FillHeight(image, kLower, bar.x, bar.colour);
      const int expected = mass ? bar.mass : bar.mole;
      if (h < expected - 1 || h > expected) return false;
    }
    return true;
  };
  auto heights = [&](const Image& image) {
    std::string text;
    for (const Bar& bar : bars) text += std::to_string(FillHeight(image, kLower, bar.x, bar.colour)) + " ";
    return text;
  };

  Started(session);
  SelectPhase3(session);
  const Image mole = session.Settled();
  Expect(heightsAre(mole, false), "mole per cent fills are " + heights(mole) + "instead of 88 44 44");

  session.Click(kMassPercent);
  const Image mass = session.WaitFor([&](const Image& i) { return heightsAre(i, true); }, 5s);
  Expect(heightsAre(mass, true), "mass per cent fills are " + heights(mass) + "instead of 44 43 88");
  Expect(FillColours(mass, kLower) == kPhase3Colours, "the unit change lost phase 3's components");
}

// Holds the right button at the cursor and checks the call-out: the box stands
// above the cursor, its bottom edge one pixel above it, opening to the given side
// (+1 right, -1 left), with the red pointer in its corner at the cursor. Releasing
// the button brings back the picture from before.
void CheckCallout(Session& session, const Image& before, Spot cursor, int side) {
  session.MoveTo(cursor);
  session.Button(3, true);
  std::this_thread::sleep_for(300ms);
  const Image held = session.Shot();

  const Spot pointer{cursor.x + side, cursor.y - 2};
  Expect(held.At(pointer) == kRed, "no red pointer at the cursor: " + Hex(held.At(pointer)));
  Expect(held.At({cursor.x, cursor.y - 1}) == kBlack, "no black box edge on the cursor's column");
  for (int d = 8; d < 40; ++d)
    for (int y : {cursor.y - 2, cursor.y - 3}) {
      const Spot inside{cursor.x + side * d, y};
      Expect(held.At(inside) == kTooltip, "the call-out's box is not in the tooltip colour at " +
                                              std::to_string(inside.x) + "," + std::to_string(y) + ": " +
                                              Hex(held.At(inside)));
      Expect(before.At(inside) != kTooltip, "the tooltip colour was there before the press");
    }
  const Spot behind{cursor.x - side * 3, cursor.y - 3};
  Expect(held.At(behind) == before.At(behind), "the call-out reaches to the wrong side of the cursor");

  session.Button(3, false);
  const Image after = session.WaitFor([&](const Image& i) { return i == before; }, 5s);
  Expect(after == before, "the call-out is still on the screen after the release");
}

// Bar 1 of the upper chart lies in the left half of its plot: the box opens to the
// right. Bar 7 of the lower chart (phase 1's nine bars, slots of 22.56 pixels: bar 7
// is hit from x 206 to 225) lies right of its plot's middle column 69 + 203 div 2 =
// 170: the box opens to the left. The lower chart selects nothing, yet shows values.
void Callout(Session& session) {
  const Image before = Started(session);
  CheckCallout(session, before, At(kUpper, kUpperBar1X, kUpperRow), +1);
  CheckCallout(session, before, At(kLower, 215, 150), -1);
}

void Animation(Session& session) {
  Started(session);
  session.Click(kAnimationCheckBox);
  const Image second = session.WaitFor([](const Image& i) { return FillColours(i, kLower) == kPhase2Colours; }, 6s);
  Expect(FillColours(second, kLower) == kPhase2Colours,
         "within 6 s of ticking the animation the lower chart shows " + Describe(FillColours(second, kLower)) +
             ", not phase 2");
  const Image third = session.WaitFor([](const Image& i) { return FillColours(i, kLower) == kPhase3Colours; }, 4s);
  Expect(FillColours(third, kLower) == kPhase3Colours,
         "the next step did not bring phase 3: " + Describe(FillColours(third, kLower)));
}


// The window's identity on the desktop: WM_CLASS names the desktop entry (its file
// name, which is also its StartupWMClass), and the title is the Russian caption.
void Identity(Session& session) {
  const char* entryPath = std::getenv("PHASE_DESKTOP_ENTRY");
  if (entryPath == nullptr) SetupError("PHASE_DESKTOP_ENTRY is not set");
  std::ifstream entry(entryPath);
  if (!entry) SetupError(std::string("cannot read ") + entryPath);
  std::string startupClass;
  for (std::string line; std::getline(entry, line);)
    if (line.rfind("StartupWMClass=", 0) == 0) startupClass = line.substr(15);
  std::string entryName = entryPath;
  entryName = entryName.substr(entryName.find_last_of('/') + 1);
  entryName = entryName.substr(0, entryName.size() - std::string(".desktop").size());

  const auto [instance, windowClass] = session.ClassHint();
  Expect(windowClass == entryName, "WM_CLASS class \"" + windowClass + "\" does not name the desktop entry " +
                                       entryName + ".desktop");
  Expect(instance == entryName, "WM_CLASS instance \"" + instance + "\" is not \"" + entryName + "\"");
  Expect(startupClass == windowClass, "the desktop entry's StartupWMClass \"" + startupClass +
                                          "\" differs from the window's class \"" + windowClass + "\"");
  const std::string title = session.Title();
  Expect(title == "Модуль отображения многокомпонентного фазового состава 1.7.8.3",
         "the window's title is \"" + title + "\"");
}

// The phases' components in mole per cent, as the viewer's tables hold them, in the
// order of the component colours aqua, lime, yellow, blue, green, olive, teal, navy,
// maroon.
const std::vector<std::vector<double>> kPhaseMolePercent{
    {2.88, 6.29, 14.14, 34.78, 1.95, 5.96, 28.49, 4.45, 1.06},
    {5.19, 84.81},
    {50.0, 25.0, 25.0},
    {50.0, 16.74, 33.15, 0.11},
    {3.92, 96.08},
};

// Whether the lower chart shows phase p (1-based) in mole per cent: its components'
// colours in order, and fills Round(v / 100 * 176) high on the 176-pixel plot, at
// least 4 (the smallest fill), less one where a grid line covers the top row.
bool LowerShowsPhase(const Image& image, int p) {
  static const std::uint32_t colours[] = {kAqua, kLime, kYellow, kBlue, kGreen, kOlive, kTeal, kNavy, kMaroon};
  const std::vector<double>& values = kPhaseMolePercent[static_cast<std::size_t>(p - 1)];
  const std::vector<FillRun> runs = FillRuns(image, kLower);
  if (runs.size() != values.size()) return false;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    if (runs[k].colour != colours[k]) return false;
    const int expected = std::max(4, static_cast<int>(std::nearbyint(values[k] / 100.0 * kLower.plotHeight)));
    const int h = FillHeight(image, kLower, runs[k].Middle(), runs[k].colour);
    if (h < expected - 1 || h > expected) return false;
  }
  return true;
}

int PhaseShown(const Image& image) {
  for (int p = 1; p <= static_cast<int>(kPhaseMolePercent.size()); ++p)
    if (LowerShowsPhase(image, p)) return p;
  return 0;
}

std::string DescribeLower(const Image& image) {
  std::string text;
  for (const FillRun& run : FillRuns(image, kLower))
    text += std::string(text.empty() ? "" : ", ") + ColourName(run.colour) + " " +
            std::to_string(FillHeight(image, kLower, run.Middle(), run.colour)) + " px";
  return "[" + text + "]";
}

// Middle columns of the upper chart's five bars (slots of 40.4 pixels from 70).
constexpr int kUpperBarX[] = {90, 131, 171, 211, 252};

// The state of the options, as the storm's clicks left it.
struct Options {
  bool mass = false, legend = true, marks = false, animation = false;
};

// A click on an option; first a pause, so that two clicks on one control never
// make a double click.
void ClickOption(Session& session, Spot s) {
  std::this_thread::sleep_for(450ms);
  session.Click(s);
}

void Storm(Session& session) {
  const char* seedText = std::getenv("PHASE_STORM_SEED");
  const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 1u;
  std::printf("storm seed %u\n", seed);
  std::mt19937 random(seed);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };

  Started(session);
  Options options;
  ClickOption(session, kAnimationCheckBox);
  options.animation = true;

  const auto [screenWidth, screenHeight] = session.ScreenSize();
  int width = kClientWidth, height = kClientHeight;
  int presses = 0, resizes = 0, toggles = 0;
  constexpr int kSteps = 90;
  for (int step = 0; step < kSteps; ++step) {
    const int kind = uniform(0, 9);
    if (kind <= 5) {
      // A press over the charts (the panel right of the options), held for up to
      // 300 ms, sometimes moved, sometimes with the other button pressed meanwhile.
      // Only on the part of the window that is on the screen (XTest clamps the rest).
      const int right = std::min(width, screenWidth - session.OriginX()) - 1;
      const int bottom = std::min(height, screenHeight - session.OriginY()) - 1;
      if (right < 190 || bottom < 1) continue;
      auto spot = [&] { return Spot{uniform(187, right), uniform(0, bottom)}; };
      const unsigned button = uniform(0, 2) == 0 ? 3u : 1u;
      session.MoveTo(spot());
      session.Button(button, true);
      for (int moves = uniform(0, 2); moves > 0; --moves) session.MoveTo(spot());
      if (uniform(0, 5) == 0) {
        const unsigned other = button == 1 ? 3u : 1u;
        session.Button(other, true);
        session.Button(other, false);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(uniform(0, 300)));
      session.Button(button, false);
      ++presses;
    } else if (kind <= 7) {
      // A resize: the extremes, the stored size, or anything between.
      switch (uniform(0, 4)) {
        case 0: width = 1, height = 1; break;
        case 1: width = 2000, height = 1500; break;
        case 2: width = kClientWidth, height = kClientHeight; break;
        default: width = uniform(1, 2000), height = uniform(1, 1500); break;
      }
      session.Resize(width, height);
      std::this_thread::sleep_for(std::chrono::milliseconds(uniform(20, 200)));
      ++resizes;
    } else if (width >= kClientWidth && height >= kClientHeight) {
      // An option, only while the option panel is whole, so that the click lands.
      ++toggles;
      switch (uniform(0, 2)) {
        case 0:
          options.mass = uniform(0, 1) == 1;
          ClickOption(session, options.mass ? kMassPercent : kMolePercent);
          break;
        case 1:
          ClickOption(session, kLegendCheckBox);
          options.legend = !options.legend;
          break;
        default:
          ClickOption(session, kMarksCheckBox);
          options.marks = !options.marks;
          break;
      }
    }
  }

  std::printf("storm: %d presses, %d resizes, %d option clicks; options left: %s, legend %s, marks %s\n", presses,
              resizes, toggles, options.mass ? "mass" : "mole", options.legend ? "on" : "off",
              options.marks ? "on" : "off");

  // Back to the stored size and the stored options, with the animation stopped.
  session.Resize(kClientWidth, kClientHeight);
  const auto end = Clock::now() + 10s;
  while (session.Size() != std::make_pair(kClientWidth, kClientHeight) && Clock::now() < end)
    std::this_thread::sleep_for(100ms);
  if (options.animation) ClickOption(session, kAnimationCheckBox);
  if (options.mass) ClickOption(session, kMolePercent);
  if (!options.legend) ClickOption(session, kLegendCheckBox);
  if (options.marks) ClickOption(session, kMarksCheckBox);

  // The lower chart shows one phase exactly as the tables give it...
  const Image settled = session.Settled();
  const int shown = PhaseShown(settled);
  Expect(shown != 0, "after the storm the lower chart matches no phase of the tables: " + DescribeLower(settled));

  // ... and a click on another phase's bar shows that phase.
  int next = uniform(1, 4);
  if (next >= shown) ++next;
  session.Click(At(kUpper, kUpperBarX[next - 1], kUpperRow));
  const Image selected = session.WaitFor([&](const Image& i) { return LowerShowsPhase(i, next); }, 10s);
  Expect(LowerShowsPhase(selected, next), "after a click on bar " + std::to_string(next) +
                                               " the lower chart shows " + DescribeLower(selected));
  std::printf("storm: phase %d shown after the storm, phase %d after a click\n", shown, next);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s select|unit|callout|animation|identity|storm|close <viewer pid> <failure image>\n",
                 argv[0]);
    return 2;
  }
  const std::string scenario = argv[1];
  failureImagePath = argv[3];
  Session session(std::strtol(argv[2], nullptr, 10));
  if (scenario == "select") Select(session);
  else if (scenario == "unit") Unit(session);
  else if (scenario == "callout") Callout(session);
  else if (scenario == "animation") Animation(session);
  else if (scenario == "identity") Identity(session);
  else if (scenario == "storm") Storm(session);
  else if (scenario == "close") {
    // Nothing to drive: another judge has looked at the screen; only the close below.
  } else SetupError("unknown scenario " + scenario);
  session.Close();
  std::printf("PASS: %s\n", scenario.c_str());
  return 0;
}
