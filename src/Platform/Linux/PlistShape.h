#pragma once

#include <QByteArrayView>

// Whether libplist may be handed a property list. Its binary parser and its freeing of a tree
// recurse once per level, so a list nested a million deep (a few megabytes) overflows the
// stack, and its binary reader aborts the whole process on a dictionary key holding U+0000.
// These checks walk the data the way libplist's parsers will, without recursion and without
// building anything, so that such a list is refused before the parser sees it.
//
// Data that the parser refuses anyway may pass or not; either way it reads as nothing.
namespace PlistShape {

// True when no array or dictionary with contents sits more than `maximumDepth` + 1 levels below
// the top, so that no node sits more than `maximumDepth` + 2 levels down (the readers above
// refuse what is deeper than `maximumDepth`; the slack leaves that decision to them), when in a
// binary list no dictionary key holds U+0000, and when its shared objects do not multiply into
// more nodes than a real list has.
bool isSafeToParse(QByteArrayView data, int maximumDepth);

// The two forms libplist tells apart by the first eight bytes.
bool binaryIsSafe(QByteArrayView data, int maximumDepth);
bool xmlIsSafe(QByteArrayView data, int maximumDepth);

} // namespace PlistShape
