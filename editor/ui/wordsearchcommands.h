// The editor's search commands: "Sök..." asks for a search string and a field and finds the
// next record that holds it, "Sök nästa" (F3) finds the next one again. What was searched for
// is kept while the editor runs, across opening and new exercises.
#pragma once

#include "wordsearch.h"

#include <QObject>

struct EditorDocument;
class WordForm;

class WordSearchCommands : public QObject
{
    Q_OBJECT

public:
    WordSearchCommands(EditorDocument &document, WordForm &form, QObject *parent);

    const WordSearch &state() const { return search; }

public slots:
    void searchWithDialog();
    void searchNext();

private:
    void step();

    EditorDocument &document;
    WordForm &form;
    WordSearch search;
};
