// The INI reader and writer: defaults, key-by-key writing, other content left alone.
#include "inifile.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs IniFile on real files in temporary folders and compares the values read, or the exact bytes
// saved, with what is expected. This sample is the starting content for reads() and for
// writesLeaveEverythingElseAlone(), which change neither it nor each other's files. Its oddities
// are there on purpose: the space after the folder name, the number that is not one, the blank
// lines and the section with a Swedish letter. Changing a line here means checking the rows of
// both tests, as expected results are made from it by replacing text.
const QByteArray sample = "; Mirvalden\r\n"
                          "[Directories]\r\n"
                          "OpenDirectory = /home/åsa/Övningar \r\n"
                          "Other=kvar\r\n"
                          "\r\n"
                          "[Alternative]\r\n"
                          "Sound=0\r\n"
                          "Animate=2\r\n"
                          "Broken=ja\r\n"
                          "\r\n"
                          "[Okänd]\r\n"
                          "x=y\r\n";

} // namespace

class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    void reads_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("integer");
        QTest::addColumn<bool>("boolean");

        // Defaults: text "standard", integer 7, boolean true.
        QTest::addRow("trimmed text") << "Directories"
                                      << "OpenDirectory"
                                      << "/home/åsa/Övningar" << 7 << true;
        QTest::addRow("names ignore case") << "directories"
                                           << "opendirectory"
                                           << "/home/åsa/Övningar" << 7 << true;
        QTest::addRow("zero is false") << "Alternative"
                                       << "Sound"
                                       << "0" << 0 << false;
        QTest::addRow("any other number is true") << "Alternative"
                                                  << "Animate"
                                                  << "2" << 2 << true;
        // The text is still returned as it stands, but as "ja" is no number, both readInteger()
        // and readBool() fall back on the caller's default instead of 0 and false.
        QTest::addRow("malformed number gives defaults") << "Alternative"
                                                         << "Broken"
                                                         << "ja" << 7 << true;
        // Sound stands only under [Alternative], so a search that ran on past the end of
        // [Directories] would find 0 here.
        QTest::addRow("key of another section") << "Directories"
                                                << "Sound"
                                                << "standard" << 7 << true;
        QTest::addRow("missing section") << "Settings"
                                         << "Font"
                                         << "standard" << 7 << true;
    }

    void reads()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(int, integer);
        QFETCH(bool, boolean);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("TEST.INI"));
        writeAll(path, sample);
        const IniFile file(path);
        // One key is read in three ways, so every row also states what the two number readers make
        // of a plain text, such as 7 and true for a folder name.
        QCOMPARE(file.readString(section, key, QStringLiteral("standard")), text);
        QCOMPARE(file.readInteger(section, key, 7), integer);
        QCOMPARE(file.readBool(section, key, true), boolean);
    }

    void missingFileGivesDefaults()
    {
        const IniFile file(QStringLiteral("/finns/inte/MIRV.INI"));
        QCOMPARE(file.readString(QStringLiteral("Settings"), QStringLiteral("Font"),
                                 QStringLiteral("Mirv")),
                 QStringLiteral("Mirv"));
        // The default is false here, while reads() passes true throughout, which shows that the
        // caller's value comes back and not a fixed one.
        QCOMPARE(file.readBool(QStringLiteral("Alternative"), QStringLiteral("Sound"), false),
                 false);
    }

    void writesLeaveEverythingElseAlone_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("expected");

        // The row asks for the names in other letter cases, yet the file must keep its own
        // spelling: only the value after "Sound=" changes.
        QByteArray replaced = sample;
        replaced.replace("Sound=0", "Sound=ny");
        QTest::addRow("existing key replaced in place") << "ALTERNATIVE"
                                                        << "sound" << replaced;

        // The expected bytes keep the space at the end of the OpenDirectory line, although
        // readString() trims it, so untouched lines must be written back as they were.
        QByteArray added = sample;
        added.replace("Other=kvar\r\n", "Other=kvar\r\nSaveDirectory=ny\r\n");
        QTest::addRow("new key at the end of its section, before the blank line")
            << "Directories"
            << "SaveDirectory" << added;

        // The new header follows directly on the last line, with no blank line put between.
        QTest::addRow("new section at the end of the file")
            << "Settings"
            << "Font" << sample + "[Settings]\r\nFont=ny\r\n";
    }

    void writesLeaveEverythingElseAlone()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QByteArray, expected);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("TEST.INI"));
        writeAll(path, sample);
        IniFile file(path);
        file.writeString(section, key, QStringLiteral("ny"));
        QVERIFY(file.save());
        QCOMPARE(readAll(path), expected);
    }

    void foreignLineEndsAndBytesSurvive()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("TEST.INI"));
        // LF-only lines, a byte that is not UTF-8, and no line end at the end.
        writeAll(path, "[A]\nk=v\n; \xff\xfe\n[B]\nx=1");
        IniFile file(path);
        // False is stored as 0. Saving ends every line with CR LF, also the last one, which had no
        // line end, while the bytes ff fe must come through unchanged; a trip through QString as
        // UTF-8 would lose them.
        file.writeBool(QStringLiteral("B"), QStringLiteral("x"), false);
        QVERIFY(file.save());
        QCOMPARE(readAll(path), QByteArray("[A]\r\nk=v\r\n; \xff\xfe\r\n[B]\r\nx=0\r\n"));
    }

    void oversizedFileIsNeitherReadNorOverwritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("TEST.INI"));
        // The filler alone is as long as the limit, so the 24 bytes of the two lines before it
        // take the file over. Those lines are well formed, so only the size can be the reason for
        // not reading them.
        const QByteArray huge =
            "[Alternative]\r\nSound=0\r\n" + QByteArray(IniFile::maxFileSize, ';');
        writeAll(path, huge);
        IniFile file(path);
        // The file says 0, so true can only be the default.
        QCOMPARE(file.readBool(QStringLiteral("Alternative"), QStringLiteral("Sound"), true), true);
        file.writeBool(QStringLiteral("Alternative"), QStringLiteral("Sound"), true);
        // Saving must fail even after a write, since the object never took in the old content and
        // would replace the whole file with one key.
        QVERIFY(!file.save());
        QCOMPARE(readAll(path), huge);
    }

    void unwritableFolderFailsToSave()
    {
        IniFile file(QStringLiteral("/finns/inte/MIRV.INI"));
        file.writeString(QStringLiteral("Settings"), QStringLiteral("Font"),
                         QStringLiteral("Mirv"));
        QString error;
        // The folder does not exist, so save() has to report failure and also fill in the error
        // text through the pointer, which other calls leave out.
        QVERIFY(!file.save(&error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
