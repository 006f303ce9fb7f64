/*
 * Lets the user zoom and pan a picture and writes the part in view to a new file. Zooming goes
 * through applyZoom(), which derives the scaled size, frame, scroll ranges and panning state from
 * natural and zoom. The scroll bars own the position: a pan request from the view sets the bars,
 * and their valueChanged signal moves the view. Because the dialog is reused, setPicture() must
 * run before each opening to replace the picture and forget the last saved file. Saving captures
 * the view, asks for a target and closes the dialog only when the file is written.
 */
#include "pictureeditordialog.h"

#include "filemask.h"
#include "helpwindow.h"
#include "pictureframing.h"
#include "pictureload.h"
#include "picturesave.h"
#include "picturesavename.h"
#include "pictureview.h"
#include "prompts.h"
#include "savefiledialog.h"

#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int margin = 8;
constexpr int bevel = 1;
constexpr int scrollBarExtent = 16;

// A magnifying glass with a plus or a minus in its lens.
QIcon magnifierIcon(bool plus)
{
    // Drawn at twice the 20 x 20 size the buttons give their icons, which leaves enough pixels for
    // a screen scaled to 200 %.
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    // The handle comes first so that the lens, drawn over it, covers its rounded inner end.
    painter.drawLine(QPointF(25, 25), QPointF(36, 36));
    painter.setPen(QPen(Qt::black, 3));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(16, 16), 12, 12);
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(10, 16), QPointF(22, 16));
    if (plus)
        painter.drawLine(QPointF(16, 10), QPointF(16, 22));
    return QIcon(pixmap);
}

QString desktopSaveDialog(QWidget *parent, const QString &folder, const QString &proposedName,
                          int *chosenType)
{
    // The filters follow the order of pictureSaveTypes(), so the index of the chosen filter also
    // picks the type whose extension is applied later.
    QStringList filters;
    for (const PictureSaveType &type : pictureSaveTypes())
        filters << fileDialogNameFilter(type.description, type.mask);
    // The extension of the chosen type replaces the typed one afterwards, so the question about
    // replacing a file is asked about the name that is really written.
    const SaveFileAnswer answer = askSaveFileName(parent,
                                                  {.title = QStringLiteral("Spara bild"),
                                                   .folder = folder,
                                                   .proposedName = proposedName,
                                                   .nameFilters = filters,
                                                   .defaultSuffix = {},
                                                   .confirmOverwrite = false});
    *chosenType = answer.filterIndex;
    return answer.path;
}

} // namespace

