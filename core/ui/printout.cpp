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
    // Shaped text may join "fi" or "fl" into one ligature glyph, which Qt's PDF writer gives no
    // text: such a PDF could not be searched or copied from. Swedish needs no shaping.
    qfont.setStyleStrategy(QFont::PreferNoShaping);
    return qfont;
}

// Whether the PDF was written whole: Qt's PDF writer does not report a write that failed (a full
// disk), so the file is checked as a reader would start it, from its end. Its last line is
// "%%EOF", and the offset after "startxref" points at the cross-reference table, which it does
// only when every byte before it reached the disk.
bool pdfIsWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 64)
        return false;
    const qint64 tailSize = qMin<qint64>(file.size(), 1024);
    if (!file.seek(file.size() - tailSize))
        return false;
    const QByteArray tail = file.read(tailSize);
    const qsizetype startxref = tail.lastIndexOf("startxref");
    if (startxref < 0 || !tail.trimmed().endsWith("%%EOF"))
        return false;
    bool isNumber = false;
    const qint64 table =
        tail.mid(startxref + 9).split('%').first().trimmed().toLongLong(&isNumber);
    return isNumber && table > 0 && table < file.size() && file.seek(table)
        && file.read(4) == "xref";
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
        if (!pdfIsWhole(temporaryPath)) {
            error = QStringLiteral("Filen %1 kunde inte skrivas färdigt; disken kan vara full.")
                        .arg(finalPath);
            return false; // the destructor removes what was written
        }
        if (!QFile::rename(temporaryPath, finalPath)) {
            error = QStringLiteral("Filen %1 kunde inte sparas.").arg(finalPath);
            return false;
        }
        temporaryPath.clear();
    }
    return true;
}
