// Opening, reading and replacing files by name: something else in a file's
// place, names the system would misread, limits, reads that fail after a
// number of bytes, disks that fill up or refuse a sync, files and folders
// the user may not write or read, and a save killed on its way.
#include "file_access.h"
#include "posix_io.h"
#include "qstring_print.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

using zavtest::Fault;

QString scratch(const char* name) {
    return zavtest::makeScratchDir(QString::fromLatin1(name));
}

// What opening a name for reading gives when `fault` stands there.
int expectedReadError(Fault fault) {
    switch (fault) {
    case Fault::Directory:
        return EISDIR;
    case Fault::DanglingLink:
        return ENOENT;
    case Fault::PlantedLink:
        return 0; // read through: the target is a regular file
    default:
        return zav::kNotARegularFile;
    }
}

// Runs `body` once for each way a save can take: into an unnamed file
// first, and into a named file from the start as on a file system without
// unnamed files.
void forEachSaveWay(const std::function<void()>& body) {
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed file first" : "named file from the start");
        zav::SetUnnamedSaveFiles(unnamed);
        body();
    }
    zav::SetUnnamedSaveFiles(true);
}

// Everything in the folder, hidden names included.
QStringList entriesOf(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System |
                               QDir::Hidden);
}

} // namespace

TEST(FileAccess, ANameWithANulNamesNoFile) {
    const QString file = scratch("nul") + "/notes.txt";
    zavtest::writeFile(file, "my notes");
    const QString misread = file + QChar(0) + "/Zav.$$$";
    EXPECT_TRUE(zav::NativePath(misread).isEmpty());
    EXPECT_EQ(zav::OpenRegularFile(misread, O_WRONLY | O_TRUNC), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(zav::SaveWholeFile(misread, "x"), ENOENT);
    EXPECT_EQ(zavtest::readAll(file), "my notes");
    EXPECT_EQ(zav::NativePath(file), QFile::encodeName(file));
}

TEST(FileAccess, ReadersTakeRegularFilesOnly) {
    for (const Fault fault : zavtest::kFaults) {
        const QString dir = scratch(zavtest::faultName(fault));
        const QString file = dir + "/data";
        const zavtest::FaultState state = zavtest::plantFault(fault, file, dir);
        QByteArray bytes;
        zavtest::HangGuard guard(zavtest::faultName(fault));
        EXPECT_EQ(zav::ReadWholeFile(file, 1 << 20, bytes), expectedReadError(fault))
            << zavtest::faultName(fault);
        EXPECT_EQ(zav::ReadFileHead(file, 1 << 20, bytes), expectedReadError(fault))
            << zavtest::faultName(fault);
        if (fault == Fault::PlantedLink) {
            EXPECT_EQ(bytes, "planted target");
        }
        // Under O_NOFOLLOW no link is opened at all.
        if (fault == Fault::PlantedLink || fault == Fault::DanglingLink ||
            fault == Fault::DeviceLink) {
            EXPECT_EQ(zav::OpenRegularFile(file, O_RDONLY | O_NOFOLLOW), -1);
            EXPECT_EQ(errno, ELOOP);
        }
        EXPECT_TRUE(zavtest::faultUntouched(fault, state));
    }
}

// Opened for writing, something that is no regular file gives the errors
// the readers give; a FIFO without a reader too, which the system refuses
// with ENXIO.
TEST(FileAccess, WritersTakeRegularFilesOnly) {
    for (const Fault fault : zavtest::kFaults) {
        const QString dir = scratch(zavtest::faultName(fault));
        const QString file = dir + "/data";
        const zavtest::FaultState state =
            zavtest::plantFault(fault, file, dir, zavtest::FaultFor::Writing);
        zavtest::HangGuard guard(zavtest::faultName(fault));
        const int expected = fault == Fault::Directory      ? EISDIR
                             : fault == Fault::DanglingLink ? ENOENT
                             : fault == Fault::PlantedLink  ? 0
                                                            : zav::kNotARegularFile;
        for (const int flags : {O_WRONLY, O_WRONLY | O_APPEND, O_RDWR}) {
            errno = 0;
            const int fd = zav::OpenRegularFile(file, flags);
            EXPECT_EQ(fd < 0 ? errno : 0, expected) << zavtest::faultName(fault) << " " << flags;
            if (fd >= 0)
                ::close(fd);
        }
        EXPECT_TRUE(zavtest::faultUntouched(fault, state));
    }
}

TEST(FileAccess, ReadsStopAtTheirLimits) {
    const QString file = scratch("limits") + "/data";
    zavtest::writeFile(file, "0123456789");
    QByteArray bytes;
    EXPECT_EQ(zav::ReadFileHead(file, 4, bytes), 0);
    EXPECT_EQ(bytes, "0123");
    EXPECT_EQ(zav::ReadWholeFile(file, 10, bytes), 0);
    EXPECT_EQ(bytes, "0123456789");
    bytes = "untouched";
    EXPECT_EQ(zav::ReadWholeFile(file, 9, bytes), EFBIG);
    EXPECT_EQ(bytes, "untouched");
    {
        zavtest::FailingReads device(6);
        EXPECT_EQ(zav::ReadWholeFile(file, 10, bytes), EIO);
    }
    EXPECT_EQ(bytes, "untouched");
}

// The failing device stands in for the system's reads on every path the
// program reads by, the reads at an offset (pread) included, and changes
// nothing else about them: a read from the start leaves the file position
// where it was, with the device as without it.
TEST(FileAccess, AFailingDeviceMeetsEveryReadPath) {
    const QString file = scratch("device") + "/data";
    zavtest::writeFile(file, "0123456789");
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    char buffer[10];
    struct Case {
        const char* name;
        std::function<ssize_t()> read;
        ssize_t first; // what the first read gives from a device of 4 bytes
        bool atOffset; // reads at an offset, leaving the file position alone
    } cases[] = {
        {"ReadSome", [&] { return zav::ReadSome(fd, buffer, 10); }, 4, false},
        {"ReadFully", [&] { return zav::ReadFully(fd, buffer, 10); }, -1, false},
        {"ReadSomeAt", [&] { return zav::ReadSomeAt(fd, buffer, 10, 0); }, 4, true},
        {"ReadFullyFromStart", [&] { return zav::ReadFullyFromStart(fd, buffer, 10); }, -1, true},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(::lseek(fd, 2, SEEK_SET), 2);
        {
            zavtest::FailingReads device(4);
            EXPECT_EQ(c.read(), c.first) << c.name;
            EXPECT_EQ(c.read(), -1) << c.name;
            EXPECT_EQ(errno, EIO) << c.name;
        }
        if (c.atOffset) {
            EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 2) << c.name;
            EXPECT_EQ(c.read(), 10) << c.name;
            EXPECT_EQ(QByteArray(buffer, 10), "0123456789") << c.name;
        }
    }
    ::close(fd);
}

