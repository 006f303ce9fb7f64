// The strip that shows the right answer of a missed word, letter by letter.
#pragma once

#include <QWidget>

// The right answer, one raised cell per letter, drawn up to shownLetters. It has as many cells
// as the board: a longer word (from a hand-made file) shows its start and "…" in the last cell.
class AnswerStrip : public QWidget
{
    Q_OBJECT

public:
    explicit AnswerStrip(QWidget *parent = nullptr);
    void setWord(const QString &word);
    void setShownLetters(int count);
    void setCellSize(int size) { cellSize = size; }
    void setLetterFamily(const QString &family) { letterFamily = family; }
    // The word as the strip shows it, one character per cell.
    const QString &word() const { return answer; }
    int shownLetters() const { return shown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString answer;
    int shown = 0;
    int cellSize = 30;
    QString letterFamily;
};
