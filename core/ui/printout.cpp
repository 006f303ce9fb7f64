#include "printout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace {

QFont fontOf(const PrintFont &font)
{
    QFont qfont(font.family);
    qfont.setPointSize(std::max(1, font.pointSize));
    return qfont;
}

} // namespace

QString freePdfPath(const QString &folder, const QString &title, const QDateTime &now)
{
    const QString stem = title + u' ' + now.toString(QStringLiteral("yyyy-MM-dd HH.mm"));
    QString path = QDir(folder).filePath(stem + QStringLiteral(".pdf"));
    for (int number = 2; QFileInfo::exists(path); ++number)
        path = QDir(folder).filePath(stem + QStringLiteral(" (%1).pdf").arg(number));
    return path;
}

Printout::Printout(const QString &jobName, const QString &pdfTitle)
    : jobName(jobName)
    , pdfTitle(pdfTitle)
{ }

Printout::~Printout()
{
    if (!temporaryPath.isEmpty())
        QFile::remove(temporaryPath);
}

Printout::Destination Printout::availableDestination()
{
    return QPrinterInfo::defaultPrinter().isNull() ? Destination::PdfFile
                                                   : Destination::DefaultPrinter;
}

bool Printout::open(Destination destination, const QString &pdfFolder, const QDateTime &now)
{
    target = destination;
    if (destination == Destination::DefaultPrinter) {
        printer =
            std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    } else {
        if (!QDir().mkpath(pdfFolder) || !QFileInfo(pdfFolder).isWritable()) {
            error = QStringLiteral("Mappen %1 går inte att skriva i.").arg(pdfFolder);
            return false;
        }
        finalPath = freePdfPath(pdfFolder, pdfTitle, now);
        temporaryPath = finalPath + QStringLiteral(".part");
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(temporaryPath);
    }
    printer->setDocName(jobName);
    printer->setPageOrientation(QPageLayout::Portrait);
    // The layouts place texts on the whole sheet, as a printer's own dots count from its corner.
    printer->setFullPage(true);
    return true;
}

PageGeometry Printout::page() const
{
    const QRect paper = printer->pageLayout().fullRectPixels(printer->resolution());
    return {paper.width(), paper.height(), printer->resolution()};
}

TextWidth Printout::textWidth() const
{
    QPrinter *device = printer.get();
    return [device](const QString &text, const PrintFont &font) {
        return int(std::ceil(QFontMetricsF(fontOf(font), device).horizontalAdvance(text)));
    };
}

int Printout::lineHeight(const PrintFont &font) const
{
    return int(std::ceil(QFontMetricsF(fontOf(font), printer.get()).height()));
}

bool Printout::print(const QList<PrintPage> &pages)
{
    QPainter painter;
    if (!painter.begin(printer.get())) {
        error = target == Destination::PdfFile
            ? QStringLiteral("Filen %1 kunde inte skapas.").arg(finalPath)
            : QStringLiteral("Skrivaren tog inte emot utskriften.");
        return false;
    }
    painter.setPen(Qt::black);
    for (qsizetype number = 0; number < pages.size(); ++number) {
        if (number > 0 && !printer->newPage()) {
            painter.end();
            error = QStringLiteral("Utskriften avbröts.");
            return false;
        }
        for (const TextRun &run : pages.at(number)) {
            const QFont font = fontOf(run.font);
            painter.setFont(font);
            const qreal ascent = QFontMetricsF(font, printer.get()).ascent();
            painter.drawText(QPointF(run.at.x(), run.at.y() + ascent), run.text);
        }
    }
    if (!painter.end()) {
        error = QStringLiteral("Utskriften kunde inte avslutas.");
        return false;
    }
    if (target == Destination::PdfFile) {
        if (!QFile::rename(temporaryPath, finalPath)) {
            error = QStringLiteral("Filen %1 kunde inte sparas.").arg(finalPath);
            return false;
        }
        temporaryPath.clear();
    }
    return true;
}
