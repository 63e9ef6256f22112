#include "SpinEdit.h"

#include "NumericEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // A number is typed or stepped, never pasted or dropped: the clipboard
    // would bring in what the key filter keeps out.
    new ClipboardKeeper(*this, *lineEdit());
}

void TSpinEdit::setRange(int minValue, int maxValue) {
    min_ = minValue;
    max_ = maxValue;
}

void TSpinEdit::setText(const QString& text) {
    lineEdit()->setText(text);
}

void TSpinEdit::stepBy(int steps) {
    // A text that is not a number steps from the minimum.
    bool ok = false;
    const int current = text().trimmed().toInt(&ok);
    const long long next = static_cast<long long>(ok ? current : min_) + steps;
    const long long clamped = std::clamp<long long>(next, min_, max_);
    lineEdit()->setText(QString::number(clamped));
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    if (isReadOnly())
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
    // Digits and a sign can be typed; editing and navigation keys pass on.
    const QString t = event->text();
    if (t.size() == 1 && t[0].isPrint() && !t[0].isDigit() && t[0] != QLatin1Char('-') &&
        t[0] != QLatin1Char('+') && !(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}
