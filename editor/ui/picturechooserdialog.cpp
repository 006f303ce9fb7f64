/*
 * Adds a preview column to the media chooser and keeps it in step with the file marked in the
 * browser. The browser's fileMarked signal reaches preview(), which records the path as the
 * choice, loads the picture, and either shows it with its size advice or gives the reason to
 * showNoPicture(). previewed holds a path only while a picture is on display, and editPicture()
 * relies on that before it opens the editor. A file saved there goes back through the browser and
 * preview().
 */
#include "picturechooserdialog.h"

#include "editorprompts.h"
#include "mediafilebrowser.h"
#include "pictureeditordialog.h"
#include "pictureframing.h"
#include "pictureload.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

PictureChooserDialog::PictureChooserDialog(const QString &archiveDir, EditorPrompts &prompts,
                                           QWidget *parent)
    : MediaChooserDialog(MediaKind::Picture, archiveDir, prompts, parent)
{
    previewPanel = new QFrame(this);
    previewPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    previewPanel->setLineWidth(1);
    // Two extra pixels each way hold the 1-pixel frame line on every side, so caption and picture
    // are both offset by (1, 1) inside it.
    previewPanel->setFixedSize(picturePanelSize + QSize(2, 2));
    previewPanel->setAutoFillBackground(true);
    // Set before the labels are created; they inherit the black text, which stays readable on
    // white under a dark desktop theme.
    QPalette white = previewPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    previewPanel->setPalette(white);
    previewCaption = new QLabel(previewPanel);
    previewCaption->setGeometry(QRect(QPoint(1, 1), picturePanelSize));
    previewCaption->setAlignment(Qt::AlignCenter);
    previewCaption->setWordWrap(true);
    previewImage = new QLabel(previewPanel);
    previewImage->hide();

    sizeWarning = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    sizeWarning->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize, iconSize));
    sizeText = new QLabel(sizeWarning);
    auto *warningRow = new QHBoxLayout(sizeWarning);
    // The text sits inside the label that draws the icon, so its left margin must clear the icon:
    // 16 pixels wide gives 22. Hiding sizeWarning hides both.
    warningRow->setContentsMargins(iconSize + 6, 0, 0, 0);
    warningRow->addWidget(sizeText);
    sizeWarning->hide();

    editButton = new QPushButton(QStringLiteral("Anpassa bild ..."), this);

    sideColumn->addWidget(new QLabel(QStringLiteral("Förhandsvisning av bild"), this));
    sideColumn->addWidget(previewPanel);
    sideColumn->addWidget(sizeWarning);
    sideColumn->addWidget(editButton);
    sideColumn->addStretch();

    pictureEditor = new PictureEditorDialog(prompts, this);
    connect(pictureEditor, &PictureEditorDialog::helpRequested, this,
            &MediaChooserDialog::helpRequested);
    connect(editButton, &QPushButton::clicked, this, &PictureChooserDialog::editPicture);
    connect(browser, &MediaFileBrowser::fileMarked, this, &PictureChooserDialog::preview);
    // A double-click marks and so previews the picture; only "Ok", or Enter as its key, takes
    // it into the archive.
    disconnect(browser, &MediaFileBrowser::fileActivated, this, &MediaChooserDialog::acceptChoice);
    showNoPicture(QString());
}

void PictureChooserDialog::showNoPicture(const QString &why)
{
    previewed.clear();
    previewImage->hide();
    previewImage->clear();
    previewCaption->setText(why.isEmpty() ? QStringLiteral("Ingen bild vald") : why);
    sizeWarning->hide();
    editButton->setEnabled(false);
}

void PictureChooserDialog::preview(const QString &path)
{
    // Recorded before the checks, so the choice follows the mark even when the file gives no
    // preview; an empty path clears it.
    chosen = path;
    if (path.isEmpty() || !QFileInfo(path).isFile() || path.contains(u'*')) {
        showNoPicture(QString());
        return;
    }
    const PictureLoad load = loadPictureSafely(path);
    if (!load.ok()) {
        // Told in the panel, not in a box: the teacher may be stepping through the list.
        showNoPicture(load.failure);
        return;
    }
    const PreviewPlacement placement = previewPlacement(load.image.size());
    // Drawn at the screen's own resolution, so that it stays sharp on a scaled screen.
    const qreal ratio = devicePixelRatioF();
    // At a ratio of 2, a 100 x 60 placement is scaled to 200 x 120 pixels; setting the ratio on
    // the image afterwards makes it cover 100 x 60 points again.
    QImage shown = load.image.scaled(placement.shown.size() * ratio, Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation);
    shown.setDevicePixelRatio(ratio);
    previewImage->setPixmap(QPixmap::fromImage(shown));
    previewImage->setGeometry(placement.shown.translated(1, 1));
    previewImage->show();
    previewCaption->clear();
    sizeText->setText(pictureSizeNote(placement.advice));
    sizeWarning->setToolTip(pictureSizeExplanation(placement.advice));
    sizeWarning->setVisible(placement.advice.any());
    editButton->setEnabled(true);
    // Set last, once the picture is on display, because this is what lets editPicture() go on.
    previewed = path;
}

void PictureChooserDialog::editPicture()
{
    if (previewed.isEmpty() || !pictureEditor->setPicture(previewed, archiveFolder()))
        return;
    if (pictureEditor->exec() != QDialog::Accepted)
        return;
    const QString saved = pictureEditor->savedFile();
    browser->goToFolder(archiveFolder());
    browser->selectFile(saved);
    // Called directly, since the browser may mark the file only later, when its list has read the
    // folder.
    preview(saved);
}
