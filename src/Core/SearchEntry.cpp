#include "Core/SearchEntry.h"

const QString& SearchEntry::key() const
{
    return url ? url->absoluteString() : id;
}
