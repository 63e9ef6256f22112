// One QApplication for the whole run; every test starts with the message
// sink installed and fails when a message was shown that it did not take.
#include "Zav_00.h"
#include "test_support.h"

#include <QApplication>
#include <QString>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zavtest {
std::uint16_t answerDialog(QDialog& dialog, const QString& msg, TMsgDlgType type);
void clearAnswers();
} // namespace zavtest

namespace {

[[noreturn]] void throwFatal() {
    throw zavtest::FatalExit{};
}

class MessageSinkListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        zavtest::takeMessages();
        zavtest::clearAnswers();
        SetMsgDlgAnswerer(&zavtest::answerDialog);
        SetFatalExitHook(&throwFatal);
    }
    void OnTestEnd(const testing::TestInfo&) override {
        const auto left = zavtest::takeMessages();
        for (const auto& m : left)
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
    }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // QApplication took the locale from the environment into the C library,
    // as it does in the program. The run must really be in the locale that
    // run_isolated.sh names, or its tests of the regional setting prove
    // nothing.
    if (const char* wanted = std::getenv("ZAV_TEST_LOCALE")) {
        const char* active = std::setlocale(LC_NUMERIC, nullptr);
        if (active == nullptr || std::strcmp(active, wanted) != 0) {
            std::fprintf(stderr,
                         "The C library runs in the locale %s, not in %s. The tests build "
                         "nl_NL.UTF-8 with localedef from the package \"locales\" (see "
                         "tests/CMakeLists.txt).\n",
                         active != nullptr ? active : "(none)", wanted);
            return 1;
        }
    }
    testing::UnitTest::GetInstance()->listeners().Append(new MessageSinkListener);
    return RUN_ALL_TESTS();
}
