/*
 * Paints the first letters of a stored word as a row of cells. setWord comes before
 * setShownLetters, because it hides every letter again and its length limits the count.
 */
#include "answerstrip.h"

#include "lettercell.h"
#include "marking.h"
#include "normalboard.h"
#include "showntext.h"

#include <QPainter>

#include <algorithm>

AnswerStrip::AnswerStrip(QWidget *parent)
    : QWidget(parent)
{ }

void AnswerStrip::setWord(const QString &word)
{
    answer = shownText(word, maxBoardCols);
    shown = 0;
    update();
}

void AnswerStrip::setShownLetters(int count)
{
    // The clamp keeps paintEvent from reading past the word's end.
    shown = std::clamp(count, 0, int(answer.size()));
    update();
}

void AnswerStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    setLetterFont(painter, letterFamily, cellSize);
    for (int i = 0; i < shown; ++i) {
        const QRect rect(i * (cellSize + 1), 0, cellSize, cellSize);
        paintLetterCell(painter, rect, Plain, answer.at(i), QColor(0, 128, 0));
    }
}
