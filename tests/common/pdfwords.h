// The words of a PDF file with their places, as pdftotext reads them back: how the tests check
// that a printout holds the right text at the right place.
#pragma once

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QXmlStreamReader>

struct PdfWord
{
    int page = 0; // counting from 1
    QString text;
    QRectF box; // in points from the page's top-left corner
};

// Empty when pdftotext is missing or cannot read the file.
inline QList<PdfWord> readPdfWords(const QString &pdfPath)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    QList<PdfWord> words;
    QXmlStreamReader xml(pdftotext.readAllStandardOutput());
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"page") {
            ++page;
        } else if (xml.name() == u"word") {
            const auto attribute = [&xml](const char *name) {
                return xml.attributes().value(QLatin1String(name)).toDouble();
            };
            const QRectF box(QPointF(attribute("xMin"), attribute("yMin")),
                             QPointF(attribute("xMax"), attribute("yMax")));
            words.append({page, xml.readElementText(), box});
        }
    }
    return words;
}
