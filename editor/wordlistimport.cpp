/*
 * Turns the bytes of a word list into a table, and the table with a choice of columns into word
 * records and a readable summary. Reading decodes and checks the text, then fills the same table
 * type from either KVTML or separated text; a refused file comes back as a table with a reason,
 * and "read" marks one that succeeded. The proposal and the titles are derived from that table
 * without changing it. Checking sorts its rows into accepted records and left-out words with their
 * reasons, which the summary then puts into sentences.
 */
#include "wordlistimport.h"

#include "codepage.h"
#include "fieldtext.h"
#include "regularfile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <optional>
#include <tuple>
#include <utility>

namespace {

// ---- Reading ----

WordListTable refused(const QString &reason, WordListKind kind = WordListKind::Separated)
{
    // "read" is left at its default; it is set only where a reader has finished, which is how
    // readWordList() tells a refusal from an empty list.
    WordListTable table;
    table.kind = kind;
    table.reason = reason;
    return table;
}

// A byte-order mark decides; without one, text that is valid UTF-8 is taken as UTF-8 and
// anything else as Windows-1252, which is what spreadsheets on Windows write.
QString decodeText(QByteArrayView bytes)
{
    if (const std::optional<QStringConverter::Encoding> marked =
            QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked); // drops the mark
        return decoder(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8(bytes);
    // The error state is known only after decoding. "år" in Windows-1252 is the bytes E5 72: E5
    // opens a longer UTF-8 sequence that 72 cannot continue, so the text falls through to the code
    // page.
    if (!utf8.hasError())
        return text;
    return codepage::fromWindows1252(bytes);
}

// Text has no NUL and few control characters; a program's or a picture's bytes have many.
bool looksBinary(QStringView text)
{
    // Only the first 4096 characters are judged, so the cost does not grow with the file.
    const QStringView start = text.first(std::min<qsizetype>(text.size(), 4096));
    qsizetype controls = 0;
    for (QChar c : start) {
        if (c.unicode() == 0)
            return true;
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n')
            ++controls;
    }
    // More than one control character in eight counts as binary: over 512 in a full sample. Empty
    // text gives 0 > 0 and passes; it is refused later for having no words.
    return controls * 8 > start.size();
}

bool looksLikeXml(QStringView text)
{
    // Blank space before the first tag is allowed, though the comparison itself is exact about
    // capitals.
    const QStringView trimmed = text.trimmed();
    const QStringView start = trimmed.first(std::min<qsizetype>(trimmed.size(), 64));
    return start.startsWith(u"<?xml") || start.startsWith(u"<!DOCTYPE")
        || start.startsWith(u"<kvtml");
}

// The separator of a spreadsheet's text file: a tab where there is one, else whichever of
// semicolon and comma the first lines hold more often outside quotes; a semicolon on a tie, as
// spreadsheets set to Swedish write it (the comma is their decimal sign).
QChar guessSeparator(QStringView text)
{
    constexpr int sampledLines = 20;
    constexpr qsizetype sampledLength = 64 * 1024;
    qsizetype tabs = 0;
    qsizetype semicolons = 0;
    qsizetype commas = 0;
    bool quoted = false;
    int lines = 0;
    // The length limit holds the work down when the lines are very long or a quote never closes.
    for (QChar c : text.first(std::min(text.size(), sampledLength))) {
        if (c == u'"') {
            // A doubled quote flips the state twice and so leaves it unchanged, which is all that
            // counting needs.
            quoted = !quoted;
        } else if (!quoted) {
            // Line breaks inside quotes belong to a cell and do not count towards the 20 lines.
            if (c == u'\n' && ++lines == sampledLines)
                break;
            tabs += c == u'\t';
            semicolons += c == u';';
            commas += c == u',';
        }
    }
    // A single tab outside quotes settles it. Otherwise "ord;ledtråd" followed by "hund;3,5" has
    // two semicolons against one comma and gives the semicolon.
    if (tabs > 0)
        return u'\t';
    return commas > semicolons ? u',' : u';';
}

// Splits separated text into rows of cells as spreadsheets write it: a cell that starts with a
// quote runs to the next lone quote, doubled quotes inside it stand for one, and separators and
// line breaks inside it belong to the cell. Reading stops at the row limit, and cells past the
// column limit are dropped, so that the work and the table stay small whatever the file holds.
class SeparatedReader
{
public:
    // Keeps a view of the text and a reference to the table, so both must outlive the reader.
    SeparatedReader(QStringView text, QChar separator, WordListTable &table)
        : text(text)
        , separator(separator)
        , table(table)
    { }

    void read()
    {
        const qsizetype n = text.size();
        qsizetype i = 0;
        // At the top of each turn i stands at the start of a cell. For "a;b";c the quoted part
        // adds a;b, the separator ends that cell, and c becomes the second one.
        while (i < n && !table.cut) {
            if (text[i] == u'"')
                i = readQuoted(i + 1);
            // Also runs after a quoted part: text between the closing quote and the separator is
            // added to the same cell, so "a"b gives ab.
            const qsizetype end = endOfPlainText(i);
            add(text.sliced(i, end - i));
            i = end;
            if (i == n)
                break;
            if (text[i] == separator) {
                endCell();
                ++i;
                continue;
            }
            // CR and LF together end one row, not two; either of them alone ends a row as well.
            if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            ++i;
            endRow();
        }
        // The last row may lack a line break. After a final line break nothing is pending, so no
        // extra row is made.
        if (!table.cut && (!cells.isEmpty() || !cell.isEmpty() || rowHasText))
            endRow();
    }

private:
    // Where the text that needs no quote handling, from i, ends: at a separator or a line end.
    qsizetype endOfPlainText(qsizetype i) const
    {
        const char16_t *const begin = text.utf16();
        const char16_t *const end = begin + text.size();
        const char16_t stop = separator.unicode();
        const char16_t *p = begin + i;
        while (p != end && *p != stop && *p != u'\n' && *p != u'\r')
            ++p;
        // Gives the text's length when nothing stops it, which read() takes as the end of the
        // input.
        return p - begin;
    }

    // From just after an opening quote; returns where the quoted part ends.
    qsizetype readQuoted(qsizetype i)
    {
        const qsizetype n = text.size();
        while (i < n) {
            const qsizetype quote = text.indexOf(u'"', i);
            if (quote < 0) {
                add(text.sliced(i)); // never closed: the rest of the file is the cell
                return n;
            }
            add(text.sliced(i, quote - i));
            // In "a""b" the scan adds a, sees two quotes together and adds one, then goes on after
            // them; the quote after b stands alone and ends the part, leaving a"b.
            if (quote + 1 < n && text[quote + 1] == u'"') {
                add(u"\"");
                i = quote + 2;
                continue;
            }
            return quote + 1;
        }
        // Reached when the text ends right after an opening quote or a doubled one.
        return n;
    }

    bool keeping() const
    {
        // When the rows or the current row's cells are full, text is still scanned but no longer
        // stored.
        return table.rows.size() < wordListRowLimit && cells.size() < wordListColumnLimit;
    }

    void add(QStringView piece)
    {
        if (piece.isEmpty())
            return;
        // Noted before the limits are applied, so that a row past the row limit is still seen to
        // hold text and can set the cut mark.
        rowHasText = rowHasText || !piece.trimmed().isEmpty();
        if (keeping())
            cell += piece;
    }

    void endCell()
    {
        // Trimmed once the pieces are joined, so spaces at the ends go even when they stood inside
        // quotes.
        if (keeping())
            cells.append(cell.trimmed());
        cell.resize(0);
    }

    void endRow()
    {
        // The row's last cell has no separator after it and is ended here, so read() need not do
        // it first.
        endCell();
        // Rows without text are not kept, but the number below still goes up, so the kept rows
        // have the numbers they have in the file.
        if (rowHasText) {
            if (table.rows.size() < wordListRowLimit) {
                table.rows.append({rowNumber, cells});
                // The table is as wide as its widest row; shorter rows keep fewer cells, and
                // readers must allow for that.
                table.columnCount = std::max<int>(table.columnCount, cells.size());
            } else {
                // Set only when a further row with text turns up: a file that fills the limit
                // exactly is not reported as cut.
                table.cut = true;
            }
        }
        cells.clear();
        rowHasText = false;
        ++rowNumber;
    }

    QStringView text;
    QChar separator;
    WordListTable &table;
    QStringList cells;
    QString cell;
    bool rowHasText = false;
    int rowNumber = 1;
};

QString damagedKvtml(const QXmlStreamReader &xml)
{
    return QStringLiteral("KVTML-filen är skadad (fel på rad %1).").arg(xml.lineNumber());
}

struct KvtmlText
{
    QString id; // the translation's
    QString text;
    QString unresolvedEntity; // the first entity the file does not declare, or nothing
};

struct KvtmlEntry
{
    // The entry's place among the file's entries, counted from 1 and including entries without
    // text.
    int number = 0;
    QList<KvtmlText> texts;
};

// The text of the element just started, without its child elements' texts. An entity the file
// uses but does not declare (its DTD is not fetched) stays in the text as written, and is named:
// dropping it would change the word without a word said.
KvtmlText readKvtmlText(QXmlStreamReader &xml, const QString &id)
{
    KvtmlText read{id, {}, {}};
    // Zero means directly inside the element. In hus<b>x</b>et the x is read at depth 1 and left
    // out, giving huset.
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
            if (depth == 0)
                read.text += xml.text();
            break;
        case QXmlStreamReader::EntityReference:
            // caf&eacute; without a declaration is kept in that form and eacute is noted.
            // faultOf() later leaves the row out if this column is chosen.
            if (depth == 0) {
                if (read.unresolvedEntity.isEmpty())
                    read.unresolvedEntity = xml.name().toString();
                read.text += QStringLiteral("&%1;").arg(xml.name());
            }
            break;
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            // The element's own end tag is consumed here, so the caller goes on with the next
            // sibling.
            if (depth == 0) {
                read.text = read.text.trimmed();
                return read;
            }
            --depth;
            break;
        default:
            break;
        }
    }
    // Reached when the document ends or breaks inside the element; readKvtml() finds the error
    // afterwards and refuses the file.
    return read;
}

