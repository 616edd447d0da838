#include "Platform/Linux/PlistShape.h"

namespace PlistShape {

bool isSafeToParse(QByteArrayView data, int maximumDepth)
{
    // libplist reads nothing shorter, and takes the binary form by exactly this start.
    if (data.size() < 8)
        return true;
    if (data.startsWith("bplist00"))
        return binaryIsSafe(data, maximumDepth);
    return xmlIsSafe(data, maximumDepth);
}

} // namespace PlistShape
