// One QApplication for the whole run; every test starts with the message
// sink installed and fails when a message was shown that it did not take.
#include "Zav_00.h"
#include "test_support.h"

#include <QApplication>
#include <QString>

#include <gtest/gtest.h>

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
    testing::UnitTest::GetInstance()->listeners().Append(new MessageSinkListener);
    return RUN_ALL_TESTS();
}
