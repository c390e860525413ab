// SPDX-License-Identifier: GPL-3.0-or-later
// A second copy of the program as far as the settings file goes: a process
// of its own that saves one key through the settings library, over and over.
//
//   settings_saver count PATH GROUP KEY N   saves KEY = 1 .. N, rereading the
//       file after each save; prints "misses=M refused=R" and exits 1 when
//       a save was refused or a reread missed the value just saved.
//   settings_saver forever PATH GROUP KEY   saves large values until killed;
//       prints "saving" once the first save is in.

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

#include "settings/settings_file.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 5)
        return 2;
    const QByteArray path(argv[2]);
    const char* group = argv[3];
    const char* key = argv[4];
    if (std::strcmp(argv[1], "count") == 0 && argc >= 6) {
        const long long n = QByteArray(argv[5]).toLongLong();
        int misses = 0, refused = 0;
        for (long long i = 1; i <= n; ++i) {
            if (settings::SaveGroup(path, group, {{key, settings::IntegerValue(i)}}) != settings::SaveResult::Saved)
                ++refused;
            const QString back = settings::Text(settings::ReadFile(path), group, key, QString());
            if (back != QString::number(i))
                ++misses;
        }
        std::printf("misses=%d refused=%d\n", misses, refused);
        return misses || refused ? 1 : 0;
    }
    if (std::strcmp(argv[1], "forever") == 0) {
        // Large enough that the writing and flushing, where a kill leaves a
        // temporary file, take most of each save.
        const QByteArray big(256 * 1024, 'x');
        for (long long i = 0;; ++i) {
            settings::SaveGroup(path, group, {{key, big + QByteArray::number(i)}});
            if (i == 0) {
                std::printf("saving\n");
                std::fflush(stdout);
            }
        }
    }
    return 2;
}
