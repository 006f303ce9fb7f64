// Feeds any bytes to the reader of word lists and checks the rows against the rules of typed
// words. Besides crashes and sanitizer reports it checks that the table keeps to its limits and
// that every word let in is one the editor's boxes would take.
#include "fieldtext.h"
#include "wordlistimport.h"

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool holds)
{
    if (!holds)
        std::abort();
}

bool fieldHolds(const QString &text, FieldKind kind, int limit)
{
    if (text.size() > limit)
        return false;
    for (QChar c : text) {
        if (!fieldAccepts(c, kind))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const WordListTable table = readWordList(bytes);
    require(table.read == table.reason.isEmpty());
    require(table.rows.size() <= wordListRowLimit);
    require(table.columnCount <= wordListColumnLimit);
    for (const WordListRow &row : table.rows)
        require(row.cells.size() <= table.columnCount);
    if (!table.read)
        return 0;

    const ImportChoice choice{.wordColumn = 0,
                              .clueColumn = 1,
                              .extraInfoColumn = 2,
                              .tipColumn = 3,
                              .firstRowIsHeading = (size & 1) != 0};
    const WordListImport import = checkImportedWords(table, choice, {QStringLiteral("ko")});
    require(import.records.size() < maxExerciseRecords);
    for (const WordRecord &record : import.records) {
        require(!record.word.isEmpty() && record.word != QStringLiteral("ko"));
        require(fieldHolds(record.word, FieldKind::Word, importWordLimit));
        for (const QString &text : {record.clue, record.extraInfo, record.tip})
            require(fieldHolds(text, FieldKind::Text, importTextLimit));
    }
    const ImportSummary summary = summarizeImport(import, table.kind);
    require(!summary.headline.isEmpty());
    return 0;
}
