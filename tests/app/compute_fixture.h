// Helpers for the tests of the full computation, the report and its output:
// a main window on fixture data with a fixed clock, a stand-in for the two
// libraries, and access to inputs and result pages by control name.
#pragma once

#include "app_fixture.h"
#include "qstring_print.h"

#include "Clock.h"
#include "Report.h"
#include "SpinEdit.h"

#include <QChart>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace apptest {

// The texts of the value marks shown above the chart's bars, sorted.
inline QStringList chartMarkTexts(QChart& chart) {
    QStringList marks;
    for (QGraphicsItem* item : chart.childItems())
        for (QGraphicsItem* child : item->childItems())
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(child);
                text != nullptr && item->isVisible())
                marks << text->text();
    marks.sort();
    return marks;
}

// 18 March 2010, 10:11:12.
inline QDateTime fixedMoment() {
    return QDateTime(QDate(2010, 3, 18), QTime(10, 11, 12));
}

class ComputeTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        SetClock(&fixedMoment);
    }
    void TearDown() override {
        SetComputationLibraries(nullptr);
        SetClock(nullptr);
        AppTest::TearDown();
    }

    QStringList lines(const char* memo) const { return MemoLines(control<QPlainTextEdit>(memo)); }
    void setText(const char* name, const QString& text) const {
        if (auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(name)))
            edit->setText(text);
        else
            control<TSpinEdit>(name).setText(text);
    }
    void setChoice(const char* name, int index) const {
        control<QComboBox>(name).setCurrentIndex(index);
    }

    // Sets every answer that the report shows to the values of the golden
    // reports, and the overall ranges they end with.
    void enterGoldenAnswers() const {
        setText("EditTS1101", QStringLiteral("Cup final"));
        setText("EditTS1202", QStringLiteral("5000"));
        setText("EditTS1203", QStringLiteral("7500"));
        setText("EditTS1204", QString());
        setText("EditTS1206", QStringLiteral("60"));
        setText("SpinEditTS1219", QStringLiteral("18"));
        setText("EditTS1221", QStringLiteral("20"));
        setText("EditTS1222", QStringLiteral("0"));
        setText("EditTS1223", QStringLiteral("3"));
        setText("SpinEditTS1506", QStringLiteral("5"));
        for (QComboBox* combo : form->findChildren<QComboBox*>())
            if (combo->objectName() != QLatin1String("ComboTS1102"))
                combo->setCurrentIndex(1);
        setChoice("ComboTS1205", -1);
        setChoice("ComboTS1417", 0);
        setChoice("ComboTS1516", 3);
        control<QScrollBar>("ScrollBarTS1601").setValue(30);
        control<QScrollBar>("ScrollBarTS1604").setValue(70);

        EventParams.EventDay = 18;
        EventParams.EventMonth = 3;
        EventParams.EventYear = 2010;
        Predictions = TPredictionResults{};
        Predictions.Values[0] = 0.2;
        Predictions.Values[1] = 0.4;
        Predictions.Values[8] = 0.1;
        Predictions.Values[9] = 0.3;
        Predictions.Values[16] = 0.05;
        Predictions.Values[17] = 0.15;
    }
};

} // namespace apptest
