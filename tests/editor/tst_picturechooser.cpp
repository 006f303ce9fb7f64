// The picture chooser as the teacher uses it: the preview as the player will show the picture,
// the size warning, pictures that cannot be shown, and "Ok" that puts the picture in the archive.
#include "freshuser.h"
#include "mediafilebrowser.h"
#include "picturechooserdialog.h"
#include "pictureeditordialog.h"
#include "scriptededitorprompts.h"
#include "testfiles.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

class PictureChooserTest : public QObject
{
    Q_OBJECT

    QTemporaryDir root;
    QString archiveDir;
    QString ownFolder;

    void writePicture(const QString &path, QSize size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(path));
    }

    static void mark(PictureChooserDialog &chooser, const QString &path)
    {
        chooser.browser->selectFile(path);
        QTRY_COMPARE(chooser.browser->selectedFile(), path);
    }

private slots:
    void init()
    {
        const QString home = root.filePath(QStringLiteral("hem"));
        becomeFreshUser(home);
        archiveDir = home + QStringLiteral("/Dokument/Mirvalden filer/");
        ownFolder = home + QStringLiteral("/Bilder från skogen");
        for (const QString &folder : {archiveDir + "Bilder", ownFolder})
            QVERIFY(QDir().mkpath(folder));
    }

    void previewShowsThePictureAsThePlayerWill_data()
    {
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QRect>("shown"); // inside the 200 x 130 panel
        QTest::addColumn<QString>("warning"); // the tooltip's first words, "" for none
        QTest::addRow("the player's own size")
            << QSize(200, 130) << QRect(0, 0, 200, 130) << QString();
        QTest::addRow("half the size, enlarged")
            << QSize(100, 65) << QRect(1, 1, 200, 130) << "Bilden är mindre än ramen";
        QTest::addRow("twice as wide, reduced")
            << QSize(400, 130) << QRect(1, 33, 200, 65) << "Bilden är mycket lägre än ramen";
        QTest::addRow("a 4:3 photo, reduced")
            << QSize(320, 240) << QRect(14, 1, 173, 130) << QString();
    }

    void previewShowsThePictureAsThePlayerWill()
    {
        QFETCH(QSize, natural);
        QFETCH(QRect, shown);
        QFETCH(QString, warning);
        const QString path = ownFolder + QStringLiteral("/älg.png");
        writePicture(path, natural);

        ScriptedEditorPrompts prompts;
        PictureChooserDialog chooser(archiveDir, prompts, nullptr);
        chooser.show();
        QVERIFY(!chooser.editButton->isEnabled());
        QCOMPARE(chooser.previewCaption->text(), QStringLiteral("Ingen bild vald"));
        mark(chooser, path);

        QCOMPARE(chooser.previewedFile(), path);
        QVERIFY(chooser.previewImage->isVisible());
        QCOMPARE(chooser.previewImage->geometry(), shown.translated(1, 1)); // inside the bevel
        QCOMPARE(chooser.sizeWarning->isVisible(), !warning.isEmpty());
        if (!warning.isEmpty())
            QVERIFY2(chooser.sizeWarning->toolTip().startsWith(warning),
                     qPrintable(chooser.sizeWarning->toolTip()));
        QVERIFY(chooser.editButton->isEnabled());
        QCOMPARE(chooser.previewCaption->text(), QString());
    }

    // The pictures that come with the sample exercises are of a size the teacher need not mend.
    void samplePicturesNeedNoWarning()
    {
        const QDir samples(QStringLiteral(MIRV_DATA_DIR "/samples/Bilder"));
        const QStringList names = samples.entryList(QDir::Files);
        QCOMPARE(names.size(), 14);
        ScriptedEditorPrompts prompts;
        PictureChooserDialog chooser(archiveDir, prompts, nullptr);
        chooser.show();
        QVERIFY(chooser.browser->goToFolder(samples.absolutePath()));
        for (const QString &name : names) {
            chooser.preview(samples.filePath(name));
            QCOMPARE(chooser.previewedFile(), samples.filePath(name));
            QVERIFY2(chooser.sizeWarning->isHidden(), qPrintable(name));
        }
        QVERIFY(prompts.shown.isEmpty());
    }

    // Opening the chooser marks nothing, so nothing is previewed and "Anpassa bild ..." waits;
    // a double-click previews the picture and leaves it where it lies.
    void nothingPreviewedUntilAFileIsMarked()
    {
        ScriptedEditorPrompts prompts;
        PictureChooserDialog chooser(archiveDir, prompts, nullptr);
        QVERIFY(QDir().mkpath(chooser.userFolder()));
        const QString path = chooser.userFolder() + QStringLiteral("/älg.png");
        writePicture(path, QSize(100, 65));
        QVERIFY(chooser.browser->goToFolder(chooser.userFolder()));
        QListView *list = chooser.browser->fileList;

        for (int opening = 1; opening <= 2; ++opening) {
            bool checked = false;
            QTimer::singleShot(0, &chooser, [&] {
                const auto close = qScopeGuard([&] { chooser.reject(); });
                QVERIFY(QTest::qWaitForWindowActive(&chooser));
                QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 1);
                QTest::qWait(20); // the list settles on its rows
                QCOMPARE(chooser.previewedFile(), QString());
                QCOMPARE(chooser.previewCaption->text(), QStringLiteral("Ingen bild vald"));
                QVERIFY(chooser.sizeWarning->isHidden());
                QVERIFY(!chooser.editButton->isEnabled());
                checked = true;
            });
            QCOMPARE(chooser.choose(QString()), QString());
            QVERIFY2(checked, qPrintable(QString::number(opening)));
        }

        bool doubleClicked = false;
        QTimer::singleShot(0, &chooser, [&] {
            const auto close = qScopeGuard([&] { chooser.reject(); });
            QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 1);
            const QRect item = list->visualRect(list->model()->index(0, 0, list->rootIndex()));
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
            QCOMPARE(chooser.previewedFile(), path);
            QVERIFY(chooser.sizeWarning->isVisible());
            QVERIFY(chooser.editButton->isEnabled());
            QVERIFY(chooser.isVisible());
            doubleClicked = true;
        });
        QCOMPARE(chooser.choose(QString()), QString());
        QVERIFY(doubleClicked);
        QVERIFY(prompts.shown.isEmpty());
        QVERIFY(!QFileInfo::exists(archiveDir + "Bilder/älg.png"));
    }

    // A file that is listed but cannot be shown says why in the panel, without a box in the way
    // of the list, and the next file is shown again.
    void aPictureThatCannotBeShownIsTold()
    {
        writeAll(ownFolder + "/trasig.jpg", QByteArray("\xff\xd8\xff\xe0 inte en bild"));
        writePicture(ownFolder + "/sol.png", QSize(200, 130));
        ScriptedEditorPrompts prompts;
        PictureChooserDialog chooser(archiveDir, prompts, nullptr);
        chooser.show();
        QVERIFY(chooser.browser->goToFolder(ownFolder));

        mark(chooser, ownFolder + "/trasig.jpg");
        QVERIFY(chooser.previewImage->isHidden());
        QVERIFY(!chooser.previewCaption->text().isEmpty());
        QVERIFY(chooser.previewCaption->text() != QStringLiteral("Ingen bild vald"));
        QVERIFY(!chooser.editButton->isEnabled());
        QVERIFY(prompts.shown.isEmpty());

        mark(chooser, ownFolder + "/sol.png");
        QVERIFY(chooser.previewImage->isVisible());
        QVERIFY(chooser.sizeWarning->isHidden());
    }

    void okPutsANewPictureInTheArchive()
    {
        writePicture(ownFolder + "/räv.png", QSize(200, 130));
        writePicture(archiveDir + "Bilder/katt.jpg", QSize(200, 130));
        ScriptedEditorPrompts prompts;
        PictureChooserDialog chooser(archiveDir, prompts, nullptr);
        chooser.show();

        // A picture the archive has already: nothing asked or copied.
        QTest::mouseClick(chooser.archiveFolderButton, Qt::LeftButton);
        mark(chooser, archiveDir + "Bilder/katt.jpg");
        QTest::mouseClick(chooser.okButton, Qt::LeftButton);
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.chosenFile(), archiveDir + "Bilder/katt.jpg");
        QVERIFY(prompts.shown.isEmpty());

        // A new one is copied, and the word gets the archive's copy.
        chooser.show();
        QTest::mouseClick(chooser.ownFolderButton, Qt::LeftButton); // none of one's own yet
        QCOMPARE(chooser.browser->currentFolder(), archiveDir + "Bilder");
        QVERIFY(chooser.browser->goToFolder(ownFolder));
        mark(chooser, ownFolder + "/räv.png");
        QTest::mouseClick(chooser.okButton, Qt::LeftButton);
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(prompts.shown, QStringList{"inform: Filen kopierad till bildarkivet!"});
        QCOMPARE(chooser.chosenFile(), archiveDir + "Bilder/räv.png");
        QCOMPARE(QImage(chooser.chosenFile()).size(), QSize(200, 130));
    }

    // "Anpassa bild ..." cuts a square picture to the frame's shape in the picture editor; the
    // saved picture is then the one previewed, marked in the archive's list and chosen by "Ok".
    void aPictureCutInTheEditorIsChosen()
    {
        writePicture(ownFolder + "/björn.png", QSize(400, 400));
        ScriptedEditorPrompts prompts;
        PictureChooserDialog chooser(archiveDir, prompts, nullptr);
        chooser.show();
        QVERIFY(chooser.browser->goToFolder(ownFolder));
        mark(chooser, ownFolder + "/björn.png");
        QVERIFY(chooser.sizeWarning->isVisible());

        const QString saved = archiveDir + "Bilder/björn liten.png";
        QString proposed;
        chooser.pictureEditor->chooseSaveFile = [&](const QString &folder, const QString &name,
                                                    int *type) {
            proposed = folder + u'/' + name;
            *type = 3; // PNG
            return saved;
        };
        QTimer::singleShot(0, chooser.pictureEditor, [&] {
            QTRY_VERIFY(chooser.pictureEditor->isVisible());
            // Opened whole at 32 %; at 50 % the frame shows 200 x 130 of its 200 x 200.
            QCOMPARE(chooser.pictureEditor->zoomPercent(), 32);
            QTest::mouseClick(chooser.pictureEditor->zoomInButton, Qt::LeftButton);
            QTest::mouseClick(chooser.pictureEditor->zoomInButton, Qt::LeftButton);
            QCOMPARE(chooser.pictureEditor->zoomPercent(), 50);
            QTest::mouseClick(chooser.pictureEditor->saveButton, Qt::LeftButton);
        });
        QTest::mouseClick(chooser.editButton, Qt::LeftButton);

        QCOMPARE(proposed, archiveDir + "Bilder/björn.png");
        QCOMPARE(QImage(saved).size(), QSize(200, 130));
        QCOMPARE(chooser.previewedFile(), saved);
        QVERIFY(chooser.sizeWarning->isHidden());
        QTRY_COMPARE(chooser.browser->selectedFile(), saved);
        QTest::mouseClick(chooser.okButton, Qt::LeftButton);
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.chosenFile(), saved);
        QVERIFY(prompts.shown.isEmpty()); // already in the archive: nothing copied or asked
    }
};

QTEST_MAIN(PictureChooserTest)
#include "tst_picturechooser.moc"
