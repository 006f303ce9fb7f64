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

} // namespace

QString reportDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyMMdd"));
}

QString exerciseFolderAndFile(const QString &exerciseLine)
{
    const QString path = exerciseLine.mid(exercisePrefix.size());
    const qsizetype last = path.lastIndexOf(u'/');
    const qsizetype beforeLast = last > 0 ? path.lastIndexOf(u'/', last - 1) : -1;
    return path.mid(beforeLast + 1);
}

QStringList resultsReportLines(const ResultsReportTexts &texts, const QString &learnerName,
                               const QDate &date)
{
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
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral(" "),
        makerName,
    };
}

PrintPage layOutResultsReport(const QStringList &lines, const QString &family,
                              const std::function<int(const PrintFont &font)> &lineHeight)
{
    PrintPage placed;
    int y = reportTop;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PrintFont font{family, i == 0 ? reportHeadingPointSize : reportBodyPointSize};
        placed.append({QPoint(reportLeft, y), lines.at(i), font});
        y += 3 * lineHeight(font) / 2;
    }
    return placed;
}
