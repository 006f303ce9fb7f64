// Prints pages of text runs on the system's default printer, at its own resolution, in portrait.
// A system without a printer gets the same drawing as a PDF file in a folder (the user's
// documents), named after the printout and the minute so that it never replaces an earlier one;
// the file appears under its name only once it is complete.
#pragma once

#include "printpage.h"

#include <QDateTime>
#include <QString>

#include <memory>

class QPrinter;

class Printout
{
public:
    enum class Destination { DefaultPrinter, PdfFile };

    // jobName names the print job; pdfTitle starts the PDF's file name ("Mirvalden resultat").
    Printout(const QString &jobName, const QString &pdfTitle);
    ~Printout();
    Printout(const Printout &) = delete;
    Printout &operator=(const Printout &) = delete;

    // The default printer when the system has one, else a PDF file.
    static Destination availableDestination();

    // Sets the destination up; for a PDF, in pdfFolder, named from the time now. False, with
    // errorString() set, when it cannot be used.
    bool open(Destination destination, const QString &pdfFolder, const QDateTime &now);

    PageGeometry page() const;
    // The printer's own measure of a text, for the layout.
    TextWidth textWidth() const;
    int lineHeight(const PrintFont &font) const;

    // Draws the pages and ends the job; a PDF then takes its name. False, with errorString() set,
    // when the job failed; no PDF is left behind then.
    bool print(const QList<PrintPage> &pages);

    Destination destination() const { return target; }
    // The PDF file written, once print() succeeded.
    QString pdfPath() const { return finalPath; }
    QString errorString() const { return error; }

private:
    QString jobName;
    QString pdfTitle;
    Destination target = Destination::DefaultPrinter;
    std::unique_ptr<QPrinter> printer;
    QString temporaryPath;
    QString finalPath;
    QString error;
};

// A PDF name in folder that no file has yet: title, the date and the minute, and a number when
// needed ("Mirvalden resultat 2026-12-15 14.05 (2).pdf").
QString freePdfPath(const QString &folder, const QString &title, const QDateTime &now);
