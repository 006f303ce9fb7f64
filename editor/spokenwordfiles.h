// Spoken words as sound files: each word's speech is a WAV file named after the word in the
// sound archive, made for one word or for every word of the exercise that has no sound.
#pragma once

#include "exercise.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// The name a word's speech is saved under: the word and ".wav". A character that cannot be in a
// file name here or on Windows (where the archive may go), or that an exercise file cannot hold,
// becomes "_"; so does a leading dot, which would hide the file. A name with nothing left, or
// one Windows keeps for a device ("CON", "LPT1", "aux.txt", "COM¹"), is changed so that it can
// still be saved ("CON_.wav", "aux_.txt.wav").
QString spokenWordFileName(const QString &word);

// The file in soundFolder the word's speech goes to: a file there whose name differs only in
// letter case is that file, since a FAT stick or a Windows share cannot hold both.
QString speechFileFor(const QString &word, const QString &soundFolder);

enum class SpeechOutcome { Saved, NotSpoken, NotSaved };

struct SpeechSave
{
    SpeechOutcome outcome = SpeechOutcome::NotSpoken;
    QString failure; // in Swedish; empty when saved
};

// Speaks the word in language (espeak-ng's code, "sv" for Swedish) and saves the speech as path,
// through a temporary file so that a failure leaves an existing file as it was.
SpeechSave saveSpokenWord(const QString &word, const QString &path, const QString &language);

// The question before a word's existing file is replaced by new speech, as the recorder's save
// dialog asks it.
QString replaceSpeechFileQuestion(const QString &path);

// One word of the exercise that gets speech: its index in the store and its file.
struct SpeechTask
{
    int index = 0;
    QString word;
    QString file;
    bool fileExists = false; // there before the run started
};

// The words of records that have no sound, in order, each with the file in soundFolder its
// speech goes to. The same word twice shares one file; two different words whose names would
// be the same file (also in another letter case, which Windows does not tell apart) get a
// number after the second one's name. A file already in the folder whose name differs only in
// letter case is the word's file, and exists.
QList<SpeechTask> planSpeechForWordsWithoutSound(const QList<WordRecord> &records,
                                                 const QString &soundFolder);

// The one question of a run where some of the files exist: Ja replaces them all with new
// speech, Nej gives those words the files as they are, Avbryt makes nothing.
QString replaceSpeechFilesQuestion(const QList<SpeechTask> &tasks);

enum class ExistingSpeechFiles { Replace, Reuse };

struct SpeechRun
{
    QList<std::pair<int, QString>> soundFiles; // store index and file of every word done
    int made = 0; // words whose speech was made now
    int reused = 0; // words that got a file that was there before
    QStringList unspoken; // words that gave no speech that can be heard; they stay without
    QString stopReason; // a file that could not be saved stops the run: why, in Swedish
    bool cancelled = false;
};

// Works through the tasks in order, speaking in language. goOn is asked after every word with
// how many are done; when it says no, the run stops there, keeping what it has done.
SpeechRun makeSpeechFiles(const QList<SpeechTask> &tasks, ExistingSpeechFiles existing,
                          const QString &language,
                          const std::function<bool(int done, int total)> &goOn);

// What the teacher is told when a run has ended.
QString speechRunSummary(const SpeechRun &run, int total);

// What the teacher is told when the run made its files but the working store in workDir could
// not take them: the files are in soundFolder, not yet the words' sounds, and a second run
// gives them to the words.
QString speechFilesNotAttachedMessage(const SpeechRun &run, const QString &soundFolder,
                                      const QString &workDir);
