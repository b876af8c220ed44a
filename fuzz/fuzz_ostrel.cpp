// libFuzzer target for the bar chart. The input bytes are a little program read
// through FuzzedDataProvider: each operation is an opcode followed by its operands,
// all of them integers in a range, read from the input's end towards its start
// (FuzzedDataProvider's order); once the bytes run out every read gives the lowest
// value of its range and the program ends. fuzz/make_seeds.py writes programs in this
// encoding. The program runs against a fresh TOstrel that is the child of a shown
// parent widget on the offscreen platform:
//
//   - every property setter, with any value of its type (Bars above 16, CurrentBar
//     above Bars, UpperLimit 0 / negative / NaN / infinite / tiny / huge, ValueMask
//     anywhere in the 32-bit range, colours including unknown system-colour codes);
//   - bar record fields: names of 0 ... 60 UTF-16 units of any kind (lone surrogates,
//     surrogate pairs, Cyrillic, controls), colours, NaN / infinite values;
//   - resizes from 0 x 0 to 4096 x 4096;
//   - paints through PaintNow() and through the event loop;
//   - presses, moves and releases of every button anywhere, inside or outside the
//     control, delivered as real QMouseEvents;
//   - OnBarDown and OnMouseDown handlers that themselves write properties, resize
//     and paint, in the middle of a press.
//
// After every paint the layout invariants are checked (CheckAfterPaint), and a
// violation aborts.
//
// Speed. The cost of an execution is its paints, and a paint's cost is its pixel
// count, so sizes are mostly small: every layout regime the invariants cover (the
// notice, the legend dropped, a width- or a height-bound plot) occurs below 1024
// pixels, and only one value of the size's mode byte, twice per program, reaches
// 4096 x 4096 (Size). Bitmaps of 128 KiB and more come from the pixel pool, which hands
// a kept block to sizes down to half of it and maps fresh ones with their pages at once;
// smaller memory, Qt's included, is kept by the allocator between executions (see
// LLVMFuzzerInitialize), so that a paint touches few fresh pages.
#include "chart/Ostrel.h"
#include "tests/ChartInvariants.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWidget>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#if defined(__GLIBC__) && !__has_feature(address_sanitizer)
#include <malloc.h>
#define PHASE_TUNE_GLIBC_MALLOC 1
#endif

namespace {

using TInput = FuzzedDataProvider;

// A float that is one of the values that break naive arithmetic more often than a
// random bit pattern would be.
float Float(TInput& in) {
  switch (in.ConsumeIntegralInRange(0, 15)) {
    case 0: return std::numeric_limits<float>::quiet_NaN();
    case 1: return std::numeric_limits<float>::infinity();
    case 2: return -std::numeric_limits<float>::infinity();
    case 3: return 0.0f;
    case 4: return -0.0f;
    case 5: return 1e-30f;
    case 6: return 3e38f;
    case 7: return -3e38f;
    case 8: return std::numeric_limits<float>::denorm_min();
    case 9: return -1.0f;
    case 10: return 100.0f;
    case 11: return static_cast<float>(in.ConsumeIntegral<std::uint8_t>());  // small whole numbers
    case 12: return static_cast<float>(in.ConsumeIntegral<std::int8_t>()) / 4.0f;
    default: {
      const std::uint32_t bits = in.ConsumeIntegral<std::uint32_t>();
      float f;
      std::memcpy(&f, &bits, sizeof f);
      return f;
    }
  }
}

int Int(TInput& in) {
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: return std::numeric_limits<int>::min();
    case 1: return std::numeric_limits<int>::max();
    case 2: return -1;
    case 3: return in.ConsumeIntegral<std::int8_t>();
    default: return in.ConsumeIntegral<int>();
  }
}

// A colour: plain, a known system colour or any 32-bit code.
TColor Color(TInput& in) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return in.ConsumeIntegralInRange<std::uint32_t>(0, 0x00FFFFFF);
    case 1: return clSystemColor | in.ConsumeIntegral<std::uint8_t>();
    case 2: return clBtnFace;
    default: return in.ConsumeIntegral<std::uint32_t>();
  }
}

// Text of 0 ... 60 UTF-16 units; each unit (or pair) picked from a class of
// characters, so that short inputs reach surrogates, emoji and Cyrillic.
QString Text(TInput& in) {
  const int length = in.ConsumeIntegralInRange(0, 60);
  QString text;
  while (text.size() < length && in.remaining_bytes() > 0) {
    switch (in.ConsumeIntegralInRange(0, 6)) {
      case 0: text += QChar(in.ConsumeIntegralInRange<char16_t>(0x20, 0x7E)); break;      // printable ASCII
      case 1: text += QChar(in.ConsumeIntegralInRange<char16_t>(0x0410, 0x044F)); break;  // Cyrillic
      case 2: text += QChar(in.ConsumeIntegralInRange<char16_t>(0xD800, 0xDFFF)); break;  // lone surrogate
      case 3: {                                                                          // emoji (a pair)
        const char32_t c = in.ConsumeIntegralInRange<char32_t>(0x1F300, 0x1F9FF);
        text += QString::fromUcs4(&c, 1);
        break;
      }
      case 4: text += QChar(in.ConsumeIntegralInRange<char16_t>(0, 0x1F)); break;          // control
      case 5: text += QChar(in.ConsumeIntegralInRange<char16_t>(0x0300, 0x036F)); break;  // combining
      default: text += QChar(in.ConsumeIntegral<char16_t>()); break;                     // any unit
    }
  }
  return text;
}