PictureEditorDialog::PictureEditorDialog(Prompts &prompts, QWidget *parent)
    : QDialog(parent)
    , prompts(prompts)
{
    setWindowTitle(QStringLiteral("Anpassa bild"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // Must come before the button column is laid out, which takes its width from width().
    setFixedSize(393, 173);

    viewportFrame = new QFrame(this);
    viewportFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    viewportFrame->setLineWidth(bevel);
    viewportFrame->move(margin, margin);
    const QSize viewSize = picturePanelSize;
    pictureView = new PictureView(viewportFrame);
    pictureView->setGeometry(QRect(QPoint(bevel, bevel), viewSize));
    horizontalBar = new QScrollBar(Qt::Horizontal, viewportFrame);
    // The bars lie just outside the view, along its bottom and right edges. applyZoom() resizes
    // the frame around them and shows only those needed; the view itself keeps its size.
    horizontalBar->setGeometry(bevel, bevel + viewSize.height(), viewSize.width(), scrollBarExtent);
    verticalBar = new QScrollBar(Qt::Vertical, viewportFrame);
    verticalBar->setGeometry(bevel + viewSize.width(), bevel, scrollBarExtent, viewSize.height());
    horizontalBar->setPageStep(viewSize.width());
    verticalBar->setPageStep(viewSize.height());
    for (QScrollBar *bar : {horizontalBar, verticalBar}) {
        bar->setSingleStep(10);
        bar->setFocusPolicy(Qt::NoFocus); // the arrow keys pan through the picture itself
        // Either bar reports only its own value, so both are read to form the whole position.
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            pictureView->setScrollPosition(QPoint(horizontalBar->value(), verticalBar->value()));
        });
    }
    connect(pictureView, &PictureView::panRequested, this, &PictureEditorDialog::panTo);

    // The columns are worked out from the left: the tools start at 8 + 218 + 10 = 236 and the
    // buttons at 236 + 64 + 8 = 308, which leaves them 393 - 8 - 308 = 77 wide. The two zoom
    // buttons with their gap, 30 + 4 + 30, match the 64 of the zoom panel below.
    const int toolsLeft = margin + 218 + 10;
    zoomInButton = new QToolButton(this);
    zoomOutButton = new QToolButton(this);
    zoomInButton->setToolTip(QStringLiteral("Zooma in"));
    zoomOutButton->setToolTip(QStringLiteral("Zooma ut"));
    zoomInButton->setIcon(magnifierIcon(true));
    zoomOutButton->setIcon(magnifierIcon(false));
    zoomInButton->setGeometry(toolsLeft, margin, 30, 30);
    zoomOutButton->setGeometry(toolsLeft + 34, margin, 30, 30);
    for (QToolButton *button : {zoomInButton, zoomOutButton})
        button->setIconSize(QSize(20, 20));
    connect(zoomInButton, &QToolButton::clicked, this, &PictureEditorDialog::zoomIn);
    connect(zoomOutButton, &QToolButton::clicked, this, &PictureEditorDialog::zoomOut);

    auto *zoomPanel = new QFrame(this);
    zoomPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    zoomPanel->setGeometry(toolsLeft, margin + 38, 64, 44);
    auto *zoomLayout = new QVBoxLayout(zoomPanel);
    zoomLayout->setContentsMargins(2, 2, 2, 2);
    zoomLayout->setSpacing(0);
    zoomLayout->addWidget(new QLabel(QStringLiteral("Zoom"), zoomPanel), 0, Qt::AlignHCenter);
    // The leading :: is needed because the label member hides the free function of the same name.
    zoomLabel = new QLabel(::zoomLabel(zoomStartPercent), zoomPanel);
    zoomLayout->addWidget(zoomLabel, 0, Qt::AlignHCenter);

    const int buttonsLeft = toolsLeft + 64 + 8;
    const int buttonWidth = width() - margin - buttonsLeft;
    saveButton = new QPushButton(QStringLiteral("Spara bild..."), this);
    cancelButton = new QPushButton(QStringLiteral("Avbryt"), this);
    helpButton = new QPushButton(QStringLiteral("Hjälp"), this);
    int top = margin;
    for (QPushButton *button : {saveButton, cancelButton, helpButton}) {
        button->setGeometry(buttonsLeft, top, buttonWidth, 28);
        top += 34;
    }
    saveButton->setDefault(true);
    connect(saveButton, &QPushButton::clicked, this, &PictureEditorDialog::saveVisiblePart);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { emit helpRequested(36); });
    pressHelpButtonOnF1(helpButton);

    setTabOrder(pictureView, zoomInButton);
    setTabOrder(zoomInButton, zoomOutButton);
    setTabOrder(zoomOutButton, saveButton);
    setTabOrder(saveButton, cancelButton);
    setTabOrder(cancelButton, helpButton);

    chooseSaveFile = [this](const QString &folder, const QString &proposedName, int *chosenType) {
        return desktopSaveDialog(this, folder, proposedName, chosenType);
    };
    // Comes last because it uses the label, frame, view and bars made above. With no picture
    // loaded yet, the size it scales is 0 x 0.
    applyZoom(zoomStartPercent);
}

bool PictureEditorDialog::setPicture(const QString &path, const QString &folder)
{
    saveFolder = folder;
    // Cleared at once, so that savedFile() cannot return a file from an earlier opening.
    saved.clear();
    const PictureLoad load = loadPictureSafely(path);
    natural = load.image;
    picturePath = load.ok() ? path : QString();
    pictureView->setPicture(natural);
    // Sends the view back to the top-left corner; otherwise the last picture's position would
    // carry over wherever the new ranges allow it. natural must already be replaced here, since
    // applyZoom() reads its size.
    horizontalBar->setValue(0);
    verticalBar->setValue(0);
    // A photo opens whole in the frame, not as its top-left corner at 100 %.
    applyZoom(fittedZoomPercent(natural.size()));
    saveButton->setEnabled(load.ok());
    zoomInButton->setEnabled(load.ok());
    zoomOutButton->setEnabled(load.ok());
    if (!load.ok()) {
        setWindowTitle(QStringLiteral("Anpassa bild"));
        prompts.error(load.failure);
        return false;
    }
    setWindowTitle(QStringLiteral("Anpassa bild - ") + QFileInfo(path).fileName());
    // Gives the arrow keys to the view from the start.
    pictureView->setFocus();
    return true;
}

