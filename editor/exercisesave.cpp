/*
 * Saves an exercise in a fixed sequence: check the texts, settle the file name, let the dialogs
 * set options and settings, place the media, write the file. saveExerciseWithDialogs drives it,
 * and a cancelled dialog ends it before anything has been written. One MediaPlacement for sounds
 * and one for pictures plan their copies while the records get their new paths, then copy, and
 * delete originals last, once the exercise is on disk. settings and options belong to the caller
 * and go straight to the dialogs, so changes made there can outlast an abandoned save.
 */
#include "exercisesave.h"

#include "exercisefile.h"
#include "fieldtext.h"
#include "filehelpers.h"
#include "programfolders.h"
#include "repeatedquestion.h"
#include "speechlanguagefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

// Both names are appended straight to archiveDir, which must therefore end with a separator.
const QString archiveSounds = QStringLiteral("Ljud");
const QString archivePictures = QStringLiteral("Bilder");

bool isFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

// Folders are the same when they are the same folder on disk, whatever the spelling.
bool sameFolder(const QString &a, const QString &b)
{
    // canonicalFilePath resolves links and "..", and is empty for a path that does not exist. The
    // test for empty keeps two missing folders from counting as the same one.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

bool sameFile(const QString &a, const QString &b)
{
    return sameFolder(a, b);
}

// What the format cannot carry, found before anything is written: a text from an imported file
// or a medium whose name holds a character the exercise file has no room for.
QString unsavableText(const QList<WordRecord> &records, const ExerciseSettings &settings)
{
    const auto refused = [](const QString &text, FieldKind kind) {
        for (QChar c : text) {
            if (!fieldAccepts(c, kind))
                return std::optional(c);
        }
        return std::optional<QChar>();
    };
    if (const auto c = refused(settings.intro, FieldKind::Intro))
        return QStringLiteral("Introduktionstexten har tecknet ”%1” som inte kan sparas i en "
                              "övning.\rÄndra texten och spara igen.")
            .arg(*c);
    for (const WordRecord &r : records) {
        const std::pair<const QString &, FieldKind> texts[] = {
            {r.word, FieldKind::Word},
            {r.clue, FieldKind::Text},
            {r.extraInfo, FieldKind::Text},
            {r.tip, FieldKind::Text},
        };
        for (const auto &[text, kind] : texts) {
            if (const auto c = refused(text, kind))
                return QStringLiteral("Ordet ”%1” har tecknet ”%2” som inte kan sparas i en "
                                      "övning.\rÄndra ordet och spara igen.")
                    .arg(r.word, *c);
        }
        for (const QString &media : {r.soundFile, r.pictureFile}) {
            if (!isFile(media))
                continue;
            const QString name = QFileInfo(media).fileName();
            if (refused(name, FieldKind::Text))
                return QStringLiteral("Filnamnet ”%1” kan inte sparas i en övning.\rByt namn på "
                                      "filen och spara igen.")
                    .arg(name);
        }
    }
    return {};
}

// The choices for one kind of medium, plus what differs between sounds and pictures.
// saveExerciseWithDialogs fills it by position, so the fields must keep their order: two swapped
// flags would still compile.
struct MediaRules
{
    bool toArchive;
    bool warn;
    bool deleteOriginal;
    QString archiveFolder; // archiveDir + "Ljud" or "Bilder"
    bool keepMissing; // a missing picture keeps its path in the store, a missing sound does not
    QString deleteQuestion; // %1: the file name
};

// Places the media of every record: asks the overwrite questions, then copies. Deletions wait
// until the exercise file is written.
class MediaPlacement
{
public:
    MediaPlacement(const MediaRules &rules, const QString &exerciseFolder, EditorPrompts &prompts)
        : rules(rules)
        , targetFolder(rules.toArchive ? rules.archiveFolder : exerciseFolder)
        , overwriteQuestion(prompts)
        , deleteQuestion(prompts)
    { }

    // The path the store keeps for a medium.
    QString place(const QString &source)
    {
        if (!isFile(source))
            return rules.keepMissing ? source : QString();
        const QString target = withTrailingSeparator(targetFolder) + QFileInfo(source).fileName();
        // A medium already in its place needs neither question nor copy. As it is not entered in
        // copies, deleteOriginals does not come across the very file the exercise uses.
        if (sameFile(source, target))
            return source;
        if (QFileInfo::exists(target) && rules.warn) {
            // The answer is kept per target, so a sound shared by several records is asked about
            // once and each record gets the same outcome. With warn off, an existing target is
            // replaced without a question.
            const auto asked = overwrite.constFind(target);
            const bool yes = asked != overwrite.cend()
                ? *asked
                : *overwrite.insert(target,
                                    overwriteQuestion.ask(QStringLiteral("Filen:\r") + target
                                                          + QStringLiteral(" existerar redan\r"
                                                                           "Vill du skriva över "
                                                                           "filen?")));
            if (!yes) {
                refused = true;
                return source;
            }
        }
        // Nothing is copied yet: the returned path is where the file will be after copyAll, which
        // must succeed before the records are written. Records sharing a medium end up as one
        // entry.
        copies.insert(target, source);
        return target;
    }

    // Copies every planned file; on failure *failedFile names the file that could not be copied
    // and *why says why.
    bool copyAll(QString *failedFile, QString *why)
    {
        QDir().mkpath(targetFolder);
        for (auto it = copies.cbegin(); it != copies.cend(); ++it) {
            // Stops at the first failure. The caller then returns without writing the exercise or
            // deleting any original.
            if (!copyFile(it.value(), it.key(), why)) {
                *failedFile = it.value();
                return false;
            }
        }
        return true;
    }

    void deleteOriginals()
    {
        if (!rules.deleteOriginal)
            return;
        QSet<QString> done;
        for (const QString &source : std::as_const(copies)) {
            if (done.contains(source))
                continue;
            done.insert(source);
            // An original in the archive may serve other exercises, so it is deleted only after a
            // question. One lying elsewhere goes without a question when the media were placed
            // beside the exercise, and stays when they went to the archive.
            if (sameFolder(QFileInfo(source).absolutePath(), rules.archiveFolder)) {
                if (deleteQuestion.ask(rules.deleteQuestion.arg(QFileInfo(source).fileName())))
                    deleteQuietly(source);
            } else if (!rules.toArchive) {
                deleteQuietly(source);
            }
        }
    }

    bool refused = false;

private:
    static void deleteQuietly(const QString &path)
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            file.close();
            file.remove();
        }
    }

    MediaRules rules;
    QString targetFolder;
    // Both asked for each file in turn, each with its own "till alla".
    RepeatedQuestion overwriteQuestion;
    RepeatedQuestion deleteQuestion;
    QHash<QString, bool> overwrite; // the answer given for each target
    QHash<QString, QString> copies; // target -> source
};