// The invariants every completed paint leaves behind (tests/ChartInvariants.h, shared
// with the unit tests); a broken one aborts with the rule and the values.
void CheckAfterPaint(const TOstrel& chart) {
  const std::string error = ChartInvariantError(chart);
  if (error.empty()) return;
  std::fprintf(stderr, "layout invariant broken: %s\n", error.c_str());
  std::abort();
}

Qt::MouseButton QtButton(TInput& in) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return Qt::LeftButton;
    case 1: return Qt::RightButton;
    case 2: return Qt::MiddleButton;
    default: return Qt::BackButton;  // a button the chart does not know
  }
}

void SendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
  const QPointF local(at);
  QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

// A mouse position: mostly inside the control (give or take 2 pixels), sometimes
// anywhere in 16 bits.
QPoint Position(TInput& in, const TOstrel& chart) {
  if (in.ConsumeIntegralInRange(0, 3) == 3)
    return {in.ConsumeIntegral<std::int16_t>(), in.ConsumeIntegral<std::int16_t>()};
  const int w = std::max(1, chart.Width());
  const int h = std::max(1, chart.Height());
  return {in.ConsumeIntegralInRange(-2, w + 1), in.ConsumeIntegralInRange(-2, h + 1)};
}

struct TSession {
  TOstrel* Chart = nullptr;
  Qt::MouseButtons Held = Qt::NoButton;
  int HandlerDepth = 0;
  int HugeSizes = 0;  // sizes of the 4096 x 4096 range handed out so far
};

// A control size: up to 400 x 400 for most mode bytes, up to 1024 x 1024 for one in
// sixteen (mode % 16 == 7), and up to 4096 x 4096 only for the mode byte 0xA7, twice
// per program and never for a handler (which may run at every press): a 4096 x 4096
// paint costs as much as thousands of small ones. The byte values are ones that
// libFuzzer's mutations do not favour (they insert runs of 0x00 and 0xFF).
QSize Size(TSession& s, TInput& in, bool mayBeHuge) {
  const std::uint8_t mode = in.ConsumeIntegral<std::uint8_t>();
  int limit = mode % 16 == 7 ? 1024 : 400;
  if (mode == 0xA7 && mayBeHuge && s.HugeSizes < 2) {
    limit = 4096;
    ++s.HugeSizes;
  }
  const int w = in.ConsumeIntegralInRange(0, limit);
  return {w, in.ConsumeIntegralInRange(0, limit)};
}

void PaintAndCheck(TOstrel& chart) {
  chart.PaintNow();
  CheckAfterPaint(chart);
}

// An event handler: a short script taken from the input when it is assigned. As
// OnBarDown it runs inside the CurrentBar setter, which runs inside a mouse press's
// scan over the bars or inside another handler; as OnMouseDown it runs inside a
// press before the scan. Nesting is bounded so that a script that keeps changing
// CurrentBar cannot recurse without end (that would be the caller's fault).
TNotifyEvent MakeHandler(TSession& s, TInput& in) {
  const int action = in.ConsumeIntegralInRange(0, 7);
  const std::uint8_t arg = in.ConsumeIntegral<std::uint8_t>();
  const QSize size = Size(s, in, false);
  const float value = Float(in);
  return [&s, action, arg, size, value](TObject*) {
    if (s.HandlerDepth >= 3) return;
    ++s.HandlerDepth;
    TOstrel& c = *s.Chart;
    switch (action) {
      case 0: c.SetBars(arg); break;
      case 1: c.SetCurrentBar(arg); break;
      case 2: c.resize(size); break;
      case 3: PaintAndCheck(c); break;
      case 4:
        c.resize(size);
        PaintAndCheck(c);
        break;
      case 5: c.SetTitle(QStringLiteral("Selected %1").arg(c.CurrentBar())); break;
      case 6:
        if (c.CurrentBar() >= 1 && c.CurrentBar() <= c.Bars()) c.Items[c.CurrentBar() - 1].Value = value;
        c.SetUpperLimit(value);
        break;
      default:
        c.SetDownBar(false);
        c.SetLegend(!c.Legend());
        break;
    }
    --s.HandlerDepth;
  };
}

