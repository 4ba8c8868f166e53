// Build tool: draws the program symbol (an SVG file) as PNG files at the sizes of the icon theme,
// one folder per size (<ziel>/<n>x<n>/kerfa.png), the layout of the hicolor theme's apps folders.
//
//   kerfa_symbolzeichnen <svg> <zielordner> <größe>...
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    // No screen is needed to draw into an image.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "Aufruf: kerfa_symbolzeichnen <svg> <zielordner> <größe>...\n");
        return 2;
    }
    QSvgRenderer svg(args.at(1));
    if (!svg.isValid()) {
        std::fprintf(stderr, "%s: kein gültiges SVG\n", qPrintable(args.at(1)));
        return 1;
    }
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool ok = false;
        const int groesse = args.at(i).toInt(&ok);
        if (!ok || groesse <= 0) {
            std::fprintf(stderr, "%s: keine Größe\n", qPrintable(args.at(i)));
            return 2;
        }
        QImage bild(groesse, groesse, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        {
            QPainter p(&bild);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            svg.render(&p, QRectF(0, 0, groesse, groesse));
        }
        const QString ordner = QDir(args.at(2)).filePath(QStringLiteral("%1x%1").arg(groesse));
        const QString datei = QDir(ordner).filePath(QStringLiteral("kerfa.png"));
        if (!QDir().mkpath(ordner) || !bild.save(datei, "PNG")) {
            std::fprintf(stderr, "%s: kann nicht geschrieben werden\n", qPrintable(datei));
            return 1;
        }
    }
    return 0;
}
