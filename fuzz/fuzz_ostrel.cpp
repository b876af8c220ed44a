// libFuzzer target for the bar chart. The input bytes are a little program: each
// operation is one opcode byte followed by its operands, read until the input ends
// (missing operand bytes read as 0). The program runs against a fresh TOstrel that
// is the child of a shown parent widget on the offscreen platform:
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
// After every paint the layout invariants are checked, and a violation aborts:
// PlotLeft >= 50, PlotTop >= 50, |PlotHeight - PlotWidth * sqrt(3)/2| <= 0.5,
// LegendWidth <= 250, Painted true.
#include "chart/Ostrel.h"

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

namespace {

// Reads operands from the input; past its end every read gives 0.
class TReader {
 public:
  TReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return pos_ >= size_; }
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::uint16_t U16() {
    const std::uint16_t lo = Byte();
    return static_cast<std::uint16_t>(lo | (Byte() << 8));
  }
  std::uint32_t U32() {
    const std::uint32_t lo = U16();
    return lo | (static_cast<std::uint32_t>(U16()) << 16);
  }
  std::int32_t I32() {
    const std::uint32_t u = U32();
    std::int32_t i;
    std::memcpy(&i, &u, sizeof i);
    return i;
  }

  // A float that is one of the values that break naive arithmetic more often than
  // a random bit pattern would be.
  float Float() {
    switch (Byte() % 16) {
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
      case 11: return static_cast<float>(Byte());  // small whole numbers: ordinary values
      case 12: return static_cast<float>(static_cast<std::int8_t>(Byte())) / 4.0f;
      default: {
        const std::uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
      }
    }
  }

  int Int() {
    switch (Byte() % 8) {
      case 0: return std::numeric_limits<int>::min();
      case 1: return std::numeric_limits<int>::max();
      case 2: return -1;
      case 3: return static_cast<std::int8_t>(Byte());
      default: return I32();
    }
  }

  // A colour: plain, a known system colour or any 32-bit code.
  TColor Color() {
    switch (Byte() % 4) {
      case 0: return U32() & 0x00FFFFFFu;
      case 1: return clSystemColor | Byte();
      case 2: return clBtnFace;
      default: return U32();
    }
  }

