#pragma once

#include "Core/Models.h"

#include <QUuid>

// Library number n, the same in every process: the writer saves them one after another, and
// the crash test knows from the name of the first group which one it must read back.
namespace LibrarySnapshot {

inline const QString namePrefix = QStringLiteral("Snapshot ");

inline QUuid stableId(const QString& name)
{
    static const QUuid space(QStringLiteral("{5b1c0d6e-8f3a-4c2b-9e7d-1a2b3c4d5e6f}"));
    return QUuid::createUuidV5(space, name);
}

inline Library make(qint64 n)
{
    Library library;
    library.manualOrder = true;
    library.groups.clear();
    const int groupCount = 1 + int(n % 4);
    for (int g = 0; g < groupCount; ++g) {
        PinGroup group;
        group.id = stableId(QStringLiteral("group %1").arg(g));
        group.name = g == 0 ? namePrefix + QString::number(n) : QStringLiteral("Group %1").arg(g);
        group.isCollapsed = (n + g) % 2 == 0;
        const int pinCount = int((n * 31 + g * 17) % 300);
        for (int p = 0; p < pinCount; ++p) {
            Pin pin;
            pin.id = stableId(QStringLiteral("pin %1 %2").arg(g).arg(p));
            pin.name = QStringLiteral("Pin %1 of save %2").arg(p).arg(n);
            pin.kind = PinKind::file;
            pin.target = QStringLiteral("/data/%1/%2/%3.txt").arg(n).arg(g).arg(p);
            pin.bookmark = QByteArray::number(n).repeated(1 + p % 8);
            group.pins.append(pin);
        }
        library.groups.append(group);
    }
    library.history.append(
        {QStringLiteral("file:///data/%1").arg(n), QStringLiteral("Save %1").arg(n), Date{double(n) + 0.5}});
    return library;
}

// The number of a library made by make(), or -1.
inline qint64 number(const Library& library)
{
    if (library.groups.isEmpty() || !library.groups[0].name.startsWith(namePrefix))
        return -1;
    bool ok = false;
    const qint64 n = library.groups[0].name.mid(namePrefix.size()).toLongLong(&ok);
    return ok ? n : -1;
}

} // namespace LibrarySnapshot
