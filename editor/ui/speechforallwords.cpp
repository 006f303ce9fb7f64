#include "speechforallwords.h"

#include "editordocument.h"
#include "mediaarchive.h"
#include "spokenwordfiles.h"
#include "wordform.h"
#include "wordmediarows.h"

#include <QProgressDialog>

#include <algorithm>

namespace {

QString progressText(const QString &word, int done, int total)
{
    return QStringLiteral("Skapar uttal för \"%1\" (%2 av %3)").arg(word).arg(done + 1).arg(total);
}

} // namespace

SpeechForAllWords::SpeechForAllWords(EditorDocument &document, WordForm &form, WordMediaRows &media,
                                     QWidget *window)
    : QObject(nullptr)
    , document(document)
    , form(form)
    , media(media)
    , window(window)
{ }

void SpeechForAllWords::run()
{
    if (progress || !form.writeBoxesToStore())
        return;
    media.stopPlayback();
    if (!media.speechAvailable())
        return;
    const QList<SpeechTask> tasks = planSpeechForWordsWithoutSound(
        document.store.records(), archiveFolderFor(document.folders.archiveDir, MediaKind::Sound));
    if (tasks.isEmpty()) {
        document.prompts->inform(QStringLiteral("Alla ord i övningen har redan ljud."));
        return;
    }

    // Asked once, before the run, so that the teacher can leave the computer while it goes on:
    // a question for each word would stop it again and again.
    ExistingSpeechFiles existing = ExistingSpeechFiles::Replace;
    if (std::any_of(tasks.begin(), tasks.end(), [](const SpeechTask &t) { return t.fileExists; })) {
        const EditorPrompts::Answer answer =
            document.prompts->askWarningWithCancel(replaceSpeechFilesQuestion(tasks));
        if (document.closedDown || answer == EditorPrompts::Answer::Cancel)
            return;
        if (answer == EditorPrompts::Answer::No)
            existing = ExistingSpeechFiles::Reuse;
    }

    const int total = int(tasks.size());
    QProgressDialog dialog(progressText(tasks.first().word, 0, total), QStringLiteral("Avbryt"), 0,
                           total, window);
    dialog.setWindowTitle(QStringLiteral("Skapa uttal"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(0);
    dialog.setMinimumWidth(dialog.fontMetrics().averageCharWidth() * 50);
    dialog.show();
    progress = &dialog;
    const SpeechRun run =
        makeSpeechFiles(tasks, existing, document.speechLanguage, [&](int done, int count) {
            if (done < count)
                dialog.setLabelText(progressText(tasks.at(done).word, done, count));
            dialog.setValue(done); // a modal progress dialog lets the window handle events here
            emit wordDone(done, count);
            return !document.closedDown && !dialog.wasCanceled();
        });
    progress = nullptr;
    if (document.closedDown)
        return; // the store is gone; the files made stay in the archive
    dialog.hide();

    if (!run.soundFiles.isEmpty()) {
        if (!document.store.setSoundFiles(run.soundFiles)) {
            // The files are made and stay: the teacher must know that they are not the words'
            // sounds yet, and how to give them to the words without making them again.
            if (!run.stopReason.isEmpty())
                document.prompts->error(run.stopReason);
            document.prompts->error(speechFilesNotAttachedMessage(
                run, archiveFolderFor(document.folders.archiveDir, MediaKind::Sound),
                document.folders.workDir));
            return;
        }
        document.changed = true;
        // The word shown may be one of them; writing its boxes back brings the presence flags
        // up to date and changes nothing else.
        form.loadRecord(document.currentIndex);
        form.writeBoxesToStore();
        media.showRecordMedia();
    }
    if (!run.stopReason.isEmpty())
        document.prompts->error(run.stopReason);
    document.prompts->inform(speechRunSummary(run, total));
}
