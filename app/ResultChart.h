// The result chart (one bar per incident kind with a value mark above it)
// and the result grid (the Low end of each side's range).
#pragma once

#include "zav_types.h"

#include <QString>

class QChart;
class QTableWidget;

// Sets up the chart once: one bar series with the sets "a ", "b ", "c " in
// their colours, a left axis fixed from 0 to 1 and a bottom axis without
// labels, neither with grid lines, no legend, no title, and our own value
// marks. The axes exist from here on, so the window's texts can title them.
void SetUpResultChart(QChart& chart);

// The three bars: the middle of the overall violence, pushing and accidents
// ranges, each with its mark "label value".
void SetResultChart(QChart& chart, const TPredictionResults& results);

// The bar value of a range, (low + high) / 2, summed and halved in extended
// precision.
double BarValue(double low, double high);

// A mark's value as "#,##0.##": at most two decimals, none when they are
// zero.
QString MarkValueText(double value);

// The six value cells: (column, row) gets FormatReal of double
// 8 * (row - 1) + 2 * column; column 0 and row 0 (the headings) are left.
void SetResultGrid(QTableWidget& grid, const TPredictionResults& results);
