// What the tests of the player window share: a fresh user with an exercise file, scripted
// prompts and recorded sound, an autopilot that answers the dialogs, and the learner's keys and
// clicks.
#pragma once

#include "exercisefile.h"
#include "freshuser.h"
#include "introductiondialog.h"
#include "pace.h"
#include "playerwindow.h"
#include "recordingsound.h"
#include "resultsdialog.h"
#include "resultslog.h"
#include "runsettingsdialog.h"
#include "scriptedprompts.h"
#include "startscreen.h"
#include "testfiles.h"
#include "wordinfodialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// Answers every modal dialog of the player as it opens, presses "Fortsätt" when the right answer
// waits for it, and lets a test act at the moment a condition first holds.
class Autopilot : public QObject
{
public:
    explicit Autopilot(PlayerWindow &form)
        : form(form)
    {
        connect(&poll, &QTimer::timeout, this, [this] { step(); });
        poll.start(1);
    }

    std::function<void(RunSettingsDialog &)> onSettings = [](RunSettingsDialog &) {};
    bool pressContinue = true;
    QStringList infoCaptions; // captions of the extra-information boxes shown
    QStringList infoTexts; // and their texts
    QStringList introTexts; // texts of the introduction boxes shown
    QStringList resultTexts; // "mode|words|right" of each results dialog shown
    // "word length|capitals|missed words" of each results dialog shown, the words joined by ","
    QStringList resultDetails;
    // A one-time action when its condition first holds.
    std::function<bool()> when;
    std::function<void()> act;

private:
    void step()
    {
        if (when && when()) {
            when = nullptr;
            act();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *settings = qobject_cast<RunSettingsDialog *>(modal)) {
            onSettings(*settings);
            settings->accept();
        } else if (auto *info = qobject_cast<WordInfoDialog *>(modal)) {
            infoCaptions << info->windowTitle();
            infoTexts << info->textBox->toPlainText();
            info->accept();
        } else if (auto *intro = qobject_cast<IntroductionDialog *>(modal)) {
            introTexts << intro->textBox->toPlainText();
            intro->accept();
        } else if (auto *results = qobject_cast<ResultsDialog *>(modal)) {
            resultTexts << results->modeValue->text() + u'|' + results->wordsValue->text() + u'|'
                    + results->rightCountLabel->text();
            resultDetails << results->wordLengthValue->text() + u'|'
                    + results->capitalsValue->text() + u'|'
                    + results->missedWordsShown().join(u',');
            results->accept();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->accept();
        } else if (pressContinue && form.continuePanel->isVisible()) {
            form.continueButton->click();
        }
    }

    PlayerWindow &form;
    QTimer poll;
};

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

inline QList<WordRecord> animals()
{
    return {
        WordRecord(QStringLiteral("katt"), QStringLiteral("Jamar"), QStringLiteral("Ett husdjur")),
        WordRecord(QStringLiteral("hund"), QStringLiteral("Skäller"), {},
                   QStringLiteral("Bästa vän")),
        WordRecord(QStringLiteral("öga"), QStringLiteral("Du ser med det"))};
}

} // namespace

class PlayerWindowFixture : public QObject
{
protected:
    QTemporaryDir home;
    QString workDir;
    QString exercisePath;
    ScriptedPrompts prompts;
    RecordingSound sound;

    PlayerServices services()
    {
        PlayerServices s;
        s.prompts = &prompts;
        s.sound = &sound;
        s.randomSeed = 7;
        s.chooseExercise = [this](QWidget *, const QString &) { return exercisePath; };
        s.historyPath = home.path() + QStringLiteral("/historik.sqlite");
        return s;
    }

    void writeExercise(const ExerciseSettings &settings, const QList<WordRecord> &records)
    {
        QString error;
        QVERIFY2(writeExerciseFile(exercisePath, settings, records, &error), qPrintable(error));
    }

    static ExerciseSettings settingsFor(int words, int attempts)
    {
        ExerciseSettings s = ExerciseSettings::editorDefaults(QStringLiteral("Mirv"));
        s.wordsPerExercise = words;
        s.attemptsPerWord = attempts;
        s.goalPercent = 80;
        s.showFirst = false;
        s.allCapitals = false;
        s.sortedDraw = true;
        s.allowTips = true;
        return s;
    }

    static void waitForStartScreen(PlayerWindow &form)
    {
        form.show();
        QTRY_VERIFY(form.startScreen->modeButtons[0]->isVisible());
    }

    // From the start screen to the first word on the board, as a learner clicks through.
    static void startNormalTraining(PlayerWindow &form)
    {
        waitForStartScreen(form);
        QTest::mouseClick(form.startScreen->modeButtons[0], Qt::LeftButton);
        QTRY_VERIFY(form.keyboardSink->isVisible());
    }

    // Types as a keyboard would, Swedish letters included.
    static void type(QWidget *widget, const QString &typed)
    {
        for (QChar c : typed) {
            QKeyEvent press(QEvent::KeyPress, c.isLetter() ? Qt::Key_A : Qt::Key_unknown,
                            Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
        }
    }

    static void answer(PlayerWindow &form, const QString &typed)
    {
        type(form.keyboardSink, typed);
        QTest::keyClick(form.keyboardSink, Qt::Key_Return);
    }

    QString readResultLine() const
    {
        return QString::fromUtf8(readAll(workDir + resultsLogFileName)).trimmed();
    }

    // A new user for every test, with the player's waits a hundred times shorter.
    void startAsFreshUser()
    {
        QVERIFY(home.isValid());
        workDir = becomeFreshUser(home.path());
        exercisePath = home.path() + QStringLiteral("/djur.mvx");
        prompts = ScriptedPrompts();
        sound = RecordingSound();
        pace::resetClosing();
        pace::setTimeScale(0.01);
    }
};
