#pragma once

#include "support/BinaryPlist.h"

#include <QByteArray>

// Property lists that stopped the program before it refused them: libplist aborted on the first
// and overflowed its stack on the nested ones (the XML ones while freeing what it had parsed).
namespace HostilePlists {

// A dictionary whose one key is U+0000 (as UTF-16), with a text value.
inline QByteArray nulKey()
{
    BinaryPlist list;
    list.add(list.dictionary({1}, {2}));
    list.add(list.utf16({u'\0'}));
    list.add(list.ascii("x"));
    return list.bytes();
}

// The same key under a dictionary of settings, beside an ordinary one.
inline QByteArray nulKeyAmongSettings()
{
    BinaryPlist list;
    list.add(list.dictionary({1, 2}, {3, 3}));
    list.add(list.ascii("CFBundleName"));
    list.add(list.utf16({u'a', u'\0', u'b'}));
    list.add(list.ascii("Evil"));
    return list.bytes();
}

inline constexpr int millionLevels = 1'000'000;

// A million arrays, each holding the next (about 7 MB).
inline QByteArray deepBinary()
{
    return BinaryPlist::nested(millionLevels);
}

inline QByteArray xmlDocument(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// A million arrays in XML, closed (15 MB), or never closed (7 MB).
inline QByteArray deepXml(bool closed)
{
    QByteArray body = QByteArray("<array>").repeated(millionLevels);
    if (closed)
        body += QByteArray("</array>").repeated(millionLevels);
    return xmlDocument(body);
}

// Arrays that each name the next one twice: a few kilobytes that the parser would copy into
// 2^levels nodes.
inline QByteArray sharedReferences(int levels)
{
    BinaryPlist list(2, 2);
    for (int level = 0; level + 1 < levels; ++level)
        list.add(list.array({quint64(level + 1), quint64(level + 1)}));
    list.add(list.array({}));
    return list.bytes();
}

} // namespace HostilePlists
