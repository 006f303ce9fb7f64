// Build-time tool: makes the sample archive from its readable sources. Each source file holds an
// exercise's settings and its words as UTF-8 text; the tool speaks the words with espeak-ng's
// Swedish voice, draws the pictures from SVG, and writes the exercise through the programs' own
// exercise writer.
//
//   makesamples SOURCE_DIR OUTPUT_DIR [FONT_FILE]
//
// OUTPUT_DIR gets the archive's three folders "Övningar", "Ljud" and "Bilder".
//
// Sources: SOURCE_DIR/exercises/*.txt, one exercise each, and SOURCE_DIR/pictures/*.svg. An
// exercise's source: lines starting with "#" and blank lines are skipped; "KEY=value" lines give
// the settings under the exercise file's own keys, and "FIL=" the exercise's file name; every other
// line is a word: word | clue | extra information | tip | sound | picture. The sound "tal" speaks
// the word into "<word>.wav"; a picture "NAME.jpg" (or .bmp) is drawn from pictures/NAME.svg.
#include "exercise.h"
#include "exercisefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStringList>
#include <QSvgRenderer>

#include <cstdio>
#include <optional>

namespace {

// main empties and recreates these three folders before any exercise is made, and makeExercise
// builds its paths under them without creating folders itself.
const QString exercisesFolder = QStringLiteral("Övningar");
const QString soundsFolder = QStringLiteral("Ljud");
const QString picturesFolder = QStringLiteral("Bilder");
// All three limits are compared with QString::size(), which counts UTF-16 units and not bytes, so
// a precomposed "Ö" counts as one. The error text in makeExercise spells out 23 and has to follow
// a change here.
constexpr int maxWordLength = 23;
constexpr int maxTextLength = 250;
constexpr int maxIntroLength = 248;

// Thrown by fail() and caught in main, so the first problem found ends the whole run.
struct Failure
{
    QString text;
};

// Since this never returns, callers such as number() need no value to return after a failed check.
[[noreturn]] void fail(const QString &where, const QString &what)
{
    throw Failure{where + QStringLiteral(": ") + what};
}

// Only the exact text "JA" is true. "ja", "NEJ" and an empty value are all false, without an
// error.
bool yes(const QString &value)
{
    return value == QLatin1String("JA");
}

// The whole value must be a decimal integer: "12x" and an empty value fail, while "-3" passes,
// since no range is checked here.
int number(const QString &where, const QString &value)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok)
        fail(where, QStringLiteral("not a number: ") + value);
    return n;
}

// Keys must match exactly, and no spaces are removed around "=": "ANTALORD = 5" arrives with the
// key "ANTALORD " and fails as unknown. A repeated key replaces the earlier value. SLUMPDRAG is
// stored inverted, so "JA" turns sortedDraw off.
void setKey(ExerciseSettings &settings, QString &fileName, const QString &where, const QString &key,
            const QString &value)
{
    if (key == QStringLiteral("FIL"))
        fileName = value;
    else if (key == QStringLiteral("FONTNAMN"))
        settings.fontName = value;
    else if (key == QStringLiteral("FONT_VAR") || key == QStringLiteral("FONTSTÄLLEN"))
        settings.fontPlaces = value;
    else if (key == QStringLiteral("ANTALORD"))
        settings.wordsPerExercise = number(where, value);
    else if (key == QStringLiteral("MÅLPROCENT"))
        settings.goalPercent = number(where, value);
    else if (key == QStringLiteral("FÖRSÖK"))
        settings.attemptsPerWord = number(where, value);
    else if (key == QStringLiteral("TIDSPRESS"))
        settings.timePressure = number(where, value);
    else if (key == QStringLiteral("VISAFÖRSTA"))
        settings.showFirst = yes(value);
    else if (key == QStringLiteral("LEDTRÅDAR"))
        settings.showClues = yes(value);
    else if (key == QStringLiteral("TIPS"))
        settings.allowTips = yes(value);
    else if (key == QStringLiteral("SLUMPDRAG"))
        settings.sortedDraw = !yes(value);
    else if (key == QStringLiteral("ORDLÄNGD"))
        settings.showLength = yes(value);
    else if (key == QStringLiteral("VERSALER"))
        settings.allCapitals = yes(value);
    else if (key == QStringLiteral("LÅSNING"))
        settings.locked = yes(value);
    else if (key == QStringLiteral("INTRO")) {
        if (value.size() > maxIntroLength)
            fail(where, QStringLiteral("the introduction is too long"));
        settings.intro = value;
    } else
        fail(where, QStringLiteral("unknown key ") + key);
}

