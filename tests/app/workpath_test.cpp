// The working-directory check at start-up and its prompt.
#include "app_fixture.h"
#include "qstring_print.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

#include <unistd.h>

using apptest::AppTest;

namespace {

// What the prompt showed each time, and what the user types into it.
struct PromptScript {
    std::vector<QString> answers;
    std::vector<QString> shownEntries;
    std::vector<QString> shownTitles;
    std::vector<QString> tempFiles; // TempFile after each answer
};
PromptScript g_script;

// Plays the user: looks at the prompt, replaces the entry and presses the
// button.
int answerPrompt(TForm2& prompt) {
    prompt.show();
    g_script.shownEntries.push_back(prompt.Edit1->text());
    g_script.shownTitles.push_back(prompt.windowTitle());
    if (g_script.shownEntries.size() > g_script.answers.size()) {
        ADD_FAILURE() << "the prompt came back more often than expected";
        std::abort();
    }
    prompt.Edit1->selectAll();
    QTest::keyClicks(prompt.Edit1, g_script.answers[g_script.shownEntries.size() - 1]);
    QTest::mouseClick(prompt.BitBtn1, Qt::LeftButton);
    g_script.tempFiles.push_back(TempFile);
    EXPECT_FALSE(prompt.isVisible());
    return prompt.result();
}

class WorkPathTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        g_script = {};
        SetPromptRunner(&answerPrompt);
    }
};

} // namespace

TEST_F(WorkPathTest, WritableDirectoryNeedsNoPrompt) {
    createForm();
    EXPECT_TRUE(g_script.shownEntries.empty());
    // The check line comes first; the quick computations of start-up append
    // their sections behind it.
    EXPECT_TRUE(zavtest::readAll(tempFileIn(workDir)).startsWith("check on path\r\n"));
}

TEST_F(WorkPathTest, PromptAsksUntilTheFileCanBeCreated) {
    const QString missing = QDir(workDir).filePath(QStringLiteral("no/such/dir"));
    const QString alsoMissing = QDir(workDir).filePath(QStringLiteral("nor/this"));
    zavtest::storeSettings(false, missing);
    g_script.answers = {alsoMissing, workDir};

    createForm();

    // Each showing starts from the directory stored last.
    EXPECT_EQ(g_script.shownEntries, (std::vector<QString>{missing, alsoMissing}));
    EXPECT_EQ(g_script.shownTitles.front(), QStringLiteral("ZAV - path working file"));
    EXPECT_EQ(Settings.WorkPath, workDir);
    EXPECT_EQ(apptest::storedPath(), workDir);
    EXPECT_EQ(TempFile, tempFileIn(workDir));
    EXPECT_TRUE(zavtest::readAll(TempFile).startsWith("check on path\r\n"));
    EXPECT_TRUE(form->Panel1->isVisibleTo(form.get()));
}

TEST_F(WorkPathTest, PromptSpeaksTheStoredLanguage) {
    zavtest::storeSettings(true, QDir(workDir).filePath(QStringLiteral("missing")));
    g_script.answers = {workDir};
    createForm();
    ASSERT_EQ(g_script.shownTitles.size(), 1u);
    EXPECT_EQ(g_script.shownTitles[0], QStringLiteral("ZAV - pad werkbestand"));
}

