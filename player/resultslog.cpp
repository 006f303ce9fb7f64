#include "resultslog.h"

#include "arithmetic.h"

#include <QFile>
#include <QStringConverter>
#include <QTextStream>

#include <algorithm>

namespace {

constexpr int fieldCount = 14;
const QString separator = QStringLiteral("|");

QString flag(bool on)
{
    return on ? QStringLiteral("T") : QStringLiteral("F");
}

// A line break in the path would split the line; the log shows the path, so a space will do.
QString pathForLog(QString path)
{
    path.replace(QLatin1Char('\r'), QLatin1Char(' '));
    path.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return path;
}

// Fields 2 to 14 never hold the separator, so they are taken from the end of the line and
// everything before them is the path, which on this system may hold "|".
QStringList splitResultLine(const QString &line)
{
    QStringList fields;
    qsizetype end = line.size();
    for (int i = 0; i < fieldCount - 1; ++i) {
        const qsizetype bar = line.lastIndexOf(separator, end - 1);
        if (bar < 0)
            break;
        fields.prepend(line.mid(bar + 1, end - bar - 1));
        end = bar;
    }
    fields.prepend(line.left(end));
    while (fields.size() < fieldCount)
        fields.append(QString());
    return fields;
}

QString shownOrHidden(const QString &field, const QString &shown, const QString &hidden)
{
    return field == QLatin1String("T") ? shown : hidden;
}

} // namespace

QString clockText(int elapsedSeconds)
{
    QString text = QString::number(elapsedSeconds / 60) + QLatin1Char(':')
        + QStringLiteral("%1").arg(elapsedSeconds % 60, 2, 10, QLatin1Char('0'));
    if (text.size() < 5)
        text.prepend(QLatin1Char('0'));
    return text;
}

QString resultLine(const ResultEntry &entry)
{
    const ExerciseSettings &s = entry.settings;
    const QStringList fields = {
        pathForLog(entry.exercisePath),
        QString::number(static_cast<int>(entry.mode)),
        QString::number(entry.rightCount),
        QString::number(s.wordsPerExercise),
        QString::number(s.attemptsPerWord),
        QString::number(s.goalPercent),
        flag(s.showFirst),
        flag(s.showClues),
        flag(s.showLength),
        flag(s.allCapitals),
        QString::number(entry.tipsUsed),
        flag(s.sortedDraw),
        QString::number(s.timePressure),
        clockText(entry.elapsedSeconds),
    };
    return fields.join(separator);
}

bool appendResult(const QString &logPath, const ResultEntry &entry)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const qint64 oldSize = log.size();
    QByteArray line = resultLine(entry).toUtf8() + "\r\n";
    // A log that ends inside a line (cut off by an older version or a crash) must not glue the
    // new line to that piece, or the results dialog shows a path that was never practised.
    if (oldSize > 0 && log.seek(oldSize - 1) && log.read(1) != "\n")
        line.prepend("\r\n");
    if (log.write(line) == line.size() && log.flush())
        return true;
    // A disk that ran full takes part of the line; shrinking needs no room, so the log goes back
    // to what it was and the next line starts a line of its own.
    log.resize(oldSize);
    return false;
}

QStringList readResultLines(const QString &logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    QTextStream in(&log);
    in.setEncoding(QStringConverter::Utf8);
    QString line;
    while (in.readLineInto(&line)) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines.append(line);
    }
    return lines;
}

ResultView viewOfResultLine(const QString &line)
{
    const QStringList f = splitResultLine(line);
    ResultView view;
    view.exercise = f[0];
    const int mode = f[1].toInt();
    view.mode = mode == 1 ? QStringLiteral("Vanlig träning")
        : mode == 2       ? QStringLiteral("Ordna bokstäverna")
                          : QStringLiteral("Gissa bokstav");
    view.right = f[2].toInt();
    view.wordCount = f[3].toInt();
    view.words = f[3];
    view.attempts = f[4];
    view.goalPercent = f[5].toInt();
    view.goal = f[5];
    view.firstLetter = shownOrHidden(f[6], QStringLiteral("Visad"), QStringLiteral("Dold"));
    view.clues = shownOrHidden(f[7], QStringLiteral("Visade"), QStringLiteral("Dolda"));
    view.wordLength = shownOrHidden(f[8], QStringLiteral("Visad"), QStringLiteral("Dold"));
    view.capitals = shownOrHidden(f[9], QStringLiteral("Ja"), QStringLiteral("Nej"));
    view.tips = f[10] + QStringLiteral(" ggr");
    view.order = shownOrHidden(f[11], QStringLiteral("I ordning"), QStringLiteral("Slumpmässigt"));
    static const QStringList pressures = {QStringLiteral("Ingen"), QStringLiteral("Långsam"),
                                          QStringLiteral("Medelsnabb"), QStringLiteral("Snabb")};
    bool numeric = false;
    const int pressure = f[12].toInt(&numeric);
    if (numeric && pressure >= 0 && pressure < pressures.size() && f[12].size() == 1)
        view.timePressure = pressures[pressure];
    view.time = f[13];
    if (view.wordCount > 0) {
        view.rightPercent = percentOf(view.right, view.wordCount);
        view.wrongPercent = percentOf(view.wordCount - view.right, view.wordCount);
    }
    return view;
}

QString shortenPathOnce(const QString &text)
{
    QString kept; // built from the end
    int separatorsMet = 0;
    bool elided = false;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('/'))
            ++separatorsMet;
        if (separatorsMet == 2 || separatorsMet == 3) {
            if (!elided && c != QLatin1Char('/') && c != QLatin1Char('.')) {
                kept.append(QStringLiteral("/..."));
                elided = true;
            }
            continue;
        }
        kept.append(c);
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

QString shortenPathToFit(const QString &caption, QString path,
                         const std::function<int(const QString &)> &width, int maxWidth)
{
    auto fits = [&](const QString &shownPath) { return width(caption + shownPath) <= maxWidth; };
    while (!fits(path)) {
        const QString shorter = shortenPathOnce(path);
        if (shorter == path || !shorter.startsWith(QLatin1Char('/')))
            break;
        path = shorter;
    }
    if (fits(path))
        return caption + path;
    // The start and the end of the path stay: the folders' root and the file's name and type.
    const QString gap = QStringLiteral("...");
    for (qsizetype kept = path.size() - 1; kept > 0; --kept) {
        const qsizetype tail = (kept + 1) / 2;
        const QString shown = path.left(kept - tail) + gap + path.right(tail);
        if (fits(shown))
            return caption + shown;
    }
    return caption + gap;
}
