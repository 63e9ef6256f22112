#include "test_support.h"

#include "Zav1.h"
#include "ansi.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QVariant>

#include <gtest/gtest.h>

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

QByteArray readAll(const QString& path, const QByteArray& ifUnreadable) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : ifUnreadable;
}

void writeFile(const QString& path, QByteArrayView bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes.data(), bytes.size()), bytes.size()) << path.toStdString();
}

void storeSettings(bool dutch, const QString& workPath) {
    Open_Registry("Zav");
    Write_Registry_Bool("Set", "Lang", dutch);
    Write_Registry_String("Set", "Path", workPath.toStdString());
    Close_Registry();
}

QStringList reportLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot read ") + path + QStringLiteral(">")};
    QStringList lines = zav::fromAnsi(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

std::pair<int, QByteArray> runProgram(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {-1, {}};
    return {p.exitCode(), p.readAllStandardOutput()};
}

QStringList exportedSymbols(const QString& library) {
    const auto [status, out] = runProgram(QStringLiteral("nm"), {"-D", "--defined-only", library});
    EXPECT_EQ(status, 0) << "nm on " << library.toStdString();
    QStringList names;
    for (const QString& line : QString::fromLatin1(out).split('\n', Qt::SkipEmptyParts))
        names << line.split(QRegularExpression(QStringLiteral("\\s+"))).last();
    return names;
}

QString regional(const QString& text) {
    const QLocale locale;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool betweenDigits =
            i > 0 && i + 1 < text.size() && text[i - 1].isDigit() && text[i + 1].isDigit();
        if (betweenDigits && c == QLatin1Char('.'))
            out += locale.decimalPoint();
        else if (betweenDigits && c == QLatin1Char(','))
            out += locale.groupSeparator();
        else
            out += c;
    }
    return out;
}

QStringList regional(const QStringList& lines) {
    QStringList out;
    for (const QString& line : lines)
        out << regional(line);
    return out;
}

} // namespace zavtest
