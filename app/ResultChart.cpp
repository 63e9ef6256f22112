/*
 * Builds and fills the result chart and the result grid. SetUpResultChart must run first: it makes
 * the one bar series with its three sets, the two axes and a ValueMarks object that the chart
 * owns. SetResultChart later finds that series by type and gives each set one value, BarValue of a
 * low/high pair. Each value removed or added, and each change of the plot area, makes ValueMarks
 * place its three boxes again above the bars. SetResultGrid fills a table from the same results,
 * apart from the chart.
 */
#include "ResultChart.h"

#include "LanguageTexts.h"
#include "Zav_00.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBrush>
#include <QChart>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLocale>
#include <QPen>
#include <QTableWidget>
#include <QValueAxis>

#include <array>

namespace {

constexpr std::array<const char*, 3> kLabels{"a ", "b ", "c "};
// The chart's default first series colour, then blue and olive.
const std::array<QColor, 3> kColours{QColor(255, 0, 0), QColor(0, 0, 255), QColor(128, 128, 0)};
constexpr double kBarWidth = 0.9; // of the one category

// The marks above the three bars: a framed box with the point's label and
// value, placed again whenever the plot area or a bar's value changes.
class ValueMarks : public QObject {
public:
    // The chart owns this object, and through it the boxes, so all of them go with the chart. Each
    // box is hidden until place finds a value for its set.
    ValueMarks(QChart& chart, QBarSeries& series)
        : QObject(&chart), chart_(chart), series_(series) {
        for (std::size_t i = 0; i < marks_.size(); ++i) {
            auto* box = new QGraphicsRectItem(&chart);
            box->setBrush(QColor(255, 255, 225));
            box->setPen(QPen(Qt::black));
            // A Z value of 10 lifts the boxes above the bars drawn in the plot area.
            box->setZValue(10);
            auto* text = new QGraphicsSimpleTextItem(box);
            box->hide();
            marks_[i] = {box, text};
        }
        // Only the sets present now are connected; a set appended to the series later moves no
        // mark.
        connect(&chart, &QChart::plotAreaChanged, this, [this] { place(); });
        for (QBarSet* set : series.barSets()) {
            connect(set, &QBarSet::valuesAdded, this, [this] { place(); });
            connect(set, &QBarSet::valuesRemoved, this, [this] { place(); });
        }
    }

    // Mark i always goes with bar set i. It is hidden when that set is missing or empty, as it is
    // between SetResultChart's removing and appending.
    void place() {
        const QList<QBarSet*> sets = series_.barSets();
        for (std::size_t i = 0; i < marks_.size(); ++i) {
            auto [box, text] = marks_[i];
            if (static_cast<qsizetype>(i) >= sets.size() ||
                sets[static_cast<qsizetype>(i)]->count() == 0) {
                box->hide();
                continue;
            }
            const QBarSet* set = sets[static_cast<qsizetype>(i)];
            const double value = set->at(0);
            text->setText(set->label() + QLatin1Char(' ') + MarkValueText(value));
            // The bars of the three sets stand side by side in category 0.
            const double x = -kBarWidth / 2 + (static_cast<double>(i) + 0.5) * kBarWidth / 3;
            // The bars span -0.45 to 0.45 around category 0, each 0.3 wide, so x is -0.3, 0 and
            // 0.3. The bar's top (x, value) is mapped to chart coordinates.
            const QPointF top = chart_.mapToPosition(QPointF(x, value), &series_);
            const QRectF r = text->boundingRect().adjusted(-3, -1, 3, 1);
            // The text sits 3 pixels in from the box's sides and 1 from its top and bottom.
            text->setPos(-r.left(), -r.top());
            box->setRect(0, 0, r.width(), r.height());
            // The box is centred over the bar, its bottom 4 pixels above the bar's top.
            box->setPos(top.x() - r.width() / 2, top.y() - r.height() - 4);
            box->show();
        }
    }

private:
    QChart& chart_;
    QBarSeries& series_;
    std::array<std::pair<QGraphicsRectItem*, QGraphicsSimpleTextItem*>, 3> marks_{};
};

// Returns the first bar series or nullptr, so SetResultChart on a chart that was never set up does
// nothing.
QBarSeries* barSeries(QChart& chart) {
    for (QAbstractSeries* s : chart.series())
        if (auto* bars = qobject_cast<QBarSeries*>(s))
            return bars;
    return nullptr;
}

} // namespace

void SetUpResultChart(QChart& chart) {
    chart.legend()->hide();
    chart.setTitle(QString());
    auto* series = new QBarSeries(&chart);
    series->setObjectName(QStringLiteral("Series"));
    series->setBarWidth(kBarWidth);
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        auto* set = new QBarSet(QString::fromLatin1(kLabels[i]), series);
        set->setObjectName(QStringLiteral("Series%1").arg(i + 1));
        set->setColor(kColours[i]);
        series->append(set);
    }
    chart.addSeries(series);

    auto* bottom = new QBarCategoryAxis(&chart);
    bottom->append(QStringLiteral(" ")); // one category; an empty name is not taken
    bottom->setLabelsVisible(false);
    bottom->setGridLineVisible(false);
    chart.addAxis(bottom, Qt::AlignBottom);
    series->attachAxis(bottom);

    auto* left = new QValueAxis(&chart);
    left->setRange(0.0, 1.0);
    left->setTickCount(6);
    left->setLabelFormat(QStringLiteral("%.2g"));
    // The axis writes its numbers with the regional decimal separator, as
    // the value marks and the grid do.
    chart.setLocale(QLocale());
    chart.setLocalizeNumbers(true);
    left->setGridLineVisible(false);
    chart.addAxis(left, Qt::AlignLeft);
    series->attachAxis(left);

    new ValueMarks(chart, *series);
}

// The sum is formed in long double, so where that type is wider than double it is rounded only
// once, at the end. For example, low 0.2 and high 0.4 give 0.3.
double BarValue(double low, double high) {
    const long double sum = static_cast<long double>(low) + static_cast<long double>(high);
    return static_cast<double>(sum / 2.0L);
}

QString MarkValueText(double value) {
    QString text = QLocale().toString(value, 'f', 2);
    const QString point = QLocale().decimalPoint();
    // For example, 0.50 becomes "0.5" and 1.00 becomes "1". The length of the separator is
    // chopped, because decimalPoint() returns a string.
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

void SetResultChart(QChart& chart, const TPredictionResults& results) {
    QBarSeries* series = barSeries(chart);
    if (series == nullptr)
        return;
    const QList<QBarSet*> sets = series->barSets();
    // Every old value goes first, then three values are appended; each step fires the signals that
    // move the marks.
    for (QBarSet* set : sets)
        set->remove(0, set->count());
    // Set i takes kind i + 1: its range's low end from index 0 and its high end from index 1.
    for (qsizetype i = 0; i < sets.size() && i < 3; ++i) {
        const int kind = static_cast<int>(i) + 1;
        sets[i]->append(BarValue(results.at(kind, 0), results.at(kind, 1)));
    }
}

// The index 2 * column reads 2 for column 1 and 4 for column 2. SetGridCell takes the column
// before the row.
void SetResultGrid(QTableWidget& grid, const TPredictionResults& results) {
    // Row r holds incident kind r; column 1 the low end of the
    // audience-and-media side, column 2 that of the other side.
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 2; ++column)
            SetGridCell(&grid, column, row, FormatReal(results.at(row, 2 * column)));
}
