// paint-digest: paints both charts of the viewer's main window, and a chart with the
// control's own defaults, over a matrix of sizes and options, and prints one line per
// picture with a SHA-256 of its pixels. Two builds that print the same lines paint the
// same pictures; `diff` of the outputs before and after a change to the paint path shows
// at once whether anything that reaches the screen moved.
//
//   paint-digest [--quick]      (--quick leaves out the 3840 x 2160 pictures)
//
// The digest covers the visible pixels of every row (not the row padding), alpha
// included. The text of the pictures depends on the installed fonts, so digests compare
// builds on one machine, not machines.
#include "viewer/Unit1.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QImage>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

QByteArray Digest(const QImage& image) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  const qsizetype rowBytes = static_cast<qsizetype>(image.width()) * (image.depth() / 8);
  for (int y = 0; y < image.height(); ++y)
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes));
  return hash.result().toHex().left(24);
}

void PaintAndPrint(TOstrel* chart, const char* label, int width, int height, const QString& options) {
  chart->SetWidth(width);
  chart->SetHeight(height);
  chart->PaintNow();
  std::printf("%-8s %4dx%-4d %-28s painted=%d %s\n", label, width, height, qPrintable(options), chart->Painted ? 1 : 0,
              Digest(chart->ScreenImage()).constData());
}

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);
  const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;

  struct TSize {
    int W, H;
  };
  std::vector<TSize> sizes = {{50, 50},   {219, 300}, {220, 300},  {221, 300},   {385, 260},
                              {578, 279}, {578, 272}, {1000, 700}, {1920, 1080}};
  if (!quick) sizes.push_back({3840, 2160});

  TForm1 form;
  for (int unit = 0; unit < 2; ++unit) {
    form.RadioGroup1->SetItemIndex(unit);
    form.FormCreate(&form);  // what the unit's OnClick runs
    for (int legend = 0; legend < 2; ++legend) {
      form.CheckBox1->SetChecked(legend == 1);
      for (int marks = 0; marks < 2; ++marks) {
        form.CheckBox3->SetChecked(marks == 1);
        for (int phase = 1; phase <= 5; ++phase) {
          form.Ostrel1->SetCurrentBar(static_cast<std::uint8_t>(phase));
          const QString options =
              QStringLiteral("unit=%1 legend=%2 marks=%3 phase=%4").arg(unit).arg(legend).arg(marks).arg(phase);
          for (const TSize& s : sizes) {
            // The large pictures for one phase only: they repeat the small ones' content.
            if (s.W >= 1920 && phase != 3) continue;
            PaintAndPrint(form.Ostrel1, "upper", s.W, s.H, options);
            PaintAndPrint(form.Ostrel2, "lower", s.W, s.H, options);
          }
        }
      }
    }
  }

  // The control's own defaults: border on, button-face paper, 12 bars of default records.
  TOstrel plain;
  for (const TSize& s : sizes) PaintAndPrint(&plain, "default", s.W, s.H, QStringLiteral("defaults"));
  plain.SetSecondSerieMarks(true);
  plain.SetCurrentBar(2);
  for (const TSize& s : sizes) PaintAndPrint(&plain, "default", s.W, s.H, QStringLiteral("marks current=2"));
  return 0;
}