// The direct <text> of each <translation> of an entry; the texts inside its inflections and
// comparisons belong to those.
KvtmlEntry readKvtmlEntry(QXmlStreamReader &xml, int number)
{
    KvtmlEntry entry{number, {}};
    while (xml.readNextStartElement()) {
        if (xml.name() != u"translation") {
            // Skips to the matching end tag, so that the loop stays among the entry's direct
            // children.
            xml.skipCurrentElement();
            continue;
        }
        const QString id = xml.attributes().value(QLatin1StringView("id")).toString();
        while (xml.readNextStartElement()) {
            if (xml.name() == u"text") {
                KvtmlText text = readKvtmlText(xml, id);
                // Empty texts are dropped; an entry left with none is passed over by the caller
                // and makes no row.
                if (!text.text.isEmpty())
                    entry.texts.append(std::move(text));
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    return entry;
}

void readKvtmlIdentifiers(QXmlStreamReader &xml, QStringList &ids, WordListTable &table)
{
    while (xml.readNextStartElement()) {
        if (xml.name() != u"identifier") {
            xml.skipCurrentElement();
            continue;
        }
        // ids, languages and locales are filled in step: the same index in all three is one
        // language, and later one column.
        const QString id = xml.attributes().value(QLatin1StringView("id")).toString();
        QString name;
        QString locale;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"name")
                name = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
            else if (xml.name() == u"locale")
                locale = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
            else
                xml.skipCurrentElement();
        }
        // A repeated id keeps its first names. Identifiers past the column limit are still read
        // through but get no column.
        if (!ids.contains(id) && ids.size() < wordListColumnLimit) {
            ids << id;
            // Without a name the locale serves as title; when both are empty columnTitles()
            // numbers the language instead.
            table.languages << (name.isEmpty() ? locale : name);
            table.locales << locale;
        }
    }
}

// KVTML 2.0: <identifiers> names the languages, each <entry> holds a <translation> per
// language. No DTD is fetched and entities expand only within the reader's own limit.
WordListTable readKvtml(QByteArrayView bytes)
{
    QXmlStreamReader xml(bytes.toByteArray());
    if (!xml.readNextStartElement() || xml.name() != u"kvtml") {
        // A reader error means broken XML; without one the file is sound XML of some other kind,
        // and the message says so.
        return refused(xml.hasError() ? damagedKvtml(xml)
                                      : QStringLiteral("Filen är en XML-fil men ingen ordlista "
                                                       "från KWordQuiz eller Parley (KVTML)."),
                       WordListKind::Kvtml);
    }
    const QString version = xml.attributes().value(QLatin1StringView("version")).toString();
    bool numbered = false;
    // Only the part before the first full stop counts: "2.0" gives 2. A missing or unreadable
    // version leaves numbered false and is treated as an older file.
    const int major = version.section(u'.', 0, 0).toInt(&numbered);
    if (numbered && major > 2) {
        return refused(QStringLiteral("Filen är en KVTML-fil av en nyare sort; bara KVTML 2.0 "
                                      "kan läsas. Spara den som KVTML 2.0 i det program som "
                                      "skrev den."),
                       WordListKind::Kvtml);
    }
    if (!numbered || major < 2) {
        return refused(QStringLiteral("Filen är en KVTML-fil av en äldre sort; bara KVTML 2.0 "
                                      "kan läsas. Spara den på nytt i KWordQuiz eller Parley."),
                       WordListKind::Kvtml);
    }
    WordListTable table;
    table.kind = WordListKind::Kvtml;
    // Entries are collected first and turned into rows after the loop, because the identifiers may
    // follow them in the file and the columns are not known until both are read.
    QStringList ids;
    QList<KvtmlEntry> entries;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"identifiers") {
            readKvtmlIdentifiers(xml, ids, table);
        } else if (xml.name() == u"entries") {
            int number = 0;
            while (!table.cut && xml.readNextStartElement()) {
                if (xml.name() != u"entry") {
                    xml.skipCurrentElement();
                    continue;
                }
                // Counted before empty entries are passed over, so the numbers told to the user
                // match the file's order.
                KvtmlEntry entry = readKvtmlEntry(xml, ++number);
                if (entry.texts.isEmpty())
                    continue;
                // As with separated text, the cut is marked by the first entry with text beyond
                // the limit, not by reaching it.
                if (entries.size() < wordListRowLimit)
                    entries.append(std::move(entry));
                else
                    table.cut = true;
            }
        } else {
            xml.skipCurrentElement();
        }
        // The rest of a cut file is not read, so damage further on does not refuse the words
        // already collected.
        if (table.cut)
            break;
    }
    // The loops above end in the same way on an error as at a closing tag, so damage has to be
    // asked for here, before the entries are used.
    if (xml.hasError())
        return refused(damagedKvtml(xml), WordListKind::Kvtml);

    // A translation of a language the identifiers leave out still gets a column of its own.
    for (const KvtmlEntry &entry : std::as_const(entries)) {
        for (const KvtmlText &text : entry.texts) {
            if (!ids.contains(text.id) && ids.size() < wordListColumnLimit) {
                // All three lists grow together here too, or later columns would get another
                // language's title.
                ids << text.id;
                table.languages << QString();
                table.locales << QString();
            }
        }
    }
    table.columnCount = int(ids.size());
    for (const KvtmlEntry &entry : std::as_const(entries)) {
        // The cells are made empty for every column beforehand, so a language missing from the
        // entry leaves a gap and does not shift the others.
        WordListRow row{entry.number, QStringList(ids.size()), {}};
        for (const KvtmlText &text : entry.texts) {
            const qsizetype column = ids.indexOf(text.id);
            // No column means the language fell outside the column limit. If an entry has several
            // texts for one language, the first is kept.
            if (column < 0 || !row.cells[column].isEmpty())
                continue;
            row.cells[column] = text.text;
            if (!text.unresolvedEntity.isEmpty()) {
                // Sized only when there is something to note; other rows keep an empty list, which
                // faultOf() reads with value() and so finds no entity. Resizing again to the same
                // length keeps what is already noted.
                row.unresolvedEntities.resize(ids.size());
                row.unresolvedEntities[column] = text.unresolvedEntity;
            }
        }
        table.rows.append(std::move(row));
    }
    table.read = true;
    return table;
}

