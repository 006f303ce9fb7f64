// Build-time tool: renders SVG drawings into the picture files the programs load (PNG, JPEG,
// BMP), so that the pictures in the repository stay as editable text.
//
//   rendersvg [--font FILE] IN.svg OUT.ext WIDTH HEIGHT [IN.svg OUT.ext WIDTH HEIGHT ...]
//
// Formats without transparency get a white background.
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool render(const QString &in, const QString &out, int width, int height)
{
    QSvgRenderer renderer(in);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "rendersvg: cannot read %s\n", qPrintable(in));
        return false;
    }
    const QString suffix = QFileInfo(out).suffix().toLower();
    const bool opaque = suffix != QLatin1String("png");
    QImage image(width, height,
                 opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter);
    painter.end();
    if (!image.save(out, nullptr, suffix == QLatin1String("jpg") ? 90 : -1)) {
        std::fprintf(stderr, "rendersvg: cannot write %s\n", qPrintable(out));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Runs during the build, where there may be no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() >= 2 && args.first() == QLatin1String("--font")) {
        if (QFontDatabase::addApplicationFont(args.at(1)) < 0)
            std::fprintf(stderr, "rendersvg: cannot load the font %s\n", qPrintable(args.at(1)));
        args = args.mid(2);
    }
    if (args.isEmpty() || args.size() % 4 != 0) {
        std::fprintf(stderr, "usage: rendersvg [--font FILE] IN.svg OUT.ext WIDTH HEIGHT ...\n");
        return 2;
    }
    for (qsizetype i = 0; i < args.size(); i += 4) {
        bool widthOk = false;
        bool heightOk = false;
        const int width = args.at(i + 2).toInt(&widthOk);
        const int height = args.at(i + 3).toInt(&heightOk);
        if (!widthOk || !heightOk || width <= 0 || height <= 0 || width > 8192 || height > 8192) {
            std::fprintf(stderr, "rendersvg: bad size for %s\n", qPrintable(args.at(i + 1)));
            return 2;
        }
        if (!render(args.at(i), args.at(i + 1), width, height))
            return 1;
    }
    return 0;
}
