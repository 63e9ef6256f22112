// Another process that uses the settings store, for the tests of two
// processes at once and of a user who may not write the store:
//   settings_writer <count> <section> <name> <prefix>
// stores <prefix>0 .. <prefix><count-1> under <section>/<name>, the i-th
// followed by i dots, each through its own opening and closing of the
// store, as a window of the program stores a setting. Each value is longer
// than the one before, so each writing changes the store's size: QSettings
// notices another process's writing by the file's size and time stamp, and
// the system's time stamps move in ticks of some milliseconds, so a writing
// of the same size in the same tick would go unnoticed (a limit of
// QSettings that the tests of two processes leave aside). It writes
// "was=<value>" with the value read at the first opening ("<none>" when
// none was stored), then "now=<value>" with the value an opening after the
// last writing reads, and ends with the number of writings that failed.
#include "Zav1.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: settings_writer <count> <section> <name> <prefix>\n");
        return 255;
    }
    const int count = std::stoi(argv[1]);
    const std::string section = argv[2];
    const std::string name = argv[3];
    const std::string prefix = argv[4];
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        Open_Registry("Zav");
        if (i == 0) {
            std::printf("was=%s\n", Read_Registry_String(section, name, "<none>").c_str());
            std::fflush(stdout); // the other process waits for it
        }
        Write_Registry_String(section, name, prefix + std::to_string(i) + std::string(i, '.'));
        if (!Close_Registry())
            ++failures;
    }
    Open_Registry("Zav");
    std::printf("now=%s\n", Read_Registry_String(section, name, "<none>").c_str());
    Close_Registry();
    return std::min(failures, 254);
}