  // Text of 0 ... 60 UTF-16 units; each unit (or pair) picked from a class of
  // characters, so that short inputs reach surrogates, emoji and Cyrillic.
  QString Text() {
    const int length = Byte() % 61;
    QString text;
    while (text.size() < length && !AtEnd()) {
      const std::uint8_t kind = Byte();
      switch (kind % 8) {
        case 0: text += QChar(0x20 + Byte() % 0x5F); break;                  // printable ASCII
        case 1: text += QChar(0x0410 + Byte() % 0x40); break;                // Cyrillic
        case 2: text += QChar(static_cast<char16_t>(0xD800 + U16() % 0x800)); break;  // lone surrogate
        case 3: {                                                            // emoji (a pair)
          const char32_t c = 0x1F300 + U16() % 0x700;
          text += QString::fromUcs4(&c, 1);
          break;
        }
        case 4: text += QChar(static_cast<char16_t>(Byte() % 0x20)); break;  // control
        case 5: text += QChar(static_cast<char16_t>(0x0300 + Byte() % 0x70)); break;  // combining
        default: text += QChar(static_cast<char16_t>(U16())); break;         // any unit
      }
    }
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

[[noreturn]] void Fail(const char* what, const TOstrel& chart) {
  std::fprintf(stderr,
               "layout invariant broken: %s (size %dx%d, Legend %d, PlotLeft %d, PlotTop %d, PlotWidth %d, "
               "PlotHeight %d, LegendWidth %d, Painted %d)\n",
               what, chart.Width(), chart.Height(), chart.Legend(), chart.PlotLeft, chart.PlotTop, chart.PlotWidth,
               chart.PlotHeight, chart.LegendWidth, chart.Painted);
  std::abort();
}

// The invariants every completed paint leaves behind.
void CheckAfterPaint(const TOstrel& chart) {
  if (!chart.Painted) Fail("Painted is false after a paint", chart);
  if (chart.PlotLeft < 50) Fail("PlotLeft < 50", chart);
  if (chart.PlotTop < 50) Fail("PlotTop < 50", chart);
  const long double k = std::sqrt(3.0L) / 2.0L;
  if (std::fabs(static_cast<long double>(chart.PlotHeight) - chart.PlotWidth * k) > 0.5L)
    Fail("|PlotHeight - PlotWidth * sqrt(3)/2| > 0.5", chart);
  if (chart.LegendWidth > 250) Fail("LegendWidth > 250", chart);
  if (chart.LegendWidth < 0) Fail("LegendWidth < 0", chart);
}

Qt::MouseButton QtButton(std::uint8_t b) {
  switch (b % 4) {
    case 0: return Qt::LeftButton;
    case 1: return Qt::RightButton;
    case 2: return Qt::MiddleButton;
    default: return Qt::BackButton;  // a button the chart does not know
  }
}

void SendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, int x, int y) {
  const QPointF local(x, y);
  QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

// A mouse position: mostly inside the control, sometimes anywhere in 16 bits.
QPoint Position(TReader& in, const TOstrel& chart) {
  const std::uint8_t mode = in.Byte();
  if (mode % 4 == 0) return {static_cast<std::int16_t>(in.U16()), static_cast<std::int16_t>(in.U16())};
  const int w = std::max(1, chart.Width());
  const int h = std::max(1, chart.Height());
  return {in.U16() % (w + 4) - 2, in.U16() % (h + 4) - 2};
}

// A control size. A paint's cost grows with the pixel count (a 4096 x 4096 paint
// takes seconds under the sanitizers), so most sizes are small and the largest rare.
QSize Size(TReader& in) {
  const std::uint8_t mode = in.Byte();
  if (mode % 32 == 0) return {in.U16() % 4097, in.U16() % 4097};
  if (mode % 4 == 0) return {in.U16() % 1025, in.U16() % 1025};
  return {in.U16() % 401, in.U16() % 401};
}

struct TSession {
  QWidget* Parent = nullptr;
  TOstrel* Chart = nullptr;
  Qt::MouseButtons Held = Qt::NoButton;
  int HandlerDepth = 0;
};

void PaintAndCheck(TOstrel& chart) {
  chart.PaintNow();
  CheckAfterPaint(chart);
}

// An event handler: a short script taken from the input when it is assigned. As
// OnBarDown it runs inside the CurrentBar setter, which runs inside a mouse press's
// scan over the bars or inside another handler; as OnMouseDown it runs inside a
// press before the scan. Nesting is bounded so that a script that keeps changing
// CurrentBar cannot recurse without end (that would be the caller's fault).
TNotifyEvent MakeHandler(TSession& s, TReader& in) {
  const std::uint8_t action = in.Byte();
  const std::uint8_t arg = in.Byte();
  const QSize size(in.U16() % 1025, in.U16() % 1025);
  const float value = in.Float();
  return [&s, action, arg, size, value](TObject*) {
    if (s.HandlerDepth >= 3) return;
    ++s.HandlerDepth;
    TOstrel& c = *s.Chart;
    switch (action % 8) {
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

void Run(TSession& s, TReader& in) {
  TOstrel& c = *s.Chart;
  while (!in.AtEnd()) {
    const std::uint8_t op = in.Byte();
    switch (op % 25) {
      case 0: c.SetBars(in.Byte()); break;
      case 1: c.SetCurrentBar(in.Byte()); break;
      case 2: c.SetUpperLimit(in.Float()); break;
      case 3: c.SetValueMask(in.Int()); break;
      case 4: c.SetLegend(in.Byte() & 1); break;
      case 5: c.SetBorder(in.Byte() & 1); break;
      case 6: c.SetDownBar(in.Byte() & 1); break;
      case 7: c.SetSecondSerieMarks(in.Byte() & 1); break;
      case 8: c.SetPaperColor(in.Color()); break;
      case 9: c.SetEmptyBarColor(in.Color()); break;
      case 10: c.SetTitle(in.Text()); break;
      case 11: c.SetCaption(in.Text()); break;
      case 12: c.Items[in.Byte() % TBarList::Capacity].Name = in.Text(); break;
      case 13: c.Items[in.Byte() % TBarList::Capacity].Color = in.Color(); break;
      case 14: c.Items[in.Byte() % TBarList::Capacity].Value = in.Float(); break;
      case 15: c.Items[in.Byte() % TBarList::Capacity].SecondValue = in.Float(); break;
      case 16: c.resize(Size(in)); break;
      case 17:
      case 18: PaintAndCheck(c); break;
      case 19: {  // a press; a release or a move usually follows
        const Qt::MouseButton button = QtButton(in.Byte());
        const QPoint p = Position(in, c);
        s.Held |= button;
        SendMouse(&c, QEvent::MouseButtonPress, button, s.Held, p.x(), p.y());
        break;
      }
      case 20: {
        const Qt::MouseButton button = QtButton(in.Byte());
        const QPoint p = Position(in, c);
        s.Held &= ~Qt::MouseButtons(button);
        SendMouse(&c, QEvent::MouseButtonRelease, button, s.Held, p.x(), p.y());
        break;
      }
      case 21: {
        const QPoint p = Position(in, c);
        SendMouse(&c, QEvent::MouseMove, Qt::NoButton, s.Held, p.x(), p.y());
        break;
      }
      case 22: c.SetOnBarDown(MakeHandler(s, in)); break;
      case 23:  // a repaint the way the platform does it: invalidate, then the event loop
        c.Invalidate();
        QCoreApplication::processEvents();
        break;
      default: {  // OnMouseDown fires before a press selects: the same scripts run there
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
  s.Parent = g_parent;
  auto chart = std::make_unique<TOstrel>(g_parent);
  chart->move(0, 0);
  chart->show();
  s.Chart = chart.get();
  TReader in(data, size);
  Run(s, in);
  // Destroying the chart must not fire its handler, whatever the handler does.
  chart.reset();
  QCoreApplication::processEvents();
  return 0;
}