// The existing-file question; false when the save is abandoned.
bool settleExistingFile(QString &filnamn, EditorPrompts &prompts, const QString &folder)
{
    while (QFileInfo::exists(filnamn)) {
        switch (prompts.askWarningWithCancel(
            QStringLiteral("Filen existerar redan. Vill du ändra filnamn?"))) {
        case EditorPrompts::Answer::Cancel:
            return false;
        case EditorPrompts::Answer::No:
            return true;
        case EditorPrompts::Answer::Yes: {
            const QString chosen =
                prompts.chooseSaveFile(folder, QFileInfo(filnamn).completeBaseName());
            // A cancelled dialog, or a chosen name that is also taken, leaves filnamn as it was.
            // The break below leaves only the switch, so the loop asks again.
            if (!chosen.isEmpty() && !QFileInfo::exists(chosen)) {
                filnamn = chosen;
                return true;
            }
            break;
        }
        }
    }
    return true;
}

// The question about a file someone else has saved since the editor read or wrote it; false when
// the save is abandoned. "Spara som..." goes on with the name chosen in the save dialog.
bool settleChangedFile(QString &filnamn, const FileSnapshot &known, EditorPrompts &prompts,
                       const QString &folder)
{
    // There is nothing to ask when the name leads to another file than the one opened, for
    // instance after settleExistingFile took a new name, or when the content is still the same.
    if (!isSnapshotOf(known, filnamn) || !changedSince(known))
        return true;
    const QString text =
        QStringLiteral("Övningen har ändrats av någon annan sedan du öppnade den.\r%1\r"
                       "Sparar du ändå skrivs deras ändringar över.")
            .arg(QDir::toNativeSeparators(filnamn));
    switch (prompts.askChangedFile(text)) {
    case EditorPrompts::ChangedFileAnswer::SaveAnyway:
        return true;
    case EditorPrompts::ChangedFileAnswer::Cancel:
        return false;
    case EditorPrompts::ChangedFileAnswer::SaveAs:
        break;
    }
    const QString chosen = prompts.chooseSaveFile(folder, QFileInfo(filnamn).completeBaseName());
    if (chosen.isEmpty())
        return false;
    filnamn = chosen;
    // A free name needs no more questions, and neither does the same file chosen again, as the
    // warning about it has just been shown. Any other existing file goes through the existing-file
    // question.
    return !QFileInfo::exists(filnamn) || isSnapshotOf(known, filnamn)
        || settleExistingFile(filnamn, prompts, folder);
}

} // namespace