const QString noWordsReason = QStringLiteral("Filen innehåller inga ord.");

// Composed once here, so that the preview, the duplicate checks and the words all see the text
// the teacher would have typed.
void composeCells(WordListTable &table)
{
    for (WordListRow &row : table.rows) {
        for (QString &cell : row.cells)
            cell = composedText(cell);
    }
    for (QString &language : table.languages)
        language = composedText(language);
}

} // namespace

WordListTable readWordList(QByteArrayView bytes)
{
    // Checked before decoding, so an oversized file costs no conversion.
    if (bytes.size() > wordListFileLimit)
        return refused(QStringLiteral("Filen är för stor för att vara en ordlista (över %1 MB).")
                           .arg(wordListFileLimit / (1024 * 1024)));
    const QString text = decodeText(bytes);
    if (looksBinary(text))
        return refused(QStringLiteral("Filen är ingen textfil och kan inte vara en ordlista."));
    WordListTable table;
    if (looksLikeXml(text)) {
        // Gets the bytes and not the decoded text, since the XML reader settles the encoding
        // itself from the mark or the declaration.
        table = readKvtml(bytes);
    } else {
        SeparatedReader(text, guessSeparator(text), table).read();
        table.read = true;
    }
    // Only a table that was read and came out empty gets this reason; a refused one keeps its own.
    if (table.read && table.rows.isEmpty())
        return refused(noWordsReason, table.kind);
    composeCells(table);
    return table;
}

