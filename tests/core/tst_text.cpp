// Windows-1252 conversion and length-keeping upper-casing.
#include "codepage.h"
#include "textcase.h"

#include <QTest>

// Checks the conversion between QString and Windows-1252 bytes, and an upper-casing that must not
// change a string's length. A slot with a _data partner runs once per row of that partner's table.
// The conversion is tried in both directions where nothing is lost; a character the code page
// lacks must come out as a question mark.
class TestText : public QObject
{
    Q_OBJECT

private slots:
    void everyByteSurvivesReadingAndWriting()
    {
        // Covers the byte values that Windows-1252 leaves undefined too, such as 0x81: each must
        // become one character and find its way back.
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = codepage::fromWindows1252(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(codepage::toWindows1252(text), all);
    }

    void conversion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("ascii") << QStringLiteral("Hej!") << QByteArray("Hej!");
        QTest::addRow("swedish letters")
            << QStringLiteral("åäöÅÄÖéü") << QByteArray("\xE5\xE4\xF6\xC5\xC4\xD6\xE9\xFC");
        QTest::addRow("high block")
            << QStringLiteral("€–—“”…Œšž") << QByteArray("\x80\x96\x97\x93\x94\x85\x8C\x9A\x9E");
        QTest::addRow("not in the code page") << QStringLiteral("aĀb中c") << QByteArray("a?b?c");
        // The emoji is two UTF-16 units in a QString, and each gives its own question mark, so
        // four units become four bytes.
        QTest::addRow("surrogate pair gives two defaults")
            << QString::fromUtf8("x\U0001F600y") << QByteArray("x??y");
    }

    void conversion()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(codepage::toWindows1252(text), bytes);
        // A question mark here stands for a lost character, so reading these bytes back could not
        // give the original text.
        if (!bytes.contains('?'))
            QCOMPARE(codepage::fromWindows1252(bytes), text);
    }

    void holdsCharacter_data()
    {
        QTest::addColumn<QChar>("c");
        QTest::addColumn<bool>("held");
        QTest::addRow("letter") << QChar(u'a') << true;
        QTest::addRow("å") << QChar(u'å') << true;
        QTest::addRow("euro") << QChar(u'€') << true;
        QTest::addRow("undefined 0x81") << QChar(char16_t(0x81)) << false;
        // Byte 0x9F reads as U+0178, which leaves the character U+009F without a byte of its own.
        QTest::addRow("control 0x9F, byte is Ÿ") << QChar(char16_t(0x9F)) << false;
        QTest::addRow("A with macron") << QChar(u'Ā') << false;
    }

    void holdsCharacter()
    {
        QFETCH(QChar, c);
        QFETCH(bool, held);
        QCOMPARE(codepage::holdsCharacter(c), held);
    }

    void upperKeepsLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");
        QTest::addRow("swedish") << QStringLiteral("åäö abc") << QStringLiteral("ÅÄÖ ABC");
        // Full upper-casing would turn ß into SS and the six characters into seven.
        QTest::addRow("sharp s stays") << QStringLiteral("straße") << QStringLiteral("STRAßE");
        QTest::addRow("y diaeresis") << QStringLiteral("ÿ") << QStringLiteral("Ÿ");
        QTest::addRow("surrogates untouched")
            << QString::fromUtf8("a\U0001F600") << QString::fromUtf8("A\U0001F600");
    }

    void upperKeepsLength()
    {
        QFETCH(QString, text);
        QFETCH(QString, upper);
        QCOMPARE(upperSameLength(text), upper);
    }
};

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
