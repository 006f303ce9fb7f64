/*
 * Runs a search over the document's store and moves the word form to the record it finds. Both
 * commands first write the form's boxes back, then share step(), which continues from the kept
 * search state.
 */
#include "wordsearchcommands.h"

#include "editordocument.h"
#include "wordform.h"

WordSearchCommands::WordSearchCommands(EditorDocument &document, WordForm &form, QObject *parent)
    : QObject(parent)
    , document(document)
    , form(form)
{ }

void WordSearchCommands::searchWithDialog()
{
    // The record being edited is searched as the boxes show it.
    if (!form.writeBoxesToStore())
        return;
    const std::optional<SearchRequest> request = document.prompts->askSearch(search.text);
    if (!request || document.closedDown)
        return;
    search.text = request->text;
    search.field = int(request->field);
    step();
}

void WordSearchCommands::searchNext()
{
    if (!search.started() || !form.writeBoxesToStore())
        return;
    step();
}

void WordSearchCommands::step()
{
    // A negative result means no match; the form then stays at its word and the search text is
    // told.
    const int found = searchStep(search, document.store);
    if (found >= 0) {
        form.moveToWord(found);
        return;
    }
    document.prompts->beep();
    document.prompts->inform(QStringLiteral("\"%1\" ej funnet!").arg(search.text));
}