void PictureEditorDialog::zoomIn()
{
    applyZoom(zoomedIn(zoom));
}

void PictureEditorDialog::zoomOut()
{
    applyZoom(zoomedOut(zoom));
}

void PictureEditorDialog::applyZoom(int percent)
{
    zoom = percent;
    zoomLabel->setText(::zoomLabel(zoom));
    const QSize scaled = scaledPictureSize(natural.size(), zoom);
    const ViewportLayout layout = viewportLayout(scaled);
    pictureView->setScaledSize(scaled);
    viewportFrame->resize(layout.frame);
    const QSize view = pictureView->size();
    // Narrowing a range makes the bar pull its value inside: 80 becomes 50 when the maximum drops
    // to 50. Values count scaled pixels and are not converted, so a value of 40 means column 40 of
    // the picture at 100 % but column 20 at 200 %.
    horizontalBar->setRange(0, scrollMaximum(layout.horizontalRange, view.width()));
    verticalBar->setRange(0, scrollMaximum(layout.verticalRange, view.height()));
    horizontalBar->setVisible(layout.wide);
    verticalBar->setVisible(layout.tall);
    pictureView->setPanningPossible(layout.panning);
    // The bars keep their positions within the new ranges; the view follows them.
    pictureView->setScrollPosition(QPoint(horizontalBar->value(), verticalBar->value()));
}

void PictureEditorDialog::panTo(QPoint position)
{
    // The bars limit the value to their range, so the view can ask for a position past an edge,
    // even a negative one. If nothing changes after that limit, no signal goes out and the view
    // stays put.
    horizontalBar->setValue(position.x());
    verticalBar->setValue(position.y());
}

void PictureEditorDialog::keyPressEvent(QKeyEvent *event)
{
    // Plus and minus arrive here while the view has the focus, because it passes on keys other
    // than the arrows. Without a picture they go to QDialog like the rest.
    if (!natural.isNull() && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus)) {
        if (event->key() == Qt::Key_Plus)
            zoomIn();
        else
            zoomOut();
        return;
    }
    QDialog::keyPressEvent(event);
}

QString PictureEditorDialog::chooseTarget(const QString &proposedName)
{
    QString proposal = proposedName;
    // Repeats until the user cancels, picks a free name or agrees to replace a file. The check
    // uses the name with the type's extension, as that is the file to be written. After a refusal,
    // that same name is proposed again for the user to change.
    for (;;) {
        int type = 0;
        const QString chosen = chooseSaveFile(saveFolder, proposal, &type);
        if (chosen.isEmpty())
            return {};
        const QString target = nameWithTypeExtension(chosen, type);
        if (!QFileInfo::exists(target)
            || prompts.confirm(QStringLiteral("Filen %1 finns redan.\nVill du skriva över den?")
                                   .arg(QFileInfo(target).fileName())))
            return target;
        proposal = QFileInfo(target).fileName();
    }
}

void PictureEditorDialog::saveVisiblePart()
{
    const QSize area = savedPictureSize(scaledPictureSize(natural.size(), zoom));
    // Caught before the save dialog opens, since there would be no pixels to write.
    if (area.isEmpty()) {
        prompts.error(QStringLiteral("Bilden är så liten vid den här zoomningen att ingenting "
                                     "syns. Zooma in och försök igen."));
        return;
    }
    // Taken now, so that what is saved is what the user saw when pressing the button.
    const QImage visible = pictureView->visibleArea(area);
    const QString target = chooseTarget(QFileInfo(picturePath).fileName());
    if (target.isEmpty())
        return;
    QString error;
    // A failed write leaves the dialog open with picture, zoom and position intact, so the user
    // can try another name. saved is set only after success and before accept(), so it is ready
    // when exec() returns.
    if (!savePicture(visible, target, &error)) {
        prompts.error(error);
        return;
    }
    saved = target;
    accept();
}
