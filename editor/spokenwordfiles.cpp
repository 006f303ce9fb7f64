#include "spokenwordfiles.h"

#include "codepage.h"
#include "programfiles.h"
#include "speechsynthesis.h"
#include "wavwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

// ext4 holds 255 bytes in a name; a Windows-1252 letter takes up to three in UTF-8.
constexpr int longestBaseName = 80;

bool fitsAFileName(QChar c)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    return c.unicode() >= 0x20 && c.unicode() != 0x7F && !forbidden.contains(c)
        && codepage::holdsCharacter(c);
}

// How long the device name at the start of a file name is, or 0 when it has none. Windows
// takes the part before the first dot, less the spaces at its end, for the device: "CON",
// "aux.txt", "nul.tar.gz" and "prn .doc" all name a device; so do the ports with a superscript
// digit, "COM¹" to "LPT³", which its code page counts among the digits.
qsizetype windowsDeviceNameLength(const QString &name)
{
    static const QSet<QString> devices = {QStringLiteral("CON"), QStringLiteral("PRN"),
                                          QStringLiteral("AUX"), QStringLiteral("NUL")};
    static const QString portDigits = QStringLiteral("0123456789¹²³");
    QString device = name.section(u'.', 0, 0);
    while (device.endsWith(u' '))
        device.chop(1);
    const QString upper = device.toUpper();
    const bool isPort = upper.size() == 4
        && (upper.startsWith(QStringLiteral("COM")) || upper.startsWith(QStringLiteral("LPT")))
        && portDigits.contains(upper.at(3));
    return devices.contains(upper) || isPort ? device.size() : 0;
}

// The file in folder whose name is fileName in any letter case: on a FAT stick or a Windows
// share the two are one file. The exact name is taken first; "" when there is none.
QString existingNameInAnyCase(const QDir &folder, const QString &fileName)
{
    if (QFileInfo::exists(folder.filePath(fileName)))
        return fileName;
    const QString folded = fileName.toCaseFolded();
    const QStringList present = folder.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString &name : present) {
        if (name.toCaseFolded() == folded)
            return name;
    }
    return {};
}

// name.wav, name-2.wav, name-3.wav, ...
QString numberedFileName(const QString &fileName, int number)
{
    if (number < 2)
        return fileName;
    const QFileInfo info(fileName);
    return QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(number).arg(info.suffix());
}

} // namespace

QString spokenWordFileName(const QString &word)
{
    QString name;
    for (QChar c : word.trimmed())
        name += fitsAFileName(c) ? c : QChar(u'_');
    // Windows drops dots and spaces at the end of a name.
    while (name.endsWith(u'.') || name.endsWith(u' '))
        name.chop(1);
    name.truncate(longestBaseName);
    if (name.startsWith(u'.'))
        name[0] = u'_';
    if (name.isEmpty())
        name = QStringLiteral("uttal");
    else if (const qsizetype device = windowsDeviceNameLength(name + QStringLiteral(".wav")))
        name.insert(device, u'_');
    return name + QStringLiteral(".wav");
}

QString speechFileFor(const QString &word, const QString &soundFolder)
{
    const QDir folder(soundFolder);
    const QString wanted = spokenWordFileName(word);
    const QString existing = existingNameInAnyCase(folder, wanted);
    return folder.filePath(existing.isEmpty() ? wanted : existing);
}

SpeechSave saveSpokenWord(const QString &word, const QString &path, const QString &language)
{
    const Speech speech = speak(word, language);
    if (!speech.ok())
        return {SpeechOutcome::NotSpoken, speech.failure};
    QString reason;
    if (!saveWav(path, speech.sound, &reason)) {
        return {SpeechOutcome::NotSaved,
                QStringLiteral("Uttalet kunde inte sparas som %1.\n%2")
                    .arg(QDir::toNativeSeparators(path), reason)};
    }
    return {SpeechOutcome::Saved, QString()};
}

QString replaceSpeechFileQuestion(const QString &path)
{
    return QStringLiteral("%1 finns redan.\nVill du ersätta den?").arg(QFileInfo(path).fileName());
}

