/*
 * Builds the lines of a run's report and places them on printable pages, as two separate steps.
 * resultsReportLines gives whole, unbroken lines; layOutResultsReport takes a list of lines, has
 * breakAtSeparators cut those too wide, and gives each piece a position and a font. The steps
 * share the ", " separator, by which the missed words are first joined and later cut. Text is
 * measured through the callers' functions, so no painter or printer is needed here.
 */
#include "resultsreport.h"

#include "arithmetic.h"
#include "maker.h"

namespace {

const QString exercisePrefix = QStringLiteral("Övning: ");
constexpr int reportLeft = 600;
constexpr int reportTop = 300;

QString captioned(const QString &caption, const QString &value)
{
    return caption + u' ' + value;
}

const QString wordSeparator = QStringLiteral(", ");

QString missedWordsLine(const ResultsReportTexts &texts)
{
    // Wrong answers without listed words leave the caption bare, since "inga" would contradict the
    // count of wrong answers.
    if (texts.missedWords.isEmpty() && texts.wrongCount == 0)
        return QStringLiteral("Missade ord: inga");
    return QStringLiteral("Missade ord: ") + texts.missedWords.join(wordSeparator);
}

} // namespace

QString reportDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyMMdd"));
}

QString exerciseFolderAndFile(const QString &exerciseLine)
{
    // The prefix is removed by its length alone, without a check that the line begins with it.
    const QString path = exerciseLine.mid(exercisePrefix.size());
    const qsizetype last = path.lastIndexOf(u'/');
    // For "a/b/c" the slashes found are at 3 and 1, which leaves "b/c". With fewer than two
    // slashes beforeLast is -1 and the whole path is kept. A slash at 0 must not reach the second
    // search, where -1 would mean starting from the end.
    const qsizetype beforeLast = last > 0 ? path.lastIndexOf(u'/', last - 1) : -1;
    return path.mid(beforeLast + 1);
}

QStringList resultsReportLines(const ResultsReportTexts &texts, const QString &learnerName,
                               const QDate &date)
{
    // The percentage is of the words answered, right plus wrong, not of the number in texts.words.
    const int achieved = percentOf(texts.rightCount, texts.rightCount + texts.wrongCount);
    return {
        QStringLiteral("Resultatrapport Mirvalden ") + reportDate(date),
        QStringLiteral("Övning genomförd av: ") + learnerName,
        exercisePrefix + exerciseFolderAndFile(texts.exerciseLine),
        captioned(QStringLiteral("Träningsmodell:"), texts.mode),
        captioned(QStringLiteral("Antal ord gjorda:"), texts.words),
        QStringLiteral("Antal rätt: ") + QString::number(texts.rightCount),
        QStringLiteral("Antal fel: ") + QString::number(texts.wrongCount),
        captioned(QStringLiteral("Mål i procent:"), texts.goal) + u'%',
        QStringLiteral("Uppnådd procent: ") + QString::number(achieved) + u'%',
        captioned(QStringLiteral("Antal försök per ord:"), texts.attempts),
        captioned(QStringLiteral("Första bokstaven:"), texts.firstLetter),
        captioned(QStringLiteral("Ledtrådar:"), texts.clues),
        captioned(QStringLiteral("Ordets längd:"), texts.wordLength),
        captioned(QStringLiteral("Alla tecken stora:"), texts.capitals),
        captioned(QStringLiteral("Tips använt:"), texts.tips),
        captioned(QStringLiteral("Orden dragna:"), texts.order),
        captioned(QStringLiteral("Tidspress:"), texts.timePressure),
        captioned(QStringLiteral("Tid för att genomföra övningen:"), texts.time),
        missedWordsLine(texts),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral(" "),
        makerName,
    };
}

QStringList breakAtSeparators(const QString &line, int maxWidth,
                              const std::function<int(const QString &text)> &width)
{
    // A separator's space is not drawn at the end of a line, so it is not measured there either.
    const auto drawn = [](QString text) {
        // Only the space goes; the comma is drawn and must be measured.
        if (text.endsWith(wordSeparator))
            text.chop(1);
        return text;
    };
    QStringList pieces;
    QString piece;
    qsizetype start = 0;
    while (start < line.size()) {
        const qsizetype separator = line.indexOf(wordSeparator, start);
        const qsizetype end = separator < 0 ? line.size() : separator + wordSeparator.size();
        const QString next = line.mid(start, end - start);
        // An empty piece takes the next part unmeasured, so a part wider than maxWidth gets a
        // piece of its own.
        if (!piece.isEmpty() && width(drawn(piece + next)) > maxWidth) {
            pieces << drawn(piece);
            piece.clear();
        }
        piece += next;
        start = end;
    }
    // An empty line still gives one empty piece, so callers get at least one.
    if (!piece.isEmpty() || pieces.isEmpty())
        pieces << piece;
    return pieces;
}

QList<PrintPage> layOutResultsReport(const QStringList &lines, const QString &family,
                                     const PageGeometry &page, const TextWidth &width,
                                     const std::function<int(const PrintFont &font)> &lineHeight)
{
    QList<PrintPage> pages(1);
    // The left margin is taken twice, to keep the same space free on the right.
    const int lineWidth = page.width - 2 * reportLeft;
    const int bottom = page.height - reportTop;
    int y = reportTop;
    // Blank lines only space the maker's name off from the report; they wait for the next line
    // and give way where that line would otherwise go onto a page of its own.
    QStringList blanksWaiting;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PrintFont font{family, i == 0 ? reportHeadingPointSize : reportBodyPointSize};
        const int height = lineHeight(font);
        const int step = 3 * height / 2;
        if (i > 0 && lines.at(i).trimmed().isEmpty()) {
            blanksWaiting << lines.at(i);
            continue;
        }
        // Each waiting blank needs a step, and the next line its height. With y 1000, step 150,
        // height 100 and bottom 1400, three blanks would reach 1550, so one is dropped and two end
        // exactly at 1400.
        while (!blanksWaiting.isEmpty() && y + int(blanksWaiting.size()) * step + height > bottom)
            blanksWaiting.removeLast();
        for (const QString &blank : std::as_const(blanksWaiting)) {
            pages.last().append({QPoint(reportLeft, y), blank, font});
            y += step;
        }
        blanksWaiting.clear();
        const QStringList pieces =
            breakAtSeparators(lines.at(i), lineWidth,
                              [&width, &font](const QString &text) { return width(text, font); });
        for (const QString &piece : pieces) {
            // The test for an empty page keeps a line taller than the page from leaving a blank
            // page before it.
            if (y + height > bottom && !pages.last().isEmpty()) {
                pages.append(PrintPage());
                y = reportTop;
            }
            pages.last().append({QPoint(reportLeft, y), piece, font});
            y += step;
        }
    }
    return pages;
}