// The operations, in opcode order (fuzz/make_seeds.py names them the same way).
enum class TOp {
  Bars, CurrentBar, UpperLimit, ValueMask, Legend, Border, DownBar, Marks,
  Paper, EmptyBar, Title, Caption, Name, BarColor, Value, SecondValue,
  Resize, Paint, Press, Release, Move, BarDownHandler, Idle, MouseDownHandler,
  kMaxValue = MouseDownHandler  // for FuzzedDataProvider::ConsumeEnum
};

void Run(TSession& s, TInput& in) {
  TOstrel& c = *s.Chart;
  while (in.remaining_bytes() > 0) {
    switch (in.ConsumeEnum<TOp>()) {
      case TOp::Bars: c.SetBars(in.ConsumeIntegral<std::uint8_t>()); break;
      case TOp::CurrentBar: c.SetCurrentBar(in.ConsumeIntegral<std::uint8_t>()); break;
      case TOp::UpperLimit: c.SetUpperLimit(Float(in)); break;
      case TOp::ValueMask: c.SetValueMask(Int(in)); break;
      case TOp::Legend: c.SetLegend(in.ConsumeBool()); break;
      case TOp::Border: c.SetBorder(in.ConsumeBool()); break;
      case TOp::DownBar: c.SetDownBar(in.ConsumeBool()); break;
      case TOp::Marks: c.SetSecondSerieMarks(in.ConsumeBool()); break;
      case TOp::Paper: c.SetPaperColor(Color(in)); break;
      case TOp::EmptyBar: c.SetEmptyBarColor(Color(in)); break;
      case TOp::Title: c.SetTitle(Text(in)); break;
      case TOp::Caption: c.SetCaption(Text(in)); break;
      case TOp::Name: {
        const int k = in.ConsumeIntegralInRange(0, kBarRecords - 1);
        c.Items[k].Name = Text(in);
        break;
      }
      case TOp::BarColor: {
        const int k = in.ConsumeIntegralInRange(0, kBarRecords - 1);
        c.Items[k].Color = Color(in);
        break;
      }
      case TOp::Value: {
        const int k = in.ConsumeIntegralInRange(0, kBarRecords - 1);
        c.Items[k].Value = Float(in);
        break;
      }
      case TOp::SecondValue: {
        const int k = in.ConsumeIntegralInRange(0, kBarRecords - 1);
        c.Items[k].SecondValue = Float(in);
        break;
      }
      case TOp::Resize: c.resize(Size(s, in, true)); break;
      case TOp::Paint: PaintAndCheck(c); break;
      case TOp::Press: {  // a release or a move usually follows
        const Qt::MouseButton button = QtButton(in);
        const QPoint p = Position(in, c);
        s.Held |= button;
        SendMouse(&c, QEvent::MouseButtonPress, button, s.Held, p);
        break;
      }
      case TOp::Release: {
        const Qt::MouseButton button = QtButton(in);
        const QPoint p = Position(in, c);
        s.Held &= ~Qt::MouseButtons(button);
        SendMouse(&c, QEvent::MouseButtonRelease, button, s.Held, p);
        break;
      }
      case TOp::Move: SendMouse(&c, QEvent::MouseMove, Qt::NoButton, s.Held, Position(in, c)); break;
      case TOp::BarDownHandler: c.SetOnBarDown(MakeHandler(s, in)); break;
      case TOp::Idle:  // a repaint the way the platform does it: invalidate, then the event loop
        c.Invalidate();
        QCoreApplication::processEvents();
        break;
      case TOp::MouseDownHandler: {  // fires before a press selects: the same scripts run there
        TNotifyEvent script = MakeHandler(s, in);
        c.SetOnMouseDown([script](TObject* sender, TMouseButton, TShiftState, int, int) { script(sender); });
        break;
      }
    }
  }
  // Every program ends with a paint of what it left behind.
  PaintAndCheck(c);
}

QWidget* g_parent = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
#ifdef PHASE_TUNE_GLIBC_MALLOC
  // glibc maps every block of 128 KiB and more afresh and unmaps it when freed, so a
  // paint would pay a page fault for every page of the buffers it allocates (the bitmaps'
  // pixels have a pool of their own, PixelPool.h). Served from the heap
  // (blocks up to 32 MiB, the most glibc allows), with up to 128 MiB of free heap top
  // kept, an execution reuses the pages of the previous one.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 128 << 20);
#endif
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  // The application and the parent live for the whole process and are never
  // destroyed: libFuzzer ends the process with exit(), and destroying a
  // QApplication from exit handlers runs after Qt's own globals are gone.
  static QApplication* app = new QApplication(*argc, *argv);
  Q_UNUSED(app);
  g_parent = new QWidget;
  g_parent->resize(4200, 4200);
  g_parent->show();
  QCoreApplication::processEvents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TSession s;
  auto chart = std::make_unique<TOstrel>(g_parent);
  chart->move(0, 0);
  chart->show();
  s.Chart = chart.get();
  TInput in(data, size);
  Run(s, in);
  // Destroying the chart must not fire its handler, whatever the handler does.
  chart.reset();
  QCoreApplication::processEvents();
  return 0;
}
