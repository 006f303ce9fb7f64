// Exercise files in the desktop's eyes: a type of their own, not a font, and file dialogs that
// show "(*.mvx)" but list the files whatever the case of their names.
#include "exercisetype.h"
#include "filemask.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QMimeDatabase>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>

namespace {

QTemporaryDir *dataHome = nullptr; // the user's XDG data home for this run

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestExerciseFileType : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    void filesNamedOnTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files");
        const QString here = QDir::currentPath();
        QTest::addRow("none") << QStringList{"mirv"} << QStringList{};
        QTest::addRow("relative path") << QStringList{"mirv", "Färger.mvx"}
                                       << QStringList{here + QStringLiteral("/Färger.mvx")};
        QTest::addRow("absolute path with a space")
            << QStringList{"veltrako", "/home/lärare/Mirvalden filer/Övningar/djur.mvx"}
            << QStringList{"/home/lärare/Mirvalden filer/Övningar/djur.mvx"};
        QTest::addRow("file address")
            << QStringList{"mirv", "file:///tmp/%C3%A5r%20tid.mvx"} << QStringList{"/tmp/år tid.mvx"};
        QTest::addRow("options and other addresses left out")
            << QStringList{"mirv", "--verbose", "", "https://example.org/a.mvx", "/tmp/../tmp/a.mvx"}
            << QStringList{"/tmp/a.mvx"};
    }

    void filesNamedOnTheCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, files);
        QCOMPARE(exerciseFilesNamed(arguments), files);
    }

    void exerciseFilesHaveTheirOwnType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addRow("lower case") << "djur.mvx";
        QTest::addRow("from a Windows machine") << "FÄRGER.MVX";
    }

    // Registered as the sample installer does it, the type wins over the font that the file's
    // first bytes would suggest.
    void exerciseFilesHaveTheirOwnType()
    {
        QFETCH(QString, name);
        static const QString failure = registerExerciseTypeForUser(
            QStringLiteral(MIRV_DATA_DIR "/") + exerciseTypePackage, dataHome->path());
        QCOMPARE(failure, QString());
        QVERIFY(QFile::exists(dataHome->filePath(QStringLiteral("mime/packages/"))
                              + exerciseTypePackage));
        const QString path = folder.filePath(name);
        QVERIFY(writeFile(path, "FONT\r\nMirv\r\n1\r\nT\r\n"));
        QCOMPARE(QMimeDatabase().mimeTypeForFile(path).name(), exerciseMimeType);
    }

    void dialogShowsTheMaskAndListsEveryCase()
    {
        for (const char *name : {"djur.mvx", "FÄRGER.MVX", "Mat.Mvx", "anteckning.txt"})
            QVERIFY(writeFile(folder.filePath(QString::fromUtf8(name)), "FONT\r\n"));
        QFileDialog dialog(nullptr, QStringLiteral("Öppna övning"), folder.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilter(
            fileDialogNameFilter(QStringLiteral("Mirvalden för Windows"), QStringLiteral("*.mvx")));
        dialog.show();
        auto *filterBox = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(filterBox);
        QCOMPARE(filterBox->currentText(), QStringLiteral("Mirvalden för Windows (*.mvx)"));
        auto *list = dialog.findChild<QListView *>(QStringLiteral("listView"));
        QVERIFY(list);
        // The dialog's proxy model is rebuilt while the folder is read, so the list's root is
        // looked up again on every try rather than held across the wait.
        auto shown = [list] {
            const QModelIndex root = list->rootIndex();
            QStringList names;
            for (int row = 0; row < list->model()->rowCount(root); ++row)
                names << list->model()->index(row, 0, root).data().toString();
            names.sort();
            return names;
        };
        QTRY_COMPARE(shown(), (QStringList{"FÄRGER.MVX", "Mat.Mvx", "djur.mvx"}));
    }
};

int main(int argc, char *argv[])
{
    // Before the application, so that the type database looks here from its first use.
    QTemporaryDir home;
    dataHome = &home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    TestExerciseFileType test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exercisefiletype.moc"
