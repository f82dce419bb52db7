// Build step: renders the program icon's SVG once into the raw pixels of each of its sizes, which the
// program then takes as they are. X11 asks for every size when the main window is made, and rendering
// them there cost about a sixteenth of the start-up.
//   kalvo_symbolbilder SVG ZIELORDNER GROESSE...   writes ZIELORDNER/GROESSE, premultiplied ARGB32, row by row
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "Aufruf: %s SVG ZIELORDNER GROESSE...\n", argv[0]);
    return 2;
  }
  QGuiApplication app(argc, argv);
  QSvgRenderer leser(QString::fromLocal8Bit(argv[1]));
  if (!leser.isValid()) {
    std::fprintf(stderr, "%s ist kein lesbares SVG\n", argv[1]);
    return 1;
  }
  const QString ziel = QString::fromLocal8Bit(argv[2]);
  if (!QDir().mkpath(ziel)) {
    std::fprintf(stderr, "%s kann nicht angelegt werden\n", argv[2]);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    bool zahl = false;
    const int g = QString::fromLocal8Bit(argv[i]).toInt(&zahl);
    if (!zahl || g <= 0) {
      std::fprintf(stderr, "%s ist keine Größe\n", argv[i]);
      return 2;
    }
    QImage bild(g, g, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    leser.render(&p);
    p.end();
    QFile datei(ziel + QLatin1Char('/') + QString::number(g));
    const auto laenge = qint64(g) * 4;
    bool gut = datei.open(QIODevice::WriteOnly);
    for (int y = 0; gut && y < g; ++y)
      gut = datei.write(reinterpret_cast<const char*>(bild.constScanLine(y)), laenge) == laenge;
    if (!gut || !datei.flush()) {
      std::fprintf(stderr, "%s kann nicht geschrieben werden\n", qPrintable(datei.fileName()));
      return 1;
    }
  }
  return 0;
}
