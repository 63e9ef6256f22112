// A main window created in-process on fixture data: each test gets its own
// data directory (the start-up directory, with copies of the built sample
// data files) and its own working directory, stored as the settings.
#pragma once

#include "Zav_00.h"
#include "Zav_01.h"
#include "Zav_02.h"
#include "test_support.h"

#include "Zav1.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace apptest {

inline void storeSettings(bool dutch, const QString& path) {
    Open_Registry("Zav");
    Write_Registry_Bool("Set", "Lang", dutch);
    Write_Registry_String("Set", "Path", path.toStdString());
    Close_Registry();
}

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

inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
        storeSettings(false, workDir);
        SetPromptRunner(nullptr);
        TempFile.clear(); // as at the program's start
        Settings = TSettings{};
        useDataDir();
    }

    void TearDown() override {
        form.reset();
        DestroyForm2();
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

    QString dataDir;
    QString workDir;
    std::unique_ptr<TForm1> form;

private:
    QString startDir_;
};

} // namespace apptest
