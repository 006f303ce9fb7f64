/*
 * Turns an exercise into pages of positioned text runs. One PrintPen carries the position, the
 * font and the growing list of pages through title, settings, introduction and records, so these
 * must be laid out in that order. Each record is laid out twice, first dry to learn how far down
 * it reaches, then for real on this page or the next. Widths come from the caller's TextWidth, and
 * distances are fractions of the page's dpi, so the layout follows the resolution.
 */
#include "printlayout.h"

#include "maker.h"
#include "textcase.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

QString yesNo(bool on)
{
    return on ? QStringLiteral("Ja") : QStringLiteral("Nej");
}

QString timePressureName(int level)
{
    switch (level) {
    case 0:
        return QStringLiteral("Av");
    case 1:
        return QStringLiteral("Långsam");
    case 2:
        return QStringLiteral("Medelsnabb");
    // Any level other than 0, 1 and 2 ends here, negative ones included.
    default:
        return QStringLiteral("Snabb");
    }
}

QString withoutLeadingSpaces(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    return text.mid(start);
}

// The name part of a stored media file, whichever separator the file that named it used.
QString fileNamePart(const QString &stored)
{
    // With no separator both searches give -1, so the cut starts at 0 and the whole text is kept.
    const qsizetype cut = std::max(stored.lastIndexOf(u'/'), stored.lastIndexOf(u'\\'));
    return stored.mid(cut + 1);
}

// The pen on the pages: it writes texts and moves as a printer's pen does, or in a dry run only
// moves, so that a record can be measured before it is placed.
class PrintPen
{
    // Both are references: the geometry and the width function must outlive the pen.
    const PageGeometry &page;
    const TextWidth &width;

public:
    PrintPen(const PageGeometry &page, const TextWidth &width, const QString &bodyFamily)
        : page(page)
        , width(width)
        , font{bodyFamily, printBodyPointSize}
    {
        pages.append(PrintPage());
        moveTo(page.dpi / 2, page.dpi / 2);
    }

    QList<PrintPage> pages;
    PrintFont font;
    bool dry = false;
    int x = 0;
    int y = 0;

    int textWidth(const QString &text) const { return width(text, font); }

    void moveTo(int toX, int toY)
    {
        x = toX;
        y = toY;
    }

    // Every line is a fifth of an inch high, whatever its font size.
    void newLine() { moveTo(page.dpi / 2, y + page.dpi / 5); }

    void printAndNewLine(const QString &text)
    {
        write(text);
        newLine();
    }

    void printAndStepRight(const QString &text)
    {
        write(text);
        // A dry run leaves the text's width out. Only y decides whether a record fits, and wrap
        // sets x anew for each line.
        moveTo(x + (dry ? 0 : textWidth(text)) + page.dpi / 10, y);
    }

    // Lays a text out between two edges, broken at spaces; every line after the first starts
    // with a space. Whether anything was printed: a text of spaces prints nothing.
    bool wrap(int left, int right, const QString &text)
    {
        const auto fits = [&](const QString &piece) {
            // The two spaces measured in front leave room for the one that is put before a broken
            // line.
            return left + textWidth(QStringLiteral("  ") + piece) < right;
        };
        QString remaining = text;
        bool printed = false;
        // Each round takes at least one character off remaining, so the loop ends even when the
        // column is narrower than a letter.
        while (!remaining.isEmpty() && !fits(remaining)) {
            QString part = longestFittingPart(remaining, fits);
            remaining.remove(0, part.size());
            moveTo(left, y);
            printAndNewLine(u' ' + withoutLeadingSpaces(part));
            printed = true;
        }
        // A break leaves its space at the front of the rest, and it goes here. A short text of
        // spaces becomes empty, so printed stays false and the caller must end the line itself.
        remaining = withoutLeadingSpaces(remaining);
        moveTo(left, y);
        if (!remaining.isEmpty()) {
            printAndNewLine(remaining);
            printed = true;
        }
        return printed;
    }

    void newPage()
    {
        pages.append(PrintPage());
        moveTo(page.dpi / 2, page.dpi / 2);
    }

    // The maker's name at the foot of the page and, when asked, the page number at the right.
    void finishPage(int pageNumber)
    {
        // The foot keeps the body size whatever size the pen has, but takes the pen's current
        // family, so the base font must be back in place before a page is finished.
        const PrintFont footFont{font.family, printBodyPointSize};
        pages.last().append(
            {QPoint(page.dpi / 2, page.height - page.dpi / 5), makerName, footFont});
        if (pageNumber <= 0)
            return;
        const QString number = QStringLiteral("Sida ") + QString::number(pageNumber);
        const int right = page.width - page.dpi / 5;
        pages.last().append({QPoint(right - width(number, footFont), page.height - page.dpi / 5),
                             number, footFont});
    }

private:
    void write(const QString &text)
    {
        if (!dry)
            pages.last().append({QPoint(x, y), text, font});
    }

