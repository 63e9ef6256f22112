#include "test_support.h"

#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QVariant>

#include <deque>

namespace zavtest {
namespace {

std::vector<ShownMessage> g_messages;
std::deque<std::uint16_t> g_answers;

} // namespace

std::uint16_t answerDialog(QDialog& dialog, const QString& msg, TMsgDlgType type) {
    g_messages.push_back({msg, type});
    if (!g_answers.empty()) {
        const auto r = g_answers.front();
        g_answers.pop_front();
        return r;
    }
    // As if the user pressed Enter: the default button's result, else cancel.
    for (auto* b : dialog.findChildren<QPushButton*>())
        if (b->isDefault())
            return static_cast<std::uint16_t>(b->property("modalResult").toInt());
    return mrCancel;
}

std::vector<ShownMessage> takeMessages() {
    std::vector<ShownMessage> out;
    out.swap(g_messages);
    return out;
}

void queueAnswer(std::uint16_t modalResult) {
    g_answers.push_back(modalResult);
}

void clearAnswers() {
    g_answers.clear();
}

QString makeScratchDir(const QString& name) {
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("scratch/") + name);
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

} // namespace zavtest
