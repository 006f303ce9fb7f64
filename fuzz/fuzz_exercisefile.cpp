// Feeds any bytes to the three readers of exercise files. Besides crashes and sanitizer reports
// it checks that the player and the editor agree on the words of a file both could read.
#include "exercisefile.h"

#include <QBuffer>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);

    const PlayerExercise player = readPlayerExercise(buffer, QStringLiteral("Mirv"));
    for (int n = 1; n <= std::min(player.fileWordCount, 30); ++n) {
        const std::optional<WordRecord> record = fetchRecord(buffer, player, n);
        if (!record || record->word.isEmpty())
            std::abort(); // a counted record must be there, and it has a word
    }

    buffer.seek(0);
    const EditorExercise editor = readExerciseFile(
        buffer, ExerciseSettings::editorDefaults(QStringLiteral("Mirv")),
        [](const QString &name, MediaKind) { return QStringLiteral("/arkiv/") + name; });

    if (player.readOk && editor.read) {
        const auto words = std::count_if(editor.records.cbegin(), editor.records.cend(),
                                         [](const WordRecord &r) { return !r.word.isEmpty(); });
        if (words != player.fileWordCount)
            std::abort();
    }
    return 0;
}
