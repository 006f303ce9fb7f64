// Build-time tool: draws the balloon of the guess-letter mode and writes its clips.
//
//   makeclips OUTPUT_DIR
//
// Each clip has 14 frames. Frame 1 is the full balloon with a child waving from the basket;
// frames 2 to 11 lose a little air each (one per missed letter) and sink a little; frames 12 to
// 14 close a lost word: the balloon goes "puff", the child floats down under a parachute sewn
// from the balloon's cloth, and lands safely on the grass. The three clips differ only in size.
#include "clipfile.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <cmath>
#include <cstdio>

namespace {

// Every frame is drawn in a 200 x 200 design square and scaled to the clip's size.
constexpr double design = 200.0;
constexpr int frameCount = 14;
constexpr int deflatedFrames = 11;

const QColor red(0xe5, 0x39, 0x35);
const QColor yellow(0xff, 0xca, 0x28);
const QColor outline(0x8e, 0x1b, 0x1b);
const QColor wicker(0xa1, 0x88, 0x7f);
const QColor wickerDark(0x5d, 0x40, 0x37);
const QColor skin(0xff, 0xcc, 0xa0);
const QColor hair(0x6d, 0x4c, 0x41);
const QColor shirt(0x42, 0xa5, 0xf5);

// The balloon's cloth: a teardrop standing on its mouth at (cx, mouthY).
QPainterPath envelope(double cx, double mouthY, double width, double height, double mouth)
{
    QPainterPath path;
    path.moveTo(cx - mouth, mouthY);
    path.cubicTo(cx - mouth - 0.1 * width, mouthY - 0.25 * height, cx - width / 2 - 2,
                 mouthY - 0.42 * height, cx - width / 2, mouthY - 0.62 * height);
    path.cubicTo(cx - width / 2, mouthY - 0.9 * height, cx - 0.28 * width, mouthY - height, cx,
                 mouthY - height);
    path.cubicTo(cx + 0.28 * width, mouthY - height, cx + width / 2, mouthY - 0.9 * height,
                 cx + width / 2, mouthY - 0.62 * height);
    path.cubicTo(cx + width / 2 + 2, mouthY - 0.42 * height, cx + mouth + 0.1 * width,
                 mouthY - 0.25 * height, cx + mouth, mouthY);
    path.closeSubpath();
    return path;
}

// The child's head and waving arm above the basket's rim at (cx, rimY).
void drawChild(QPainter &p, double cx, double rimY, bool waving, bool happy)
{
    p.setPen(QPen(wickerDark, 1.2));
    p.setBrush(shirt);
    p.drawRoundedRect(QRectF(cx - 7, rimY - 6, 14, 8), 3, 3);
    if (waving) {
        p.setPen(QPen(skin.darker(130), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx + 6, rimY - 3), QPointF(cx + 14, rimY - 14));
        p.setPen(Qt::NoPen);
        p.setBrush(skin);
        p.drawEllipse(QPointF(cx + 14.5, rimY - 15), 2.6, 2.6);
    }
    p.setPen(QPen(skin.darker(140), 1));
    p.setBrush(skin);
    const QPointF head(cx, rimY - 13);
    p.drawEllipse(head, 7.5, 7.5);
    p.setPen(Qt::NoPen);
    p.setBrush(hair);
    QPainterPath fringe;
    fringe.moveTo(head + QPointF(-7.5, -1));
    fringe.cubicTo(head + QPointF(-8, -10), head + QPointF(8, -10), head + QPointF(7.5, -1));
    fringe.cubicTo(head + QPointF(4, -5), head + QPointF(-4, -5), head + QPointF(-7.5, -1));
    p.drawPath(fringe);
    p.setBrush(QColor(0x21, 0x21, 0x21));
    p.drawEllipse(head + QPointF(-2.6, 0.5), 1.1, 1.3);
    p.drawEllipse(head + QPointF(2.6, 0.5), 1.1, 1.3);
    p.setBrush(QColor(0xff, 0x8a, 0x80, 160));
    p.drawEllipse(head + QPointF(-4.5, 3), 1.6, 1.0);
    p.drawEllipse(head + QPointF(4.5, 3), 1.6, 1.0);
    p.setPen(QPen(QColor(0x8d, 0x33, 0x2b), 1.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    if (happy)
        p.drawArc(QRectF(head.x() - 3, head.y() + 0.5, 6, 5), 200 * 16, 140 * 16);
    else
        p.drawLine(head + QPointF(-2, 4.2), head + QPointF(2, 4.2));
}

// The basket with its top rim at (cx, rimY).
void drawBasket(QPainter &p, double cx, double rimY)
{
    const QRectF basket(cx - 14, rimY, 28, 20);
    p.setPen(QPen(wickerDark, 1.6));
    p.setBrush(wicker);
    p.drawRoundedRect(basket, 3, 3);
    p.setPen(QPen(wickerDark, 0.8));
    for (double y = rimY + 6; y < rimY + 19; y += 5)
        p.drawLine(QPointF(cx - 13, y), QPointF(cx + 13, y));
    for (double x = cx - 7; x < cx + 13; x += 7)
        p.drawLine(QPointF(x, rimY + 1), QPointF(x, rimY + 19));
    p.setPen(QPen(wickerDark, 1.6));
    p.setBrush(wicker.lighter(115));
    p.drawRoundedRect(QRectF(cx - 15, rimY - 2, 30, 5), 2, 2);
}

// Frames 1 to 11: the balloon with `lost` steps of air gone (0..10).
void drawBalloon(QPainter &p, int lost)
{
    const double fill = 1.0 - 0.065 * lost;
    const double cx = 100;
    const double mouthY = 128 + 2.5 * lost;
    const double width = 124 * fill;
    const double height = 122 * (0.4 + 0.6 * fill);
    const double mouth = 11;

    // A limp balloon leans over a little more with every step.
    p.save();
    p.translate(cx, mouthY);
    p.rotate(lost * 1.6);
    p.translate(-cx, -mouthY);
    const QPainterPath cloth = envelope(cx, mouthY, width, height, mouth);
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawPath(cloth);
    p.save();
    p.setClipPath(cloth);
    p.setBrush(yellow);
    p.drawPath(envelope(cx, mouthY, width * 0.62, height, mouth * 0.62));
    p.setBrush(red);
    p.drawPath(envelope(cx, mouthY, width * 0.24, height, mouth * 0.24));
    // Wrinkles where the air has gone.
    if (lost > 1) {
        p.setPen(QPen(outline, 1.1, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const int wrinkles = qMin(lost, 8);
        for (int i = 0; i < wrinkles; ++i) {
            const double side = i % 2 ? 1 : -1;
            const double y = mouthY - height * (0.25 + 0.07 * (i / 2));
            const double x = cx + side * width * 0.36;
            QPainterPath wrinkle;
            wrinkle.moveTo(x, y);
            wrinkle.quadTo(x + side * 5, y - 4, x + side * 1, y - 9);
            p.drawPath(wrinkle);
        }
    }
    p.restore();
    // Shine, fading as the cloth goes slack.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, int(140 * fill)));
    p.drawEllipse(QPointF(cx - width * 0.22, mouthY - height * 0.78), width * 0.07 + 1,
                  height * 0.11);
    p.setPen(QPen(outline, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cloth);
    p.restore();

    // Ropes, child and basket hang straight below the mouth.
    const double rimY = mouthY + 22;
    p.setPen(QPen(wickerDark, 1.3));
    p.drawLine(QPointF(cx - mouth + 1, mouthY + 1), QPointF(cx - 13, rimY));
    p.drawLine(QPointF(cx + mouth - 1, mouthY + 1), QPointF(cx + 13, rimY));
    p.setBrush(outline);
    p.drawRoundedRect(QRectF(cx - mouth, mouthY - 1, 2 * mouth, 4), 2, 2);
    drawChild(p, cx, rimY, lost == 0, lost < 7);
    drawBasket(p, cx, rimY);
}

// Frame 12: the balloon goes "puff" and the parachute starts to open.
void drawPuff(QPainter &p)
{
    const QPointF centre(100, 92);
    QPolygonF star;
    for (int i = 0; i < 24; ++i) {
        const double angle = i * M_PI / 12;
        const double radius = i % 2 ? 30 : 52;
        star << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    p.setPen(QPen(QColor(0xff, 0x8f, 0x00), 2));
    p.setBrush(QColor(0xff, 0xf5, 0x9d));
    p.drawPolygon(star);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 20, 16);
    // Scraps of cloth flying off.
    const QPointF scraps[] = {{40, 40}, {162, 48}, {30, 118}, {170, 126}, {70, 20}, {140, 16}};
    for (int i = 0; i < 6; ++i) {
        p.setBrush(i % 2 ? yellow : red);
        p.save();
        p.translate(scraps[i]);
        p.rotate(i * 37);
        p.drawRoundedRect(QRectF(-5, -3, 10, 6), 2, 2);
        p.restore();
    }
    drawChild(p, 100, 160, false, false);
    drawBasket(p, 100, 160);
}

// A parachute of red and yellow panels over the basket's rim at (cx, rimY).
void drawParachute(QPainter &p, double cx, double top, double rimY)
{
    const double radius = 44;
    const QRectF canopy(cx - radius, top, 2 * radius, 2 * radius * 0.7);
    for (int i = 0; i < 4; ++i) {
        p.setPen(QPen(outline, 1.5));
        p.setBrush(i % 2 ? yellow : red);
        p.drawPie(canopy, (180 - 45 * i) * 16, -45 * 16);
    }
    p.setPen(QPen(wickerDark, 1));
    const double edge = top + radius * 0.7;
    for (double x : {cx - radius, cx - radius * 0.4, cx + radius * 0.4, cx + radius})
        p.drawLine(QPointF(x, edge), QPointF(x < cx ? cx - 13 : cx + 13, rimY));
}

void drawFloating(QPainter &p)
{
    drawParachute(p, 92, 40, 132);
    drawChild(p, 92, 132, true, true);
    drawBasket(p, 92, 132);
}

void drawLanded(QPainter &p)
{
    // Grass with a few flowers.
    QPainterPath hill;
    hill.moveTo(0, 200);
    hill.lineTo(0, 178);
    hill.quadTo(100, 160, 200, 176);
    hill.lineTo(200, 200);
    hill.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7c, 0xb3, 0x42));
    p.drawPath(hill);
    const QPointF flowers[] = {{24, 184}, {58, 178}, {150, 182}, {182, 188}};
    for (const QPointF &f : flowers) {
        p.setBrush(Qt::white);
        p.drawEllipse(f, 3, 3);
        p.setBrush(yellow);
        p.drawEllipse(f, 1.3, 1.3);
    }
    // The parachute lies crumpled beside the basket.
    QPainterPath cloth;
    cloth.moveTo(122, 176);
    cloth.quadTo(132, 146, 150, 150);
    cloth.quadTo(168, 150, 178, 176);
    cloth.quadTo(164, 170, 150, 176);
    cloth.quadTo(136, 170, 122, 176);
    p.setPen(QPen(outline, 1.5));
    p.setBrush(red);
    p.drawPath(cloth);
    p.setBrush(yellow);
    p.drawEllipse(QPointF(150, 160), 7, 5);
    drawChild(p, 86, 152, true, true);
    drawBasket(p, 86, 152);
}

QImage drawFrame(int frame, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / design, side / design);
    if (frame <= deflatedFrames)
        drawBalloon(p, frame - 1);
    else if (frame == 12)
        drawPuff(p);
    else if (frame == 13)
        drawFloating(p);
    else
        drawLanded(p);
    p.end();
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    // Runs during the build, where there may be no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: makeclips OUTPUT_DIR\n");
        return 2;
    }
    // Sizes chosen so that each clip fits the balloon panel heights it is picked for
    // (below 230, 230 to 349, 350 and more) below the panel's top margin of 3 pixels.
    const struct
    {
        const char *name;
        int side;
    } clips[] = {
        {"Balloon-small.ani", 191}, {"Balloon-medium.ani", 226}, {"Balloon-large.ani", 340}};
    const QDir out(args.at(1));
    for (const auto &clip : clips) {
        QList<QImage> frames;
        for (int frame = 1; frame <= frameCount; ++frame)
            frames.append(drawFrame(frame, clip.side));
        QString error;
        if (!writeClipFile(out.filePath(QString::fromLatin1(clip.name)), frames, &error)) {
            std::fprintf(stderr, "makeclips: %s: %s\n", clip.name, qPrintable(error));
            return 1;
        }
    }
    return 0;
}
