// A main window for the tests of the input pages, the situation page and the
// parameter files: a fixed clock (6 March 2010), a stand-in for the
// computation library that records the quick computations, a file-dialog
// seam that answers with a queued name, and access to controls by name.
#pragma once

#include "app_fixture.h"

#include "Clock.h"
#include "ComputationLibraries.h"
#include "FileDialog.h"
#include "SpinEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>

#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

namespace apptest {

inline QDateTime sixthOfMarch2010() {
    return QDateTime(QDate(2010, 3, 6), QTime(9, 30, 0));
}

// Records every call of Zav__Comp and hands back `results`.
class RecordingLibraries : public TComputationLibraries {
public:
    void Comp(const TEventParameters* Params, TPredictionResults* Results,
              const TProblemsWord* /*ProblemsWord*/, bool WriteMotivation) override {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        params.push_back(*Params);
        motivation.push_back(WriteMotivation);
        if (duringComp)
            duringComp();
        *Results = results;
        --depth;
    }
    void Est(const TEventParameters* /*Params*/) override {}

    std::vector<TEventParameters> params;
    std::vector<bool> motivation;
    TPredictionResults results{};
    std::function<void()> duringComp;
    int depth = 0;
    int maxDepth = 0;
};

// The names the next file dialogs return; an empty name cancels.
inline std::deque<QString>& dialogAnswers() {
    static std::deque<QString> answers;
    return answers;
}
inline int& dialogRuns() {
    static int runs = 0;
    return runs;
}
inline bool answerFileDialog(TFileDialog& dialog, QWidget*) {
    ++dialogRuns();
    if (dialogAnswers().empty())
        throw std::logic_error("unexpected file dialog");
    const QString name = dialogAnswers().front();
    dialogAnswers().pop_front();
    if (name.isEmpty())
        return false;
    dialog.FileName = name;
    return true;
}

class InputTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        SetClock(&sixthOfMarch2010);
        SetComputationLibraries(&libraries);
        SetFileDialogRunner(&answerFileDialog);
        dialogAnswers().clear();
        dialogRuns() = 0;
        EventParams = TEventParameters{};
        Predictions = TPredictionResults{};
    }
    void TearDown() override {
        AppTest::TearDown();
        SetFileDialogRunner(nullptr);
        SetComputationLibraries(nullptr);
        SetClock(nullptr);
    }

    template <typename T> T& control(const char* name) const {
        auto* w = form->findChild<T*>(QString::fromLatin1(name));
        if (w == nullptr)
            throw std::logic_error(std::string("no control ") + name);
        return *w;
    }
    QLineEdit& edit(const char* name) const { return control<QLineEdit>(name); }
    TSpinEdit& spin(const char* name) const { return control<TSpinEdit>(name); }
    QComboBox& combo(const char* name) const { return control<QComboBox>(name); }
    QScrollBar& scale(const char* name) const { return control<QScrollBar>(name); }
    QLabel& label(const char* name) const { return control<QLabel>(name); }

    // A choice as the user makes it: the item is chosen and the list's
    // change handler runs.
    void pick(const char* name, int index) const {
        QComboBox& c = combo(name);
        c.setCurrentIndex(index);
        emit c.activated(index);
    }

    RecordingLibraries libraries;
};

} // namespace apptest
