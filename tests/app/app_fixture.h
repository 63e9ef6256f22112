// A main window created in-process on fixture data: each test gets its own
// data directory (the start-up directory, with copies of the built sample
// data files) and its own working directory, stored as the settings. Also
// the stand-ins the window tests put in place of the two computation
// libraries and of the file dialogs.
#pragma once

#include "Zav_00.h"
#include "Zav_01.h"
#include "Zav_02.h"
#include "test_support.h"

#include "ComputationLibraries.h"
#include "FileDialog.h"
#include "QtTranslations.h"
#include "Zav1.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace apptest {

inline QString storedPath() {
    Open_Registry("Zav");
    const std::string p = Read_Registry_String("Set", "Path", "<none>");
    Close_Registry();
    return QString::fromStdString(p);
}

inline bool storedLanguage() {
    Open_Registry("Zav");
    const bool dutch = Read_Registry_Bool("Set", "Lang", false);
    Close_Registry();
    return dutch;
}

// Stands in for Zav__Comp and Zav__Est: records every call, writes the
// lines given through WriteTempLine as the libraries do, and hands back
// `results`. A call of Comp counts as running (depth) from its start until
// it has handed back the results, so a test can see computations that
// start while another one runs (duringComp).
class FakeLibraries : public TComputationLibraries {
public:
    void Comp(const TEventParameters* Params, TPredictionResults* Results,
              const TProblemsWord* Problems, bool WriteMotivation) override {
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        calls.push_back("Comp");
        params.push_back(*Params);
        motivation.push_back(WriteMotivation);
        compParams = *Params;
        resultsPassed = *Results;
        problems = Problems->Word.str();
        motivationRequested = WriteMotivation;
        for (const QString& line : compLines)
            WriteTempLine(line);
        if (duringComp)
            duringComp();
        *Results = results;
        --depth;
    }
    void Est(const TEventParameters* Params) override {
        calls.push_back("Est");
        estParams = *Params;
        for (const QString& line : estLines)
            WriteTempLine(line);
        if (duringEst)
            duringEst();
    }

    // What the calls were given: every Comp's record and motivation flag in
    // order, and the last call of each.
    std::vector<std::string> calls;
    std::vector<TEventParameters> params;
    std::vector<bool> motivation;
    TEventParameters compParams{};
    TEventParameters estParams{};
    TPredictionResults resultsPassed{};
    std::string problems;
    bool motivationRequested = false;
    int depth = 0;
    int maxDepth = 0;

    // What the calls do.
    TPredictionResults results{};
    QStringList compLines;
    QStringList estLines;
    std::function<void()> duringComp;
    std::function<void()> duringEst;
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
// The file-dialog seam: answers with the next queued name.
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
// Puts the queued answers in place of the file dialogs, none queued yet.
inline void useQueuedFileDialogs() {
    SetFileDialogRunner(&answerFileDialog);
    dialogAnswers().clear();
    dialogRuns() = 0;
}

class AppTest : public testing::Test {
protected:
    void SetUp() override {
        startDir_ = QDir::currentPath();
        const QString name =
            QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name());
        dataDir = zavtest::makeScratchDir(name + QStringLiteral("/data"));
        workDir = zavtest::makeScratchDir(name + QStringLiteral("/work"));
        const QString runtime = qEnvironmentVariable("ZAV_RUNTIME_DIR");
        // The computation library looks for the weights in the directory
        // that was current when it was loaded: the test program's start
        // directory. Every window runs the quick computation at start-up.
        for (const char* file : {"Zav.wgh", "Zav.knw", "Zav.knd"}) {
            const QString libraryCopy = QDir(startDir_).filePath(QString::fromLatin1(file));
            if (!QFile::exists(libraryCopy)) {
                ASSERT_TRUE(
                    QFile::copy(QDir(runtime).filePath(QString::fromLatin1(file)), libraryCopy));
            }
        }
        for (const char* file : {"Zav.eve", "Zav.wgh", "Zav.knw", "Zav.knd"}) {
            const QString from = QDir(runtime).filePath(QString::fromLatin1(file));
            ASSERT_TRUE(QFile::copy(from, QDir(dataDir).filePath(QString::fromLatin1(file))))
                << "sample data file missing: " << from.toStdString();
        }
        zavtest::storeSettings(false, workDir);
        SetPromptRunner(nullptr);
        TempFile.clear(); // as at the program's start
        Settings = TSettings{};
        useDataDir();
    }

    void TearDown() override {
        form.reset();
        DestroyForm2();
        UseQtTranslations(false); // a window in Dutch left Qt's texts in Dutch
        SetPromptRunner(nullptr);
        QDir::setCurrent(startDir_);
        InitDataFilePaths();
    }

    // Makes the data directory the start-up directory of the program.
    void useDataDir() {
        QDir::setCurrent(dataDir);
        InitDataFilePaths();
    }

    void removeDataFile(const char* file) {
        ASSERT_TRUE(QFile::remove(QDir(dataDir).filePath(QString::fromLatin1(file))));
    }

    void createForm() { form = std::make_unique<TForm1>(); }

    QString tempFileIn(const QString& dir) const {
        return QDir(dir).filePath(QString::fromLatin1(kTempFileName));
    }

    // A control of the window by its name.
    template <typename T> T& control(const char* name) const {
        auto* w = form->findChild<T*>(QString::fromLatin1(name));
        if (w == nullptr)
            throw std::logic_error(std::string("no control ") + name);
        return *w;
    }

    QString dataDir;
    QString workDir;
    std::unique_ptr<TForm1> form;

private:
    QString startDir_;
};

} // namespace apptest
