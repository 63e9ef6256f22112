// The situation page: the scales' change handler with the quick computation,
// and the situation diagram.
#include "ComputationLibraries.h"
#include "InputPage.h"
#include "LanguageTexts.h"
#include "Look.h"
#include "PageControl.h"
#include "Situation.h"
#include "TempFileShare.h"
#include "Zav_00.h"
#include "Zav_01.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kImageWidth = 240;
constexpr int kImageHeight = 196;

// A line from `from` to `to` without its end point, as the platform draws
// lines with a thin pen.
void lineTo(QPainter& p, QPoint from, QPoint to) {
    const int dx = (to.x() > from.x()) - (to.x() < from.x());
    const int dy = (to.y() > from.y()) - (to.y() < from.y());
    const QPoint last(to.x() - dx, to.y() - dy);
    if (from == to)
        return;
    p.drawLine(from, last);
}

} // namespace

SituationPoint SituationMarker(double categorisation, double fate) {
    const long double y = 175.0L - 120.0L * static_cast<long double>(categorisation);
    long double x = 120.0L * static_cast<long double>(fate);
    x = x + 21.0L;
    int xi = static_cast<int>(std::trunc(x));
    if (xi > 139)
        xi = 139;
    return {xi, static_cast<int>(std::trunc(y))};
}

int ViolencePercent(double low) {
    long double v = 100.0L * static_cast<long double>(low);
    v = v + 0.5L;
    const long double r = std::nearbyint(v);
    return static_cast<int>(std::clamp(r, 0.0L, 100.0L));
}

void DrawRotatedText(QPainter& canvas, int x, int y, int escapement, const QString& text) {
    // 8 points on a 96-dpi screen; smoothed, so that the letters keep their
    // spacing at this small size ("onontkoombaarheid" stays one word).
    QFont font = zavlook::Font(11);
    font.setStyleStrategy(QFont::PreferAntialias);
    canvas.setFont(font);
    canvas.setRenderHint(QPainter::TextAntialiasing, true);
    canvas.setPen(Qt::black);
    const QFontMetrics metrics(font);
    canvas.save();
    canvas.translate(x, y);
    canvas.rotate(-escapement / 10.0);
    const QRect cell(0, 0, metrics.horizontalAdvance(text), metrics.height());
    canvas.fillRect(cell, Qt::white);
    canvas.drawText(0, metrics.ascent(), text);
    canvas.restore();
}

void DrawSituationDiagram(QWidget* page, QLabel* image, double categorisation, double fate) {
    // The page's top in its page control, as the control lays its pages
    // out: the same at the window's creation, before the first layout, as
    // afterwards.
    int pageTop = 0;
    if (auto* control = qobject_cast<TPageControl*>(
            page->parentWidget() != nullptr ? page->parentWidget()->parentWidget() : nullptr))
        pageTop = control->pageRect().top();
    image->setGeometry(32, pageTop + 4, kImageWidth, kImageHeight);

    // Drawn in the format a pixmap with transparency keeps: every pixel is
    // opaque while the diagram is drawn, and each one made transparent
    // below is black, so both formats hold the same values and the pixmap
    // takes the picture without a conversion.
    QImage picture(kImageWidth, kImageHeight, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing, false);

        p.setPen(QPen(Qt::black, 2));
        p.drawLine(20, 56, 20, 176);
        p.drawLine(20, 56, 140, 56);
        p.drawLine(20, 176, 140, 176);
        p.drawLine(140, 56, 140, 176);

        const SituationPoint m = SituationMarker(categorisation, fate);
        p.setPen(QPen(QColor(255, 255, 0), 1));
        lineTo(p, QPoint(21, m.y), QPoint(139, m.y));
        lineTo(p, QPoint(m.x, 57), QPoint(m.x, 175));

        p.setPen(QPen(QColor(255, 0, 0), 2));
        p.setBrush(Qt::white);
        p.drawRect(QRect(m.x - 2, m.y - 2, 4, 4));
        p.setBrush(Qt::NoBrush);

        DrawRotatedText(p, 4, 136, 900, CategorisationText);
        DrawRotatedText(p, 40, 182, 0, FateText);
    }
    // The image is transparent: its white lets the page show through. The
    // grey edge of the smoothed black captions becomes black of partial
    // cover, so the captions stay smooth on the page's colour.
    for (int y = 0; y < kImageHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kImageWidth; ++x) {
            const QRgb pixel = line[x];
            const int grey = qRed(pixel);
            if (grey == qGreen(pixel) && grey == qBlue(pixel))
                line[x] = qRgba(0, 0, 0, 255 - grey);
        }
    }
    image->setPixmap(QPixmap::fromImage(picture));
}

void TForm1::ScrollBarTS16Change() {
    InputPage& p = page(16);
    const int categorisation = p.scrollBar(n("ScrollBarTS1601"))->value();
    const int fate = p.scrollBar(n("ScrollBarTS1604"))->value();
    p.label(n("LabTS1607"))->setText(QString::number(categorisation));
    p.label(n("LabTS1607"))->adjustSize();
    p.label(n("LabTS1608"))->setText(QString::number(fate));
    p.label(n("LabTS1608"))->adjustSize();
    EventParams.Categorisation = categorisation;
    EventParams.Fate = fate;
    DrawSituationDiagram(p.sheet(), static_cast<QLabel*>(p.widget(n("ImageTS16"))),
                         categorisation / 100.0, fate / 100.0);

    // A move that arrives while a computation runs is computed when that
    // one has ended, on the record with both positions as they are then.
    if (running_ != Computation::None) {
        quickComputationPending_ = true;
        return;
    }
    // A click left pending by an earlier quick computation that failed is
    // dropped.
    fullComputationPending_ = false;
    {
        const QScopedValueRollback<Computation> running(running_, Computation::Quick);
        do {
            quickComputationPending_ = false;
            QCoreApplication::processEvents();
            {
                // Its marker (and check lines) never land inside another
                // running copy's full computation. Start-up waits for no
                // other window. When another window's computation outlasts
                // the wait, this step is left out without a word (a message
                // at every step of a scale would be a nuisance): the bar
                // keeps its value until a later step or computation, and
                // the steps that arrived meanwhile are dropped with it.
                const TempFileSection section(TempFile, false,
                                              starting_ ? std::chrono::milliseconds(0)
                                                        : TempFileSectionWait());
                if (section.busy()) {
                    quickComputationPending_ = false;
                    break;
                }
                ComputationLibraries().Comp(&EventParams, &Predictions, &ProblemsWord, false);
            }
            QCoreApplication::processEvents();
            p.progressBar(n("ProgrBarTS16"))->setValue(ViolencePercent(Predictions.Values[0]));
            QCoreApplication::processEvents();
        } while (quickComputationPending_);
    }
    if (std::exchange(fullComputationPending_, false))
        BitBtn1Click();
}