    // The longest leading part that ends before a space and fits; a word too wide for the
    // column has no such part and is cut where it reaches the edge, one character at least.
    template <typename Fits> static QString longestFittingPart(const QString &text, Fits fits)
    {
        QString part = text;
        while (true) {
            const qsizetype space = part.lastIndexOf(u' ');
            if (space < 0)
                break;
            // Goes back one word per round: "en stor katt" is tried as "en stor", then as "en".
            part.truncate(space);
            while (part.endsWith(u' '))
                part.chop(1);
            // A part of spaces alone is refused, since it would give a line with nothing to read.
            if (!withoutLeadingSpaces(part).isEmpty() && fits(part))
                return part;
        }
        // The first character is taken without measuring, which is what keeps wrap moving forward.
        qsizetype length = 1;
        while (length < text.size() && fits(text.left(length + 1)))
            ++length;
        return text.left(length);
    }
};

QString settingsLeft(const ExerciseSettings &s, int line)
{
    switch (line) {
    case 0:
        return QStringLiteral("Antal ord att genomföra:  ") + QString::number(s.wordsPerExercise);
    case 1:
        return QStringLiteral("Mål att klara:  ") + QString::number(s.goalPercent) + u'%';
    case 2:
        return QStringLiteral("Visa ledtrådar:  ") + yesNo(s.showClues);
    case 3:
        return QStringLiteral("Alla bokstäver stora:  ") + yesNo(s.allCapitals);
    default:
        return QStringLiteral("Tidspress:  ") + timePressureName(s.timePressure);
    }
}

QString settingsRight(const ExerciseSettings &s, int line)
{
    switch (line) {
    case 0:
        return QStringLiteral("Antal försök per ord:  ") + QString::number(s.attemptsPerWord);
    case 1:
        return QStringLiteral("Visa första bokstaven:  ") + yesNo(s.showFirst);
    case 2:
        return QStringLiteral("Visa ordets längd:  ") + yesNo(s.showLength);
    case 3:
        return QStringLiteral("Orden dras:  ")
            + (s.sortedDraw ? QStringLiteral("I inmatad ordning") : QStringLiteral("Slumpmässigt"));
    default:
        return QStringLiteral("Inställningar låsta:  ") + yesNo(s.locked);
    }
}

QString faceFor(const ExercisePrintInput &input, QChar place)
{
    // The place is a letter key: in this layout 'I' is asked for the introduction, 'O' for the
    // word and 'L' for the clue. An exercise without a font name gets the base font everywhere.
    return input.settings.usesExerciseFont(place) && !input.settings.fontName.isEmpty()
        ? input.settings.fontName
        : input.basefont;
}

QString besideTheWord(const ExercisePrintInput &input, const WordRecord &record)
{
    switch (input.choice) {
    case PrintChoice::SoundFile:
        return fileNamePart(record.soundFile);
    case PrintChoice::PictureFile:
        return fileNamePart(record.pictureFile);
    case PrintChoice::Clue:
        break;
    }
    return record.clue;
}

void layOutTitle(PrintPen &pen, const ExercisePrintInput &input, const PageGeometry &page)
{
    const QString title = exercisePrintTitle(input.filePath);
    const QList<int> sizes = printTitlePointSizes();
    pen.font.pointSize = sizes.last();
    for (const int size : sizes) {
        pen.font.pointSize = size;
        // The title starts half an inch in, so that much is taken off the page's width. If no size
        // fits, the loop ends with the smallest one set.
        if (pen.textWidth(title) < page.width - page.dpi / 2)
            break;
    }
    pen.printAndNewLine(title);
    pen.font.pointSize = printBodyPointSize;
    pen.printAndNewLine(QStringLiteral(" "));
}

void layOutSettings(PrintPen &pen, const ExerciseSettings &settings, const PageGeometry &page)
{
    for (int line = 0; line < 5; ++line) {
        pen.printAndStepRight(settingsLeft(settings, line));
        // The right column starts at mid-page however long the left text was.
        pen.moveTo(page.width / 2, pen.y);
        pen.printAndNewLine(settingsRight(settings, line));
    }
    pen.printAndNewLine(QStringLiteral(" "));
}

void layOutIntroduction(PrintPen &pen, const ExercisePrintInput &input, const PageGeometry &page)
{
    // Without an introduction the blank line after it is left out too.
    if (input.settings.intro.isEmpty())
        return;
    pen.font.family = faceFor(input, u'I');
    pen.wrap(page.dpi / 2, page.width - page.dpi / 5, input.settings.intro);
    pen.printAndNewLine(QStringLiteral(" "));
    pen.font.family = input.basefont;
}

