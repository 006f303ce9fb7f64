// The programs' own font file and the choice of the standard face.
#include "facechoice.h"
#include "programfont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QRawFont>
#include <QTest>

// Covers two things: a ProgramFont object that makes the face Mirv available from its file until
// released, and the order in which a standard face is chosen. The first two tests use the real
// font database, so they depend on the machine's fonts, while faceChoice() passes in a made-up
// list of installed faces.
class TestProgramFont : public QObject
{
    Q_OBJECT

private slots:
    void fontFileIsRegisteredAndReleased()
    {
        // Holds only where Mirv is not installed on the machine; otherwise the checks before and
        // after registration would prove nothing.
        QVERIFY(!fontfound(QStringLiteral("Mirv")));
        {
            ProgramFont font;
            QVERIFY(font.registerFile(QStringLiteral(MIRV_DATA_DIR "/")));
            QVERIFY(fontfound(QStringLiteral("Mirv")));
            QVERIFY(fontfound(QStringLiteral("mIRV"))); // names compared ignoring case
            // The face draws Swedish letters from its own glyphs.
            QVERIFY(QFontDatabase::writingSystems(QStringLiteral("Mirv"))
                        .contains(QFontDatabase::Latin));
            // QRawFont looks at one physical font without substitutes, so a letter borrowed from
            // another face would not pass.
            const QRawFont raw = QRawFont::fromFont(QFont(QStringLiteral("Mirv")));
            QVERIFY(raw.supportsCharacter(QChar(u'å')));
            QVERIFY(raw.supportsCharacter(QChar(u'Ö')));
            // Released by hand while the object still lives, so the check below does not rest on
            // the destructor.
            font.release();
            QVERIFY(!fontfound(QStringLiteral("Mirv")));
        }
    }

    void missingFontFileIsQuiet()
    {
        ProgramFont font;
        QVERIFY(!font.registerFile(QStringLiteral("/finns/inte/")));
        QVERIFY(!font.registered());
        // The standard face then falls back to an installed one.
        const QString face = resolveBasefont(Program::Player, QStringLiteral("Mirv"), nullptr);
        QVERIFY(!face.isEmpty());
        QVERIFY(fontfound(face));
    }

    void faceChoice_data()
    {
        // Program is not declared as a metatype in this test, so it travels as an int and is cast
        // back in faceChoice().
        QTest::addColumn<int>("program");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("face");

        const int editor = int(Program::Editor);
        const int player = int(Program::Player);
        const QStringList all = {"Mirv", "Arial", "Times New Roman", "MS Sans Serif",
                                 "DejaVu Sans"};
        QTest::addRow("own face") << editor << all << "Mirv";
        // The answer is the name asked for, "Mirv", not the installed spelling "mirv".
        QTest::addRow("own face, other letter case") << player << QStringList{"mirv"} << "Mirv";
        QTest::addRow("editor: Arial")
            << editor << QStringList{"Arial", "Times New Roman", "DejaVu Sans"} << "Arial";
        QTest::addRow("editor: MS Sans Serif")
            << editor << QStringList{"MS Sans Serif", "DejaVu Sans"} << "MS Sans Serif";
        // Arial comes first in the list, yet Times New Roman wins: the player's own order decides,
        // not the list's.
        QTest::addRow("player: Times New Roman before Arial")
            << player << QStringList{"Arial", "Times New Roman"} << "Times New Roman";
        QTest::addRow("player: Arial")
            << player << QStringList{"Arial", "MS Sans Serif"} << "Arial";
        QTest::addRow("system face last") << player << QStringList{"DejaVu Sans"} << "DejaVu Sans";
        // The system face is still passed in, but it is not in the installed list, so the result
        // is empty.
        QTest::addRow("nothing installed: ask the user") << editor << QStringList() << "";
    }

    void faceChoice()
    {
        QFETCH(int, program);
        QFETCH(QStringList, installed);
        QFETCH(QString, face);
        const auto isInstalled = [&installed](const QString &name) {
            return installed.contains(name, Qt::CaseInsensitive);
        };
        QCOMPARE(chooseInstalledFace(Program(program), QStringLiteral("Mirv"), isInstalled,
                                     QStringLiteral("DejaVu Sans")),
                 face);
    }
};

QTEST_MAIN(TestProgramFont)
#include "tst_programfont.moc"