void speak(const QString &word, const QString &path)
{
    QProcess espeak;
    // The arguments go to the program without a shell, so spaces and quotes in a word need no
    // escaping. "--" ends the options, so that a word starting with "-" is still spoken.
    espeak.start(QStringLiteral("espeak-ng"),
                 {QStringLiteral("-v"), QStringLiteral("sv"), QStringLiteral("-s"),
                  QStringLiteral("140"), QStringLiteral("-w"), path, QStringLiteral("--"), word});
    // The wait is false if the program cannot start or needs more than a minute. The file is
    // checked as well, so that a record never names a sound that was not written.
    if (!espeak.waitForFinished(60000) || espeak.exitStatus() != QProcess::NormalExit
        || espeak.exitCode() != 0 || !QFileInfo(path).isFile())
        fail(path, QStringLiteral("espeak-ng could not speak the word"));
}

void drawPicture(const QString &svgPath, const QString &path)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        fail(svgPath, QStringLiteral("not a drawing"));
    // RGB32 has no transparency and a new QImage is uninitialised, so the white fill is what shows
    // wherever the drawing paints nothing. The renderer stretches the drawing to the full 320 x
    // 240, so a source that is not 4:3 comes out distorted.
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    // With no format given, QImage picks it from the path's suffix.
    if (!image.save(path, nullptr, 90))
        fail(path, QStringLiteral("cannot write the picture"));
}

// The limit itself is allowed: with 250, a text of 250 characters passes and one of 251 fails.
void checkText(const QString &where, const QString &text, int limit)
{
    if (text.size() > limit)
        fail(where, QStringLiteral("longer than %1 characters: ").arg(limit) + text);
    if (text.contains(u'='))
        fail(where, QStringLiteral("\"=\" would make the record a key line: ") + text);
}

