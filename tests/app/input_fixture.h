// A main window for the tests of the input pages, the situation page and the
// parameter files: a fixed clock (6 March 2010), a stand-in for the
// computation library that records the quick computations, a file-dialog
// seam that answers with a queued name, and access to controls by name.
#pragma once

#include "app_fixture.h"

#include "Clock.h"
#include "SpinEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>

namespace apptest {

inline QDateTime sixthOfMarch2010() {
    return QDateTime(QDate(2010, 3, 6), QTime(9, 30, 0));
}

class InputTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        SetClock(&sixthOfMarch2010);
        SetComputationLibraries(&libraries);
        useQueuedFileDialogs();
        EventParams = TEventParameters{};
        Predictions = TPredictionResults{};
    }
    void TearDown() override {
        AppTest::TearDown();
        SetFileDialogRunner(nullptr);
        SetComputationLibraries(nullptr);
        SetClock(nullptr);
    }

    QLineEdit& edit(const char* name) const { return control<QLineEdit>(name); }
    TSpinEdit& spin(const char* name) const { return control<TSpinEdit>(name); }
    QComboBox& combo(const char* name) const { return control<QComboBox>(name); }
    QScrollBar& scale(const char* name) const { return control<QScrollBar>(name); }
    QLabel& label(const char* name) const { return control<QLabel>(name); }

    // Creates the window and shows it active on `page`, with the keyboard
    // focus in the edit `name`: a user about to type into it. Call it inside
    // ASSERT_NO_FATAL_FAILURE.
    void showWithFocusIn(int page, const char* name) {
        createForm();
        form->PageControl1->setCurrentIndex(page);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        edit(name).setFocus();
    }

    // A choice as the user makes it: the item is chosen and the list's
    // change handler runs.
    void pick(const char* name, int index) const {
        QComboBox& c = combo(name);
        c.setCurrentIndex(index);
        emit c.activated(index);
    }

    FakeLibraries libraries;
};

} // namespace apptest