bool isWordListFile(const QString &path)
{
    // Goes by the last suffix alone, in lower case; the file is not opened and its content may
    // still be refused.
    return wordListSuffixes.contains(QFileInfo(path).suffix().toLower());
}

WordListTable readWordListFile(const QString &path)
{
    QFile file(path);
    QString reason;
    if (!openRegularFileForReading(file, &reason))
        return refused(reason);
    // One byte more than the limit is enough for readWordList() to see that the file is too large,
    // without loading all of it.
    const QByteArray bytes = file.read(wordListFileLimit + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(QStringLiteral("Filen kan inte läsas."));
    return readWordList(bytes);
}

namespace {

// The field a heading's cell names, or nothing.
int *fieldNamedBy(const QString &cell, ImportChoice &choice)
{
    // Capitals, hyphens and spaces do not matter: "Extra-Info" and "extra info" both become
    // "extrainfo". The pointer returned leads into the caller's choice and lasts only as long as
    // that does.
    const QString name = cell.simplified().toLower().remove(u'-').remove(u' ');
    if (name == u"ord" || name == u"word")
        return &choice.wordColumn;
    if (name == u"ledtråd" || name == u"clue")
        return &choice.clueColumn;
    if (name == u"extrainfo" || name == u"extrainformation")
        return &choice.extraInfoColumn;
    if (name == u"tips" || name == u"tip" || name == u"tipstext")
        return &choice.tipColumn;
    return nullptr;
}

} // namespace

ImportChoice proposedChoice(const WordListTable &table)
{
    ImportChoice choice;
    // The proposal by position: second column as clue when there is one. It stands for KVTML and
    // for text whose first row does not name a word column.
    choice.clueColumn = table.columnCount > 1 ? 1 : noColumn;
    if (table.kind != WordListKind::Separated || table.rows.isEmpty())
        return choice;

    ImportChoice named;
    // Starts unset, so that a heading can claim it and the test below can tell whether one did.
    named.wordColumn = noColumn;
    const QStringList &heading = table.rows.first().cells;
    for (int column = 0; column < heading.size(); ++column) {
        int *field = fieldNamedBy(heading.at(column), named);
        // The first column with a given name wins. "Tips;Ord;Ledtråd" gives tip 0, word 1 and clue
        // 2.
        if (field && *field == noColumn)
            *field = column;
    }
    // Without a word column the first row is not trusted as a heading, and whatever other names it
    // matched are dropped.
    if (named.wordColumn == noColumn)
        return choice;
    named.firstRowIsHeading = true;
    return named;
}

QStringList columnTitles(const WordListTable &table, bool firstRowIsHeading)
{
    constexpr int headingShown = 30;
    QStringList titles;
    for (int column = 0; column < table.columnCount; ++column) {
        // The languages give the titles here, and firstRowIsHeading has no effect.
        if (table.kind == WordListKind::Kvtml) {
            const QString language = table.languages.value(column);
            titles << (language.isEmpty() ? QStringLiteral("Språk %1").arg(column + 1) : language);
            continue;
        }
        QString title = QStringLiteral("Kolumn %1").arg(column + 1);
        // A heading row shorter than the table gives empty text, and the title is then just
        // "Kolumn 3"; otherwise it becomes for instance "Kolumn 2: Ledtråd".
        const QString heading = firstRowIsHeading && !table.rows.isEmpty()
            ? table.rows.first().cells.value(column)
            : QString();
        if (!heading.isEmpty()) {
            title += QStringLiteral(": ") + heading.left(headingShown);
            if (heading.size() > headingShown)
                title += u'…';
        }
        titles << title;
    }
    return titles;
}

// ---- The rules of typed words ----

namespace {

struct FieldFault
{
    // The first fault found in a row. The character is filled only for a refused character and the
    // entity only for an unresolved one.
    ImportField field;
    LeftOutReason reason;
    char32_t character = 0;
    QString entity;
};

std::optional<FieldFault> faultOf(const WordRecord &record, const WordListRow &row,
                                  const ImportChoice &choice)
{
    const std::pair<ImportField, int> columns[] = {{ImportField::Word, choice.wordColumn},
                                                   {ImportField::Clue, choice.clueColumn},
                                                   {ImportField::ExtraInfo, choice.extraInfoColumn},
                                                   {ImportField::Tip, choice.tipColumn}};
    // Entities are noted by column, so this looks at the chosen columns; one in a column that is
    // not imported does not hold the row back.
    for (const auto &[field, column] : columns) {
        const QString entity = row.unresolvedEntities.value(column);
        if (!entity.isEmpty())
            return FieldFault{field, LeftOutReason::UnresolvedEntity, 0, entity};
    }
    // The tuples refer to the record's own strings and do not copy them, so the record must live
    // through the check.
    const std::tuple<ImportField, const QString &, FieldKind, int> fields[] = {
        {ImportField::Word, record.word, FieldKind::Word, importWordLimit},
        {ImportField::Clue, record.clue, FieldKind::Text, importTextLimit},
        {ImportField::ExtraInfo, record.extraInfo, FieldKind::Text, importTextLimit},
        {ImportField::Tip, record.tip, FieldKind::Text, importTextLimit},
    };
    for (const auto &[field, text, kind, limit] : fields) {
        // The length first: a huge cell is not looked through character by character.
        if (text.size() > limit)
            return FieldFault{field, LeftOutReason::TooLong, 0, {}};
        // Goes by whole code points: a character stored as a surrogate pair is judged once, as
        // itself, while the length limit above counts both halves.
        for (char32_t c : text.toUcs4()) {
            if (!fieldAccepts(c, kind))
                return FieldFault{field, LeftOutReason::RefusedCharacter, c, {}};
        }
    }
    return std::nullopt;
}

} // namespace

WordListImport checkImportedWords(const WordListTable &table, const ImportChoice &choice,
                                  const QStringList &existingWords)
{
    WordListImport result;
    // choice.replaceWords is not looked at here: the words that count as already present are
    // exactly those the caller passes in.
    QSet<QString> inExercise;
    for (const QString &word : existingWords) {
        if (!word.isEmpty())
            inExercise.insert(word);
    }
    // Empty and repeated existing words take no room, and an exercise that is already over the
    // limit gives 0 instead of a negative number.
    const qsizetype room = std::max<qsizetype>(0, maxExerciseRecords - inExercise.size());
    const bool skipHeading = choice.firstRowIsHeading && table.kind == WordListKind::Separated;
    QHash<QString, int> rowOfWord; // the words that came in, with their rows
    for (qsizetype i = skipHeading ? 1 : 0; i < table.rows.size(); ++i) {
        const WordListRow &row = table.rows.at(i);
        // A column the row does not have gives empty text, so short rows need no check of their
        // own.
        const auto cell = [&row](int column) { return row.cells.value(column); };
        const WordRecord record(cell(choice.wordColumn), cell(choice.clueColumn),
                                cell(choice.extraInfoColumn), cell(choice.tipColumn));
        if (record == WordRecord{})
            continue; // nothing in the chosen columns: an empty row to the teacher
        LeftOutWord left;
        left.row = row.number;
        left.word = record.word;
        // The order decides which reason is told: missing word, fault in a field, already in the
        // exercise, repeated in the list, and last no room. A duplicate is therefore called a
        // duplicate even when the exercise is full.
        if (record.word.isEmpty()) {
            left.reason = LeftOutReason::NoWord;
        } else if (const std::optional<FieldFault> fault = faultOf(record, row, choice)) {
            left.reason = fault->reason;
            left.field = fault->field;
            left.character = fault->character;
            left.entity = fault->entity;
        } else if (inExercise.contains(record.word)) {
            // Compared exactly, so "Hund" and "hund" are different words.
            left.reason = LeftOutReason::DuplicateInExercise;
        } else if (const auto earlier = rowOfWord.constFind(record.word);
                   earlier != rowOfWord.cend()) {
            // Only accepted words are in this table, so the row pointed to is one whose word
            // really came in.
            left.reason = LeftOutReason::DuplicateInList;
            left.earlierRow = *earlier;
        } else if (result.records.size() >= room) {
            // Only counted, not listed. With room for two, a third good word raises this to 1 and
            // the loop goes on, so later rows still get their reasons.
            ++result.leftOutForSpace;
            continue;
        } else {
            rowOfWord.insert(record.word, row.number);
            result.records.append(record);
            continue;
        }
        result.leftOut.append(left);
    }
    // Set only for a cut table, so that summarizeImport() can tell where reading stopped.
    if (table.cut && !table.rows.isEmpty())
        result.lastRowRead = table.rows.last().number;
    return result;
}

// ---- The summary ----

namespace {

// At most this many rows are told one by one; the list is for reading, not for counting.
constexpr int detailLimit = 200;

QString fieldName(ImportField field)
{
    switch (field) {
    case ImportField::Word:
        return QStringLiteral("ordet");
    case ImportField::Clue:
        return QStringLiteral("ledtråden");
    case ImportField::ExtraInfo:
        return QStringLiteral("extra-info");
    case ImportField::Tip:
        return QStringLiteral("tips-texten");
    }
    // Only for a value outside the enumeration; the switch covers the named fields.
    return {};
}

QString characterName(char32_t c)
{
    // Tested first, since line breaks would otherwise fall under the control characters below.
    if (c == U'\r' || c == U'\n')
        return QStringLiteral("en radbrytning");
    if (c < 0x20 || c == 0x7F)
        return QStringLiteral("ett styrtecken");
    return QStringLiteral("tecknet ") + describedCharacter(c);
}

// The word as one short line: line breaks and other control characters as spaces.
QString shownWord(const QString &word)
{
    constexpr int shown = 30;
    QString line = word.left(shown);
    for (QChar &c : line) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u' ';
    }
    if (word.size() > shown)
        line += u'…';
    return QStringLiteral("”%1”").arg(line);
}

QString detailLine(const LeftOutWord &left, const QString &rowName)
{
    // Becomes for instance "Rad 7" and opens each line below.
    const QString where = QStringLiteral("%1 %2").arg(rowName).arg(left.row);
    switch (left.reason) {
    case LeftOutReason::NoWord:
        return QStringLiteral("%1: ordet saknas.").arg(where);
    case LeftOutReason::RefusedCharacter:
        // The texts are filled in by a single call, so a "%1" inside the word is left as it is and
        // not taken for a place marker.
        return QStringLiteral("%1: %2 – %3 har %4, som inte kan sparas i en övning.")
            .arg(where, shownWord(left.word), fieldName(left.field), characterName(left.character));
    case LeftOutReason::TooLong:
        return QStringLiteral("%1: %2 – %3 är längre än %4 tecken.")
            .arg(where, shownWord(left.word), fieldName(left.field))
            .arg(left.field == ImportField::Word ? importWordLimit : importTextLimit);
    case LeftOutReason::DuplicateInList:
        return QStringLiteral("%1: %2 – finns redan på %3 %4.")
            .arg(where, shownWord(left.word), rowName.toLower())
            .arg(left.earlierRow);
    case LeftOutReason::DuplicateInExercise:
        return QStringLiteral("%1: %2 – finns redan i övningen.").arg(where, shownWord(left.word));
    case LeftOutReason::UnresolvedEntity:
        return QStringLiteral("%1: %2 – %3 har ”&%4;”, en XML-entitet som filen inte förklarar.")
            .arg(where, shownWord(left.word), fieldName(left.field), left.entity.left(30));
    }
    return {};
}

} // namespace