void makeExercise(const QString &sourcePath, const QDir &sources, const QDir &out)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(sourcePath, source.errorString());
    // Empty lines are kept by the split, so that the index plus one is the line number shown in
    // errors.
    const QStringList lines = QString::fromUtf8(source.readAll()).split(u'\n');

    // These values stand for every key the source leaves out. The font places are set before the
    // lines are read, so a FONT_VAR or FONTSTÄLLEN line still overrides them.
    ExerciseSettings settings = ExerciseSettings::editorDefaults(QStringLiteral("Mirv"));
    settings.fontPlaces = allFontPlaces;
    QString fileName;
    QList<WordRecord> records;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        const QString where = sourcePath + u':' + QString::number(i + 1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // The bar is tested before "=", so a setting's value cannot contain "|": such a line is
        // taken for a word.
        if (!line.contains(u'|')) {
            const qsizetype equals = line.indexOf(u'=');
            // This catches both a missing "=" (-1) and an empty key (0). Once a word has been
            // read, no more settings are accepted.
            if (equals <= 0 || !records.isEmpty())
                fail(where, QStringLiteral("expected KEY=value before the words"));
            // Only the first "=" divides the line: "INTRO=a=b" gives the value "a=b".
            setKey(settings, fileName, where, line.left(equals), line.mid(equals + 1));
            continue;
        }
        QStringList fields = line.split(u'|');
        // Empty fields count, so a word alone still needs its five bars: "hus|||||".
        if (fields.size() != 6)
            fail(where, QStringLiteral("a word needs six fields"));
        for (QString &field : fields)
            field = field.trimmed();
        WordRecord record(fields.at(0), fields.at(1), fields.at(2), fields.at(3));
        if (record.word.isEmpty() || record.word.size() > maxWordLength)
            fail(where, QStringLiteral("the word must have 1 to 23 characters"));
        // The word's length is already checked; it is included here for the "=" test.
        for (const QString &text : {record.word, record.clue, record.extraInfo, record.tip})
            checkText(where, text, maxTextLength);

        if (fields.at(4) == QLatin1String("tal")) {
            record.soundFile =
                out.filePath(soundsFolder + u'/' + record.word + QStringLiteral(".wav"));
            // The folder was emptied at the start, so an existing file comes from this run: a word
            // used in several places is spoken once and its file shared.
            if (!QFileInfo::exists(record.soundFile))
                speak(record.word, record.soundFile);
        } else if (!fields.at(4).isEmpty()) {
            fail(where, QStringLiteral("the sound must be \"tal\" or nothing"));
        }
        if (!fields.at(5).isEmpty()) {
            const QFileInfo picture(fields.at(5));
            const QString suffix = picture.suffix().toLower();
            if (suffix != QLatin1String("jpg") && suffix != QLatin1String("bmp"))
                fail(where, QStringLiteral("pictures are made as .jpg or .bmp"));
            record.pictureFile = out.filePath(picturesFolder + u'/' + fields.at(5));
            // A picture is likewise drawn once per file name. completeBaseName() drops only the
            // last suffix, so "a.b.jpg" is drawn from pictures/a.b.svg.
            if (!QFileInfo::exists(record.pictureFile))
                drawPicture(sources.filePath(QStringLiteral("pictures/")
                                             + picture.completeBaseName() + QStringLiteral(".svg")),
                            record.pictureFile);
        }
        records.append(record);
    }
    // The exercise file is written last, so a source that fails a check gets none, though sounds
    // and pictures already made for it stay.
    if (fileName.isEmpty() || records.isEmpty())
        fail(sourcePath, QStringLiteral("no FIL= line or no words"));

    QString error;
    if (!writeExerciseFile(out.filePath(exercisesFolder + u'/' + fileName), settings, records,
                           &error))
        fail(fileName, error);
}

} // namespace

int main(int argc, char *argv[])
{
    // Runs during the build, where there may be no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The list includes the program's own name, so 3 or 4 entries mean two or three arguments.
    if (args.size() != 3 && args.size() != 4) {
        std::fprintf(stderr, "usage: makesamples SOURCE_DIR OUTPUT_DIR [FONT_FILE]\n");
        return 2;
    }
    // The font is registered before any picture is drawn, so that text in the drawings can use it.
    if (args.size() == 4)
        QFontDatabase::addApplicationFont(args.at(3));
    const QDir sources(args.at(1));
    QDir out(args.at(2));
    try {
        // Start afresh, so that a word taken out of a source leaves nothing behind.
        for (const QString &folder : {exercisesFolder, soundsFolder, picturesFolder}) {
            // The existence checks in makeExercise rely on this: with old files left in place, a
            // changed drawing would keep its old picture. Anything else in OUTPUT_DIR is left
            // alone.
            QDir(out.filePath(folder)).removeRecursively();
            if (!out.mkpath(folder))
                fail(out.filePath(folder), QStringLiteral("cannot create the folder"));
        }
        const QDir exercises(sources.filePath(QStringLiteral("exercises")));
        // Sorting by name keeps the order of work, and so the first error reported, the same from
        // run to run.
        const QStringList files =
            exercises.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        // A missing exercises folder also gives an empty list and ends here.
        if (files.isEmpty())
            fail(exercises.path(), QStringLiteral("no exercise sources"));
        for (const QString &file : files)
            makeExercise(exercises.filePath(file), sources, out);
    } catch (const Failure &failure) {
        std::fprintf(stderr, "makesamples: %s\n", qPrintable(failure.text));
        return 1;
    }
    return 0;
}
