// icon-render: the program's icon for the hicolor theme, from its one drawing, a small
// pixel picture (XPM):
//
//   icon-render <icon.xpm> <output folder> <size>...
//
// writes <output folder>/scalable/phase-viewer.svg, one square per run of equal pixels
// in a row so that it scales as crisp blocks, and <output folder>/<size>/phase-viewer.png
// for each size. Sizes that are whole multiples of the drawing repeat its pixels;
// others are smoothed, which keeps a small icon readable. Exit status 0 when every file
// was written, 1 otherwise.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: icon-render <icon.xpm> <output folder> <size>...\n");
    return 1;
  }
  const QImage icon = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
  if (icon.isNull() || icon.width() != icon.height()) {
    std::fprintf(stderr, "icon-render: %s is not a square picture\n", argv[1]);
    return 1;
  }
  const QDir out(QString::fromLocal8Bit(argv[2]));
  const int side = icon.width();

  out.mkpath(QStringLiteral("scalable"));
  QFile svg(out.filePath(QStringLiteral("scalable/phase-viewer.svg")));
  if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "icon-render: cannot write %s\n", qPrintable(svg.fileName()));
    return 1;
  }
  QTextStream text(&svg);
  text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << side << "\" height=\"" << side
       << "\" viewBox=\"0 0 " << side << ' ' << side << "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side;) {
      const QRgb colour = icon.pixel(x, y);
      int end = x + 1;
      while (end < side && icon.pixel(end, y) == colour) ++end;
      if (qAlpha(colour) != 0)
        text << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x << "\" height=\"1\" fill=\""
             << QColor(colour).name() << "\"/>\n";
      x = end;
    }
  }
  text << "</svg>\n";
  text.flush();
  if (svg.error() != QFileDevice::NoError) return 1;

  for (int i = 3; i < argc; ++i) {
    const QString size = QString::fromLocal8Bit(argv[i]);
    const int pixels = size.toInt();
    if (pixels <= 0) {
      std::fprintf(stderr, "icon-render: not a size: %s\n", argv[i]);
      return 1;
    }
    const Qt::TransformationMode mode = pixels % side == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
    out.mkpath(size);
    const QString path = out.filePath(size + QStringLiteral("/phase-viewer.png"));
    if (!icon.scaled(pixels, pixels, Qt::IgnoreAspectRatio, mode).save(path)) {
      std::fprintf(stderr, "icon-render: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