ImportSummary summarizeImport(const WordListImport &import, WordListKind kind)
{
    ImportSummary summary;
    const qsizetype came = import.records.size();
    // Both the listed words and those only counted for lack of room, so the headline's number can
    // be higher than the number of detail lines.
    const qsizetype left = import.leftOut.size() + import.leftOutForSpace;
    summary.headline = came == 0 ? QStringLiteral("Inga ord hämtades in.")
                                 : QStringLiteral("%1 ord hämtades in.").arg(came);
    if (left > 0)
        summary.headline += QStringLiteral(" %1 togs inte med:").arg(left);
    // An entry in KVTML is not a line of the file, so its number is given as a word number instead
    // of a row.
    const QString rowName =
        kind == WordListKind::Kvtml ? QStringLiteral("Ord nr") : QStringLiteral("Rad");
    for (const LeftOutWord &word : import.leftOut) {
        // With 230 words left out, 200 are told and the last line says 30 more. Exactly 200 end
        // the loop first and get no such line.
        if (summary.details.size() == detailLimit) {
            summary.details
                << QStringLiteral("… och %1 till.").arg(import.leftOut.size() - detailLimit);
            break;
        }
        summary.details << detailLine(word, rowName);
    }
    // Added after the loop, so this and the note on a cut file appear even when the list itself
    // was shortened.
    if (import.leftOutForSpace > 0) {
        summary.details << QStringLiteral("%1 ord till fick inte plats: en övning rymmer högst "
                                          "%2 ord.")
                               .arg(import.leftOutForSpace)
                               .arg(maxExerciseRecords);
    }
    if (import.lastRowRead > 0) {
        summary.details << QStringLiteral("Filen är längre än en ordlista kan vara: efter %1 %2 "
                                          "lästes inget mer.")
                               .arg(rowName.toLower())
                               .arg(import.lastRowRead);
    }
    return summary;
}
