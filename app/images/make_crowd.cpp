// Draws the picture of the identification page, app/images/crowd.jpg: an
// evening crowd in front of a lit stage, 451 x 338 pixels. Our own drawing;
// run once by hand and the output committed:
//   g++ -std=c++20 -fPIC make_crowd.cpp $(pkg-config --cflags --libs Qt6Gui) -o make_crowd
//   QT_QPA_PLATFORM=offscreen ./make_crowd crowd.jpg
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdint>

namespace {

// A fixed sequence, so the picture is the same on every run.
std::uint32_t g_seed = 20070326u;
int next(int range) {
    g_seed = g_seed * 1664525u + 1013904223u;
    return static_cast<int>((g_seed >> 8) % static_cast<std::uint32_t>(range));
}

void drawPerson(QPainter& p, int x, int baseY, int size, const QColor& body) {
    const int head = size / 3;
    p.setBrush(body);
    p.drawRoundedRect(QRect(x - size / 2, baseY - size, size, size + 40), size / 3, size / 3);
    p.setBrush(body.darker(130));
    p.drawEllipse(QPoint(x, baseY - size - head / 2), head / 2 + 1, head / 2 + 2);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("crowd.jpg");
    QImage img(451, 338, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Evening sky.
    QLinearGradient sky(0, 0, 0, 200);
    sky.setColorAt(0, QColor(18, 24, 70));
    sky.setColorAt(0.6, QColor(90, 60, 120));
    sky.setColorAt(1, QColor(230, 130, 80));
    p.fillRect(img.rect(), sky);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        p.setBrush(QColor(255, 255, 230, 120 + next(120)));
        p.drawEllipse(QPoint(next(451), next(90)), 1, 1);
    }

    // Stage with roof and two light towers.
    p.setBrush(QColor(40, 40, 48));
    p.drawRect(60, 92, 300, 88);
    QPainterPath roof;
    roof.moveTo(50, 96);
    roof.lineTo(210, 40);
    roof.lineTo(370, 96);
    roof.closeSubpath();
    p.setBrush(QColor(25, 25, 30));
    p.drawPath(roof);
    for (int x : {40, 380}) {
        p.setBrush(QColor(70, 70, 80));
        p.drawRect(x - 4, 60, 8, 150);
    }
    // Spotlights sweeping over the stage.
    const QColor beams[] = {QColor(255, 240, 160, 90), QColor(140, 200, 255, 80),
                            QColor(255, 120, 200, 70)};
    for (int i = 0; i < 3; ++i) {
        QPainterPath beam;
        const int top = 100 + i * 110;
        beam.moveTo(top, 100);
        beam.lineTo(top - 70 + i * 30, 190);
        beam.lineTo(top + 10 + i * 30, 190);
        beam.closeSubpath();
        p.setBrush(beams[i]);
        p.drawPath(beam);
    }
    QRadialGradient glow(210, 150, 120);
    glow.setColorAt(0, QColor(255, 230, 150, 160));
    glow.setColorAt(1, QColor(255, 230, 150, 0));
    p.setBrush(glow);
    p.drawRect(60, 100, 300, 80);
    // Performers.
    for (int x : {170, 210, 250})
        drawPerson(p, x, 170, 18, QColor(20, 20, 20));

    // Crowd: rows of people, nearer rows larger and lower.
    for (int row = 0; row < 7; ++row) {
        const int size = 14 + row * 5;
        const int baseY = 200 + row * 22;
        const int step = size - 2;
        for (int x = -next(step); x < 451 + step; x += step) {
            const int shade = 30 + row * 12 + next(30);
            drawPerson(p, x + next(5), baseY + next(6), size,
                       QColor(shade, shade - 10 + next(20), shade + next(25)));
            if (next(17) == 0) { // a raised arm
                p.setPen(QPen(QColor(shade + 20, shade, shade), 3));
                p.drawLine(x, baseY - size, x + 6, baseY - size - 18);
                p.setPen(Qt::NoPen);
            }
        }
    }
    p.end();
    return img.save(out, "JPEG", 88) ? 0 : 1;
}
