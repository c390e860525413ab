// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes list files into the scratch data folder for the list tests.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "model/records.h"

namespace listtest {

// Full path of name inside the data folder (created when missing).
inline QString DataPath(const QString& name)
{
    QDir().mkpath(AppDataDir());
    return AppDataDir() + name;
}

inline QByteArray WriteList(const QString& name, const QByteArray& content)
{
    const QString path = DataPath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(content);
    f.close();
    return QFile::encodeName(path);
}

// count station lines "Q0N<i>,<grid>,,,,,Place <i>".
inline QByteArray NumberedStations(int count, const char* grid = "JO65")
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "Q0N" + QByteArray::number(i) + "," + grid + ",,,,,Place " + QByteArray::number(i) + "\n";
    return text;
}

// Open file descriptors of this process.
inline int OpenFileCount()
{
    return static_cast<int>(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size());
}

}  // namespace listtest