TEST(FileAccess, AFullDiskLeavesTheOldFileByteForByte) {
    forEachSaveWay([] {
        const QString file = scratch("full") + "/kept.txt";
        const QByteArray old(5000, 'o');
        zavtest::writeFile(file, old);
        {
            // The new bytes fit in the file's buffer and fail only when it
            // is flushed.
            zavtest::FileSizeLimit full(100);
            EXPECT_EQ(zav::SaveWholeFile(file, QByteArray(348, 'n')), EFBIG);
        }
        EXPECT_EQ(zavtest::readAll(file), old);
        EXPECT_EQ(entriesOf(QFileInfo(file).path()), QStringList{"kept.txt"});
        EXPECT_EQ(zav::SaveWholeFile(file, "new"), 0);
        EXPECT_EQ(zavtest::readAll(file), "new");
    });
}

// A sync that the disk refuses is reported. The file's own sync fails
// before the rename: the old file stays byte for byte and nothing of the
// save stays beside it. The folder's sync fails after it: the new content
// is in place, but whether its name survives a power cut is not known. A
// file system that cannot sync a folder (EINVAL) has nothing to sync.
TEST(FileAccess, ASyncTheDiskRefusesIsReported) {
    struct Case {
        const char* name;
        zavtest::SyncsOf failing;
        int error;
        int result;
        QByteArray content;
    } const cases[] = {
        {"file's sync fails", zavtest::SyncsOf::Files, EIO, EIO, "old"},
        {"file system full at the sync", zavtest::SyncsOf::Files, ENOSPC, ENOSPC, "old"},
        {"folder's sync fails", zavtest::SyncsOf::Folders, EIO, EIO, "new"},
        {"folder cannot be synced", zavtest::SyncsOf::Folders, EINVAL, 0, "new"},
    };
    forEachSaveWay([&] {
        for (const Case& c : cases) {
            const QString dir = scratch("sync");
            const QString file = dir + "/kept.txt";
            zavtest::writeFile(file, "old");
            int folderResult = -1;
            {
                zavtest::FailingSyncs disk(c.failing, c.error);
                EXPECT_EQ(zav::SaveWholeFile(file, "new"), c.result) << c.name;
                folderResult = zav::SyncFolderOf(file);
            }
            EXPECT_EQ(zavtest::readAll(file), c.content) << c.name;
            EXPECT_EQ(entriesOf(dir), QStringList{"kept.txt"}) << c.name;
            EXPECT_EQ(folderResult, c.failing == zavtest::SyncsOf::Folders ? c.result : 0)
                << c.name;
        }
    });
}

