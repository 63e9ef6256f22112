// A spin input whose text is the truth: it shows whatever was typed or set
// ("06", "", "99" beyond the maximum) and only the arrows step the value
// within the control's own minimum and maximum. Digits and a sign can be
// typed; nothing comes in from the clipboard.
#pragma once

#include <QAbstractSpinBox>

class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    void setRange(int minValue, int maxValue);
    int minValue() const { return min_; }
    int maxValue() const { return max_; }

    // The text as shown; text() of the base class reads the same.
    void setText(const QString& text);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int min_ = 0;
    int max_ = 100;
};
