// A training host for testing a mode without the player window: it records the cues, pauses and
// requests for judgement that the mode makes, and can cut a wait short.
#pragma once

#include "trainingmodeview.h"

#include <QString>
#include <QStringList>

struct ListeningHost : TrainingHost
{
    QStringList cues;
    QList<int> pauseLengths; // in milliseconds, in the order asked for
    int cutAt = 0; // the pause (counted from 1) that reports the run ended; 0 for none
    int judgeRequests = 0;

    void playCue(const QString &name) override { cues << name; }
    bool pause(int ms) override
    {
        pauseLengths << ms;
        return int(pauseLengths.size()) != cutAt;
    }
    void judgeSoon() override { ++judgeRequests; }
};