// A name of any length the file system takes can be saved, one at its
// limit of 255 bytes too, new or replaced: the save's own file has a short
// name of its own. A longer name is refused as the system refuses it.
TEST(FileAccess, NamesUpToTheFileSystemsLimitAreSaved) {
    forEachSaveWay([] {
        for (int length = 248; length <= 256; ++length) {
            const QString dir = scratch("long");
            const QString name(length, QLatin1Char('n'));
            const QString file = dir + "/" + name;
            const int expected = length > 255 ? ENAMETOOLONG : 0;
            EXPECT_EQ(zav::SaveWholeFile(file, "first"), expected) << length;
            EXPECT_EQ(zav::SaveWholeFile(file, "second"), expected) << length;
            EXPECT_EQ(entriesOf(dir), expected == 0 ? QStringList{name} : QStringList{}) << length;
            if (expected == 0) {
                EXPECT_EQ(zavtest::readAll(file), QByteArray("second")) << length;
            }
        }
    });
}

// A save killed while it writes (here by the signal of a file grown past
// its limit) leaves the user's file as it was and nothing beside it: the
// new content has no name until it is whole. Only where the file system
// has unnamed files; elsewhere the save's own file stays behind.
TEST(FileAccess, ASaveKilledOnItsWayLeavesNothingBehind) {
    const QString dir = scratch("killed");
    const QString file = dir + "/kept.txt";
    const QByteArray old(5000, 'o');
    zavtest::writeFile(file, old);
    const int probe = ::open(QFile::encodeName(dir).constData(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0)
        GTEST_SKIP() << "the scratch folder's file system has no unnamed files";
    ::close(probe);
    const int status = zavtest::runInChild([&file] {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 100;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return zav::SaveWholeFile(file, QByteArray(348, 'n'));
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(zavtest::readAll(file), old);
    EXPECT_EQ(entriesOf(dir), QStringList{"kept.txt"});
}

namespace {

// What a save by the unprivileged user gave: its result, or the status of
// a child that did not run to its end.
int saveAsUser(const QString& file, const QByteArray& bytes) {
    const int status = zavtest::runInChild([&] { return zav::SaveWholeFile(file, bytes); }, true);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + status;
}

} // namespace

// A rename would replace a file whatever its own permissions say; a file
// the user may not write is refused as opening it for writing would be,
// and stays as it was. Run as an ordinary user: root may write any file.
TEST(FileAccess, AFileTheUserMayNotWriteIsNotReplaced) {
    struct Case {
        const char* name;
        unsigned mode;
        bool rootsOwn;
        int result;
    } const cases[] = {
        {"the user's file, read-only", 0444, false, EACCES},
        {"the user's file, writable", 0644, false, 0},
        {"root's file, read-only for others", 0644, true, EACCES},
        {"root's file, writable by all", 0666, true, 0},
    };
    forEachSaveWay([&] {
        for (const Case& c : cases) {
            if (c.rootsOwn && ::geteuid() != 0)
                continue;
            zavtest::UserFolder folder;
            folder.putFile("kept.mss", "old", c.mode, c.rootsOwn);
            const QString file = folder.path() + "/kept.mss";
            const int result = saveAsUser(file, "new");
            if (result == zavtest::kCannotDropPrivileges)
                GTEST_SKIP() << "cannot become the user nobody";
            EXPECT_EQ(result, c.result) << c.name;
            EXPECT_EQ(zavtest::readAll(file), QByteArray(c.result == 0 ? "new" : "old")) << c.name;
            EXPECT_EQ(entriesOf(folder.path()), QStringList{"kept.mss"}) << c.name;
        }
    });
}

// Once the new content has the file's name the save is done, also in a
// folder the user may write but not read, which cannot be opened for its
// sync: the save is not reported as failed with the new content in place.
TEST(FileAccess, AFolderThatCannotBeOpenedForItsSyncStillSaves) {
    forEachSaveWay([] {
        zavtest::UserFolder folder;
        folder.putFile("kept.mss", "old", 0644);
        const QString file = folder.path() + "/kept.mss";
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0300), 0);
        const int status = zavtest::runInChild(
            [&] {
                const int saved = zav::SaveWholeFile(file, "new");
                const int fresh = zav::SaveWholeFile(file + ".new", "fresh");
                const int synced = zav::SyncFolderOf(file);
                return saved != 0 ? saved : fresh != 0 ? fresh : synced;
            },
            true);
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        if (WEXITSTATUS(status) == zavtest::kCannotDropPrivileges)
            GTEST_SKIP() << "cannot become the user nobody";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
        EXPECT_EQ(zavtest::readAll(file), "new");
        EXPECT_EQ(zavtest::readAll(file + ".new"), "fresh");
        EXPECT_EQ(entriesOf(folder.path()), (QStringList{"kept.mss", "kept.mss.new"}));
    });
}

TEST(FileAccess, OnlyARegularFileIsReplaced) {
    for (const Fault fault : zavtest::kFaults) {
        const QString dir = scratch(zavtest::faultName(fault));
        const QString file = dir + "/saved";
        const zavtest::FaultState state =
            zavtest::plantFault(fault, file, dir, zavtest::FaultFor::Writing);
        zavtest::HangGuard guard(zavtest::faultName(fault));
        const int expected = fault == Fault::Directory ? EISDIR
                             : fault == Fault::Fifo    ? zav::kNotARegularFile
                                                       : ELOOP;
        EXPECT_EQ(zav::SaveWholeFile(file, "new"), expected) << zavtest::faultName(fault);
        EXPECT_TRUE(zavtest::faultUntouched(fault, state));
    }
}

namespace {

// What the seam puts in the file's place after the save's check.
struct SwapAfterCheck {
    Fault fault = Fault::PlantedLink;
    QString elsewhere;
    zavtest::FaultState state;
} g_swap;

void swapAfterCheck(const QString& path) {
    EXPECT_TRUE(QFile::remove(path));
    g_swap.state =
        zavtest::plantFault(g_swap.fault, path, g_swap.elsewhere, zavtest::FaultFor::Writing);
}

} // namespace

// Something put in the file's place after the save looked at it is never
// written through: a link or a FIFO is replaced itself by the new file,
// its target stays as it was; a directory makes the save fail. Nothing of
// the save stays behind beside the file.
TEST(FileAccess, SomethingPutInTheFilesPlaceAfterTheCheckIsNotWrittenThrough) {
    forEachSaveWay([] {
        for (const Fault fault : zavtest::kFaults) {
            const QString dir = scratch(zavtest::faultName(fault));
            const QString file = dir + "/saved";
            zavtest::writeFile(file, "old");
            g_swap = {fault, scratch("elsewhere"), {}};
            zav::SetSaveCheckedHook(&swapAfterCheck);
            int result = -1;
            {
                zavtest::HangGuard guard(zavtest::faultName(fault));
                result = zav::SaveWholeFile(file, "new");
            }
            zav::SetSaveCheckedHook(nullptr);
            const zavtest::FaultState& state = g_swap.state;
            if (fault == Fault::Directory) {
                EXPECT_EQ(result, EISDIR);
                EXPECT_TRUE(zavtest::faultUntouched(fault, state));
            } else {
                EXPECT_EQ(result, 0) << zavtest::faultName(fault);
                EXPECT_EQ(state.kind(), "file") << zavtest::faultName(fault);
                EXPECT_EQ(zavtest::readAll(file), "new") << zavtest::faultName(fault);
            }
            EXPECT_EQ(state.targetBytes(),
                      fault == Fault::PlantedLink ? "planted target" : "<none>")
                << zavtest::faultName(fault);
            if (fault == Fault::DeviceLink) {
                zavtest::FaultState device;
                device.path = state.device;
                EXPECT_EQ(device.kind(), "fifo");
            }
            EXPECT_EQ(entriesOf(dir), QStringList{"saved"}) << zavtest::faultName(fault);
        }
    });
}

// The new file has the old one's permissions; a new name gets those of an
// ordinary creation (0666 less the umask).
TEST(FileAccess, ASaveKeepsThePermissionsOfTheFile) {
    forEachSaveWay([] {
        const QString dir = scratch("modes");
        const auto modeOf = [](const QString& path) {
            struct stat st {};
            EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
            return st.st_mode & 07777;
        };
        const QString shared = dir + "/shared";
        zavtest::writeFile(shared, "old");
        ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0640), 0);
        ASSERT_EQ(zav::SaveWholeFile(shared, "new"), 0);
        EXPECT_EQ(modeOf(shared), 0640u);

        const mode_t mask = ::umask(027);
        ASSERT_EQ(zav::SaveWholeFile(dir + "/fresh", "new"), 0);
        ::umask(mask);
        EXPECT_EQ(modeOf(dir + "/fresh"), 0640u);
        EXPECT_EQ(zavtest::readAll(dir + "/fresh"), "new");
    });
}
