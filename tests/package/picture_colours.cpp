// picture-colours: checks that a picture file shows each colour asked for on at least
// 20 pixels, so that a bar (or any fill larger than a legend mark's edge) is there.
//
//   picture-colours <picture> RRGGBB...
//
// Exit status 0 when every colour is there, 1 when one is not (naming each missing one
// and how many pixels it has), 2 on bad arguments or a picture that cannot be read.
#include <QHash>
#include <QImage>
#include <QStringList>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: picture-colours <picture> RRGGBB...\n");
    return 2;
  }
  const QImage picture = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  if (picture.isNull()) {
    std::fprintf(stderr, "picture-colours: cannot read %s\n", argv[1]);
    return 2;
  }
  QHash<QRgb, int> count;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) ++count[line[x] | 0xFF000000u];
  }
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    bool ok = false;
    const QString text = QString::fromLatin1(argv[i]);
    const QRgb colour = 0xFF000000u | text.toUInt(&ok, 16);
    if (!ok || text.size() != 6) {
      std::fprintf(stderr, "picture-colours: not a colour RRGGBB: %s\n", argv[i]);
      return 2;
    }
    if (count.value(colour) < 20) {
      std::fprintf(stderr, "picture-colours: %s: %s on %d pixels only\n", argv[1], argv[i], count.value(colour));
      status = 1;
    }
  }
  return status;
}