TEST_F(WorkPathTest, DirectoryOfAFileIsRefused) {
    // A path below a plain file can never hold the temporary file.
    const QString file = QDir(workDir).filePath(QStringLiteral("plain"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    zavtest::storeSettings(false, file);
    g_script.answers = {workDir};
    createForm();
    EXPECT_EQ(g_script.shownEntries, (std::vector<QString>{file}));
    EXPECT_EQ(apptest::storedPath(), workDir);
}

TEST_F(WorkPathTest, LinkInPlaceOfTheTemporaryFileIsNotFollowed) {
    // A link planted under the temporary file's name is refused: the prompt
    // asks for another directory and the link's target stays untouched.
    const QString target = QDir(dataDir).filePath(QStringLiteral("target.txt"));
    zavtest::writeFile(target, "untouched");
    ASSERT_TRUE(QFile::link(target, tempFileIn(workDir)));
    const QString other = zavtest::makeScratchDir(QStringLiteral("LinkOther"));
    g_script.answers = {other};

    createForm();
    EXPECT_EQ(g_script.shownEntries.size(), 1u);
    EXPECT_EQ(zavtest::readAll(target), QByteArray("untouched"));
    EXPECT_EQ(TempFile, tempFileIn(other));
}

// A stored path with a NUL names the user's file before the NUL: start-up
// neither truncates nor writes it, and leaving does not delete it. The path
// is unusable like a missing directory, so the prompt asks for another.
TEST_F(WorkPathTest, AStoredPathWithANulTouchesNoFileOfTheUser) {
    const QString notes = zavtest::makeScratchDir(QStringLiteral("home")) + "/notes.txt";
    zavtest::writeFile(notes, "my notes");
    zavtest::writeFile(QString::fromStdString(Registry_FileName("Zav")),
                       "[Set]\nLang=false\nPath=" + QFile::encodeName(notes) + "\\0\n");
    g_script.answers = {workDir};
    apptest::FakeLibraries libraries;
    SetComputationLibraries(&libraries);
    createForm();
    EXPECT_EQ(g_script.shownEntries.size(), 1u);
    EXPECT_EQ(TempFile, tempFileIn(workDir));
    form.reset();
    SetComputationLibraries(nullptr);
    EXPECT_EQ(zavtest::readAll(notes), "my notes");
}

// Something else under the temporary file's name: the check never waits
// for a FIFO, writes into nothing but a file of its own and follows no
// link; the prompt asks for another directory.
TEST_F(WorkPathTest, SomethingElseInPlaceOfTheTemporaryFile) {
    for (const zavtest::Fault fault : zavtest::kFaults) {
        const QString dir = zavtest::makeScratchDir(QString::fromLatin1(zavtest::faultName(fault)));
        const zavtest::FaultState state =
            zavtest::plantFault(fault, tempFileIn(dir), dir, zavtest::FaultFor::Writing);
        zavtest::storeSettings(false, dir);
        g_script = {};
        g_script.answers = {workDir};
        {
            zavtest::HangGuard guard(zavtest::faultName(fault));
            createForm();
        }
        EXPECT_EQ(g_script.shownEntries, (std::vector<QString>{dir})) << zavtest::faultName(fault);
        form.reset();
        EXPECT_TRUE(zavtest::faultUntouched(fault, state));
    }
}

TEST_F(WorkPathTest, UnreadableSettingsDirectoryGoesOnToTheCheck) {
    // The stored directory is missing and the default one cannot be created
    // (its parent is a plain file): the failure is shown, and the check
    // then asks for a directory.
    const QString blocker = QDir(workDir).filePath(QStringLiteral("cache-file"));
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(blocker));
    zavtest::storeSettings(false, QDir(workDir).filePath(QStringLiteral("missing")));
    g_script.answers = {workDir};

    createForm();
    qputenv("XDG_CACHE_HOME", oldCache);

    auto messages = zavtest::takeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Cannot create ")));
    EXPECT_EQ(g_script.shownEntries.size(), 1u);
    EXPECT_TRUE(form->Panel1->isVisibleTo(form.get()));
}

// An empty working directory, stored or entered, is unusable like a missing
// one: the prompt asks (again), and no temporary file is made in the root
// of the file system.
TEST_F(WorkPathTest, AnEmptyDirectoryIsAskedForAgain) {
    const QByteArray rootFile = "/Zav.$$$";
    const bool rootFileBefore = ::access(rootFile.constData(), F_OK) == 0;
    zavtest::storeSettings(false, QString());
    g_script.answers = {QString(), workDir};

    createForm();

    EXPECT_EQ(g_script.shownEntries, (std::vector<QString>{QString(), QString()}));
    EXPECT_EQ(g_script.tempFiles, (std::vector<QString>{QString(), tempFileIn(workDir)}));
    EXPECT_EQ(TempFile, tempFileIn(workDir));
    if (!rootFileBefore) {
        EXPECT_NE(::access(rootFile.constData(), F_OK), 0);
    }
}

// The button of the prompt: the entry is stored as typed, and the temporary
// file gets exactly one separator before its name.
struct EntryCase {
    const char* entry;
    const char* tempFile;
};

class PromptEntry : public AppTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(PromptEntry, BuildsTheTemporaryFileName) {
    TForm2& prompt = CreateForm2();
    prompt.Edit1->setText(QString::fromUtf8(GetParam().entry));
    prompt.BitBtn1Click();
    EXPECT_EQ(Settings.WorkPath, QString::fromUtf8(GetParam().entry));
    EXPECT_EQ(TempFile, QString::fromUtf8(GetParam().tempFile));
    EXPECT_EQ(apptest::storedPath(), QString::fromUtf8(GetParam().entry));
}

INSTANTIATE_TEST_SUITE_P(Entries, PromptEntry,
                         testing::Values(EntryCase{"", ""},
                                         EntryCase{"/var/zav/", "/var/zav/Zav.$$$"},
                                         EntryCase{"/var/zav", "/var/zav/Zav.$$$"},
                                         EntryCase{"relative dir", "relative dir/Zav.$$$"},
                                         // A control character: no file at all.
                                         EntryCase{"/var/zav\t", ""}));

TEST_F(AppTest, PromptShowsTheStoredDirectoryWhenActivated) {
    const QString stored = QDir(workDir).filePath(QStringLiteral("stored"));
    zavtest::storeSettings(false, stored);
    TForm2& prompt = CreateForm2();
    prompt.Edit1->setText(QStringLiteral("typed before"));
    prompt.show();
    EXPECT_EQ(prompt.Edit1->text(), stored);
    EXPECT_EQ(prompt.windowTitle(), QStringLiteral("ZAV - path working file"));
    EXPECT_EQ(prompt.size(), QSize(247, 157));
    EXPECT_EQ(prompt.Memo1->toPlainText(), QStringLiteral("Memo1"));
    prompt.hide();
}
