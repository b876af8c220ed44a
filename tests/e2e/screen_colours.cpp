// screen-colours: for the end-to-end test of a data file. Grabs the whole screen of
// the X server in DISPLAY, again and again for up to 15 seconds, until every
// colour asked for covers at least 20 pixels and every colour named --absent none.
//
//   screen-colours [--absent RRGGBB]... [--save PATH] RRGGBB...
//
// Exit status 0 when the screen shows them, 1 when not (the last screen is saved to
// PATH), 2 on bad arguments or no screen.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <cstdio>

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication application(argc, argv);
  QList<QRgb> present, absent;
  QString save;
  const QStringList args = QCoreApplication::arguments().mid(1);
  for (qsizetype i = 0; i < args.size(); ++i) {
    bool ok = false;
    if (args[i] == QLatin1String("--save") && i + 1 < args.size()) {
      save = args[++i];
      continue;
    }
    const bool isAbsent = args[i] == QLatin1String("--absent") && i + 1 < args.size();
    const QString text = isAbsent ? args[++i] : args[i];
    const QRgb colour = 0xFF000000u | text.toUInt(&ok, 16);
    if (!ok || text.size() != 6) {
      std::fprintf(stderr, "screen-colours: not a colour RRGGBB: %s\n", qPrintable(text));
      return 2;
    }
    (isAbsent ? absent : present) << colour;
  }
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) {
    std::fprintf(stderr, "screen-colours: no screen\n");
    return 2;
  }

  QElapsedTimer clock;
  clock.start();
  QImage image;
  QStringList wrong;
  do {
    QCoreApplication::processEvents();
    image = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> count;
    for (int y = 0; y < image.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) ++count[line[x] | 0xFF000000u];
    }
    wrong.clear();
    for (QRgb c : present)
      if (count.value(c) < 20) wrong << QStringLiteral("%1 missing (%2 pixels)").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).arg(count.value(c));
    for (QRgb c : absent)
      if (count.value(c) > 0) wrong << QStringLiteral("%1 present (%2 pixels)").arg(c & 0xFFFFFF, 6, 16, QLatin1Char('0')).arg(count.value(c));
    if (wrong.isEmpty()) {
      std::printf("screen-colours: all %lld colours on screen\n", static_cast<long long>(present.size()));
      return 0;
    }
    QThread::msleep(200);
  } while (clock.elapsed() < 15000);

  std::fprintf(stderr, "screen-colours: %s\n", qPrintable(wrong.join(QStringLiteral("; "))));
  if (!save.isEmpty() && image.save(save)) std::fprintf(stderr, "screen-colours: screen saved to %s\n", qPrintable(save));
  return 1;
}