int wordColumnWidth(const ExercisePrintInput &input, const TextWidth &width)
{
    // Measured in the face the words are printed in, or the column would not match them. The four
    // spaces are the gap to the next column.
    const PrintFont wordFont{faceFor(input, u'O'), printBodyPointSize};
    int widest = 0;
    for (const WordRecord &record : input.records)
        widest = std::max(widest, width(record.word + QStringLiteral("    "), wordFont));
    return widest;
}

void layOutRecord(PrintPen &pen, const ExercisePrintInput &input, const WordRecord &record,
                  int columnWidth, const PageGeometry &page)
{
    // The dry and the real run must move down equally, so nothing here may choose a font or a text
    // by the dry flag.
    pen.font.family = faceFor(input, u'O');
    pen.printAndStepRight(record.word);
    pen.font.family = input.basefont;
    // Set before wrap, which measures with the pen's font; file names stay in the base font.
    if (input.choice == PrintChoice::Clue)
        pen.font.family = faceFor(input, u'L');
    // The record ends its line whenever nothing was printed beside the word.
    if (!pen.wrap(page.dpi / 2 + columnWidth, page.width - page.dpi / 4,
                  besideTheWord(input, record)))
        pen.newLine();
    pen.font.family = input.basefont;
}

} // namespace

QList<int> printTitlePointSizes()
{
    // The steps a 300-dot printer takes: 6000 dots-points down by 200 at a time.
    QList<int> sizes;
    // Whole-number division repeats some sizes: 5600 and 5400 both give 18. The last step is 400,
    // which gives 1.
    for (int scaled = 6000; scaled / 300 >= 1; scaled -= 200)
        sizes << scaled / 300;
    return sizes;
}

QString exercisePrintTitle(const QString &filePath)
{
    // Capitals come first, so that the search for ".MVX" below finds the extension in any case.
    const QString shown = upperSameLength(QDir::fromNativeSeparators(filePath));
    const qsizetype lastSeparator = shown.lastIndexOf(u'/');
    QString folder = shown.left(lastSeparator + 1);
    // Keeps only the innermost folder: "/HOME/SKOLA/DJUR/" shrinks to "DJUR/", so the title ends
    // in "DJUR/KATT".
    while (folder.count(u'/') > 1)
        folder.remove(0, folder.indexOf(u'/') + 1);
    QString name = shown.mid(lastSeparator + 1);
    const qsizetype extension = name.indexOf(QStringLiteral(".MVX"));
    if (extension >= 0)
        name.truncate(extension);
    return QStringLiteral("Övning till MIRVALDEN: ") + folder + name;
}

QList<PrintPage> layOutExercisePrintout(const ExercisePrintInput &input, const PageGeometry &page,
                                        const TextWidth &width,
                                        const std::function<void(int percent)> &progress)
{
    PrintPen pen(page, width, input.basefont);
    layOutTitle(pen, input, page);
    layOutSettings(pen, input.settings, page);
    layOutIntroduction(pen, input, page);

    const int columnWidth = wordColumnWidth(input, width);
    // A quarter of an inch is kept free, because the foot line stands a fifth of an inch from the
    // edge.
    const int bottom = page.height - page.dpi / 4;
    int pageNumber = 0;
    for (qsizetype read = 0; read < input.records.size(); ++read) {
        const WordRecord &record = input.records.at(read);
        // Called before the record is laid out, and also for records that are skipped: three
        // records give 33, 67 and 100.
        if (progress)
            progress(std::min(
                100, int(std::lround(100.0 * double(read + 1) / double(input.records.size())))));
        const int top = pen.y;
        pen.dry = true;
        layOutRecord(pen, input, record, columnWidth, page);
        pen.dry = false;
        // After the dry run y is the line below the record, so a record moves to the next page as
        // a whole.
        const bool fits = pen.y < bottom;
        // Back to the top before the skip below, so that a record without a word takes no room.
        pen.moveTo(page.dpi / 2, top);
        if (record.word.isEmpty())
            continue;
        if (!fits) {
            // Numbers start only at a page break; the foot must be written before newPage, as it
            // goes on the last page in the list.
            pen.finishPage(++pageNumber);
            pen.newPage();
        }
        layOutRecord(pen, input, record, columnWidth, page);
    }
    // A printout of one page gets no number. After two breaks pageNumber is 2 and the last page
    // reads "Sida 3".
    pen.finishPage(pageNumber > 0 ? pageNumber + 1 : 0);
    return pen.pages;
}
