// The settings store "Zav.ini" (section "Set", values "Lang" and "Path") as
// every deliverable reads it at start-up. Whatever the file holds, reading
// it does not fail and reads the same language twice; the values read are
// written back to a store well within the size limit, whatever QSettings
// makes of its keys; and values written to the store are read back from
// the file as they were. The input is the file.
#include "fuzz_support.h"

#include "Zav1.h"
#include "Zav_00.h"

#include <QString>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string& dir = zavfuzz::scratchDir();
    ::setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dir + "/cache").c_str(), 1);
    std::filesystem::create_directories(dir + "/config/Zav");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string file = Registry_FileName("Zav");
    FUZZ_CHECK(file == zavfuzz::scratchDir() + "/config/Zav/Zav.ini", file);
    zavfuzz::writeFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
    // Give every input a time stamp of its own, so no reader can take it
    // for the file of the run before.
    static long run = 0;
    const auto newStamp = [&file] {
        const timespec stamp[2] = {{1000000000 + run, 0}, {1000000000 + run, 0}};
        ++run;
        FUZZ_CHECK(::utimensat(AT_FDCWD, file.c_str(), stamp, 0) == 0, "cannot set the time stamp");
    };
    newStamp();

    Open_Registry("Zav");
    const bool lang = Read_Registry_Bool("Set", "Lang", false);
    const std::string path = Read_Registry_String("Set", "Path", DefaultWorkPath().toStdString());
    Close_Registry();

    try {
        ReadSettings();
    } catch (const CannotCreateWorkDir& e) {
        FUZZ_CHECK(false, e.what());
    }
    FUZZ_CHECK(Settings.DutchLanguage == lang, "the language read twice differs");
    // A path with a control character names no temporary report file.
    FUZZ_CHECK(UsableWorkPath(Settings.WorkPath) ? TempFile.endsWith(QStringLiteral("/Zav.$$$"))
                                                 : TempFile.isEmpty(),
               TempFile.toStdString());

    // Written back, the values read the same. A store that is not replaced
    // (one too large to be read, one that may hold QSettings' binary forms,
    // or one near the limit) keeps its old file; one of an eighth of the
    // limit leaves room for every value it holds.
    Open_Registry("Zav");
    Write_Registry_Bool("Set", "Lang", lang);
    Write_Registry_String("Set", "Path", path);
    const bool written = Close_Registry();
    const bool binary =
        Registry_MayHoldBinaryForms(std::string(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(written || binary || size > Registry_MaxFileBytes / 8,
               "a small store was not written");
    if (!written)
        return 0;
    newStamp(); // read from the file, as another process would
    Open_Registry("Zav");
    const bool langAgain = Read_Registry_Bool("Set", "Lang", !lang);
    const std::string pathAgain = Read_Registry_String("Set", "Path", path + "x");
    Close_Registry();
    FUZZ_CHECK(langAgain == lang, "the language was not kept");
    FUZZ_CHECK(pathAgain == path, "\"" + zavfuzz::printable(path) + "\" was read back as \"" +
                                      zavfuzz::printable(pathAgain) + "\"");

    return 0;
}