MediaOutside mediaOutsideArchive(const QList<WordRecord> &records, const QString &archiveDir)
{
    MediaOutside outside;
    const QString sounds = archiveDir + archiveSounds;
    const QString pictures = archiveDir + archivePictures;
    for (const WordRecord &r : records) {
        // Compares the folder directly holding the medium, so a sound in a subfolder of "Ljud"
        // counts as outside. Missing media are passed over.
        if (isFile(r.soundFile) && !sameFolder(QFileInfo(r.soundFile).absolutePath(), sounds))
            outside.sounds = true;
        if (isFile(r.pictureFile) && !sameFolder(QFileInfo(r.pictureFile).absolutePath(), pictures))
            outside.pictures = true;
    }
    return outside;
}

SaveResult saveExerciseWithDialogs(const SaveRequest &request, ExerciseSettings &settings, SaveOptions &options,
                 EditorPrompts &prompts)
{
    SaveResult result;
    QString filnamn = request.filnamn;
    result.fileName = filnamn;
    result.speechLanguage = request.speechLanguage;

    // Checked before the first dialog, so that nobody answers a row of questions for a save that
    // cannot be done.
    if (const QString problem = unsavableText(request.records, settings); !problem.isEmpty()) {
        prompts.beep();
        prompts.warn(problem);
        return result;
    }

    const MediaOutside outside = mediaOutsideArchive(request.records, request.archiveDir);
    // "PROV.mvd" has eight characters, so the three from position 5 are replaced, giving
    // "PROV.MVX". This comes before the questions below, which must concern the name that will be
    // written.
    if (filnamn.endsWith(QStringLiteral(".MVD"), Qt::CaseInsensitive))
        filnamn.replace(filnamn.size() - 3, 3, QStringLiteral("MVX"));
    result.fileName = filnamn;

    const QString exercisesFolder = request.archiveDir + QStringLiteral("Övningar");
    // skipExistingCheck bypasses only this question; the check for changes made by someone else
    // still runs.
    if (!request.skipExistingCheck && !settleExistingFile(filnamn, prompts, exercisesFolder))
        return result;
    if (!settleChangedFile(filnamn, request.known, prompts, exercisesFolder))
        return result;
    result.fileName = filnamn;

    const PresenceFlags &flags = request.flags;
    // The placement dialog appears only when the exercise has media and some of it lies outside
    // the archive. Otherwise options apply as the caller passed them.
    if ((flags.hasSound || flags.hasPicture) && (outside.pictures || outside.sounds)
        && !prompts.placeMedia(options, flags.hasSound, flags.hasPicture))
        return result;

    const SettingsView view{QFileInfo(filnamn).fileName(), request.wordCount, flags.hasClue,
                            flags.hasTip};
    if (!prompts.editSettings(settings, result.speechLanguage, view))
        return result;
    result.reachedWriting = true;

    const QString exerciseFolder = QFileInfo(filnamn).absolutePath();
    // Created only now, because placeMedia may have changed the options and the exercise folder
    // follows from the final name.
    MediaPlacement sounds(
        MediaRules{options.soundsToArchive, options.warnSounds, options.deleteOriginalSounds,
                   request.archiveDir + archiveSounds, false,
                   QStringLiteral("Du har valt att radera ljudet:\r%1 från Ljud-arkivet.\r"
                                  "Filen kan delas av någon annan övning!\r"
                                  "Vill du ändå radera ljudet?")},
        exerciseFolder, prompts);
    MediaPlacement pictures(
        MediaRules{options.picturesToArchive, options.warnPictures, options.deleteOriginalPictures,
                   request.archiveDir + archivePictures, true,
                   QStringLiteral("Du har valt att radera bilden:\r%1 från Bilder-arkivet.\r"
                                  "Filen kan delas av någon annan övning!\r"
                                  "Vill du ändå radera bilden?")},
        exerciseFolder, prompts);

    // A record with nothing in it (a word inserted and never filled in) is left out.
    QList<WordRecord> placed;
    // The overwrite questions are asked in this loop, so they are all answered before the first
    // file is copied.
    for (const WordRecord &r : request.records) {
        if (r == WordRecord{})
            continue;
        placed.append(r);
        placed.last().soundFile = sounds.place(r.soundFile);
        placed.last().pictureFile = pictures.place(r.pictureFile);
    }

    QString failedFile;
    QString why;
    // Pictures are tried only when every sound was copied, so failedFile and why belong to the
    // copy that failed.
    if (!sounds.copyAll(&failedFile, &why) || !pictures.copyAll(&failedFile, &why)) {
        prompts.beep();
        prompts.warn(QStringLiteral("Kan inte kopiera filen:\r%1\r%2\rÖvningen sparades inte.")
                         .arg(QDir::toNativeSeparators(failedFile), why));
        return result;
    }
    // Written after the copies, so that the new paths in placed lead to files. On failure written
    // stays false, storeRecords stays empty, and the originals have not been deleted.
    if (!writeExerciseFile(filnamn, settings, placed, &why)) {
        prompts.beep();
        prompts.warn(QStringLiteral("Kan inte spara övningen!\r%1\r%2")
                         .arg(QDir::toNativeSeparators(filnamn), why));
        return result;
    }
    sounds.deleteOriginals();
    pictures.deleteOriginals();

    // Set before the speech language file is tried, so a failure there still counts as a written
    // exercise.
    result.written = true;
    result.storeRecords = placed;
    prompts.inform(QStringLiteral("Övningen är sparad!  "));
    // After the exercise is in place: the side file is a convenience, and its failure must
    // never cost the exercise.
    if (QString sideWhy; !keepSpeechLanguageFile(filnamn, result.speechLanguage, &sideWhy)) {
        prompts.warn(QStringLiteral("Övningens språk för uttal (%1) kunde inte sparas i filen\r"
                                    "%2\r%3\rÖppnas övningen igen skapas uttal på svenska.")
                         .arg(swedishLanguageName(result.speechLanguage),
                              QDir::toNativeSeparators(speechLanguageFilePath(filnamn)), sideWhy));
    }
    // Opening looks for media beside the exercise and then in the archive, so a sound whose copy
    // was refused can be found there as the older file of the same name.
    if (sounds.refused && options.soundsToArchive)
        prompts.warn(QStringLiteral("Det kan finnas ljud i övningen som inte stämmer\r"
                                    "eftersom du valt att inte skriva över ljud med\r"
                                    "samma filnamn sedan tidigare!"));
    if (pictures.refused && options.picturesToArchive)
        prompts.warn(QStringLiteral("Det kan finnas bilder i övningen som inte stämmer\r"
                                    "eftersom du valt att inte skriva över bilder med\r"
                                    "samma filnamn sedan tidigare!"));
    return result;
}