QList<SpeechTask> planSpeechForWordsWithoutSound(const QList<WordRecord> &records,
                                                 const QString &soundFolder)
{
    QList<SpeechTask> tasks;
    QHash<QString, QString> wordOfFile; // file name in lower case -> the word it speaks
    QHash<QString, QString> fileOfWord;
    const QDir folder(soundFolder);
    // Listed once: a folder of thousands of sounds is not read again for every word.
    QHash<QString, QString> presentInAnyCase; // case-folded name -> the name on disk
    const QStringList present = folder.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString &name : present) {
        const QString folded = name.toCaseFolded();
        if (!presentInAnyCase.contains(folded) || name == folded)
            presentInAnyCase.insert(folded, name);
    }
    for (int index = 0; index < records.size(); ++index) {
        const WordRecord &record = records.at(index);
        if (record.word.trimmed().isEmpty() || !record.soundFile.isEmpty())
            continue;
        QString fileName = fileOfWord.value(record.word);
        if (fileName.isEmpty()) {
            const QString wanted = spokenWordFileName(record.word);
            for (int number = 1;; ++number) {
                fileName = numberedFileName(wanted, number);
                if (!wordOfFile.contains(fileName.toLower()))
                    break;
            }
            wordOfFile.insert(fileName.toLower(), record.word);
            if (!QFileInfo::exists(folder.filePath(fileName)))
                fileName = presentInAnyCase.value(fileName.toCaseFolded(), fileName);
            fileOfWord.insert(record.word, fileName);
        }
        const QString file = folder.filePath(fileName);
        tasks.append({index, record.word, file, QFileInfo::exists(file)});
    }
    return tasks;
}

QString replaceSpeechFilesQuestion(const QList<SpeechTask> &tasks)
{
    QStringList existing;
    for (const SpeechTask &task : tasks) {
        const QString name = QFileInfo(task.file).fileName();
        if (task.fileExists && !existing.contains(name))
            existing << name;
    }
    if (existing.size() == 1) {
        return QStringLiteral("%1 finns redan i ljudarkivet.\rVill du ersätta den med ett nytt "
                              "uttal?\rSvarar du Nej får ordet filen som den är.")
            .arg(existing.first());
    }
    return QStringLiteral("%1 av filerna finns redan i ljudarkivet, till exempel %2.\rVill du "
                          "ersätta dem med nya uttal?\rSvarar du Nej får orden filerna som de "
                          "är.")
        .arg(existing.size())
        .arg(existing.first());
}

SpeechRun makeSpeechFiles(const QList<SpeechTask> &tasks, ExistingSpeechFiles existing,
                          const QString &language,
                          const std::function<bool(int done, int total)> &goOn)
{
    SpeechRun run;
    QSet<QString> madeNow;
    const int total = int(tasks.size());
    for (int done = 0; done < total;) {
        const SpeechTask &task = tasks.at(done);
        if (madeNow.contains(task.file)) {
            ++run.made; // the same word earlier in the list
            run.soundFiles.append({task.index, task.file});
        } else if (task.fileExists && existing == ExistingSpeechFiles::Reuse) {
            ++run.reused;
            run.soundFiles.append({task.index, task.file});
        } else {
            const SpeechSave saved = saveSpokenWord(task.word, task.file, language);
            if (saved.outcome == SpeechOutcome::NotSaved) {
                // The next file would go to the same folder and fail the same way.
                run.stopReason = saved.failure;
                return run;
            }
            if (saved.outcome == SpeechOutcome::NotSpoken) {
                run.unspoken << task.word;
            } else {
                ++run.made;
                madeNow.insert(task.file);
                run.soundFiles.append({task.index, task.file});
            }
        }
        ++done;
        if (!goOn(done, total)) {
            run.cancelled = done < total;
            return run;
        }
    }
    return run;
}

QString speechRunSummary(const SpeechRun &run, int total)
{
    QStringList lines;
    lines << (run.cancelled ? QStringLiteral("Avbrutet. Uttal skapades för %1 av %2 ord.")
                            : QStringLiteral("Uttal skapades för %1 av %2 ord."))
                 .arg(run.made)
                 .arg(total);
    if (run.reused > 0)
        lines << QStringLiteral("%1 ord fick ljudfilen som redan fanns.").arg(run.reused);
    if (!run.unspoken.isEmpty()) {
        lines << QStringLiteral("Inget uttal hördes för: %1. De orden är kvar utan ljud.")
                     .arg(run.unspoken.join(QStringLiteral(", ")));
    }
    return lines.join(u'\r');
}

QString speechFilesNotAttachedMessage(const SpeechRun &run, const QString &soundFolder,
                                      const QString &workDir)
{
    return QStringLiteral("Uttal skapades för %1 ord, och filerna finns i ljudarkivet\r%2\r"
                          "men de är inte kopplade till orden än: arbetsfilen %3 kan inte "
                          "skrivas i mappen\r%4\r"
                          "Frigör plats på disken och välj ”Skapa uttal för alla ord utan ljud” "
                          "igen, så kopplas filerna till orden. Svara Nej på frågan om att "
                          "ersätta filerna, så används de som redan finns.")
        .arg(run.soundFiles.size())
        .arg(QDir::toNativeSeparators(soundFolder), editorStoreFileName,
             QDir::toNativeSeparators(workDir));
}
