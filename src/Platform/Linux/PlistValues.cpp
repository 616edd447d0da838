/*
 * Turns property list bytes into a libplist tree and that tree into QVariants. Data passes a shape
 * check before the parser sees it, and the conversion then walks the tree recursively under its
 * own depth limit. One flag, shared by all levels of that walk, reports excess depth, and the
 * public functions turn it into an empty result. File reading stands apart: it hands back bytes
 * for a caller to parse.
 */
#include "Platform/Linux/PlistValues.h"

#include "Platform/Linux/PlistShape.h"

#include <QDateTime>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace {

// Whether an integer with the top bit set was written as a large unsigned value rather than
// as a negative one.
bool isLargeUnsigned(plist_t node)
{
    // The 64 bits look the same for both kinds, so the single node is written as XML and the sign
    // is looked for there: -1 is written with a minus, 2^64 - 1 without.
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(node, &xml, &length);
    const bool large = xml && !QByteArrayView(xml, length).contains("<integer>-");
    plist_to_xml_free(xml);
    return large;
}

QVariant integer(uint64_t value, bool largeUnsigned)
{
    // 2^63 - 1 still fits and stays a qint64. With the flag, 2^63 becomes a double of about
    // 9.22e18; without it, 2^64 - 1 becomes -1.
    if (value > uint64_t(std::numeric_limits<qint64>::max()) && largeUnsigned)
        return double(value);
    return qint64(value);
}

QVariant date(plist_t node, PlistValues::DateForm form)
{
    int32_t seconds = 0;
    int32_t microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    // The node already counts from 2001, so 60 s and 500000 µs give 60.5 here, and 978307260500 ms
    // since 1970 in the other form.
    if (form == PlistValues::DateForm::referenceSeconds)
        return double(seconds) + double(microseconds) / 1e6;
    constexpr qint64 referenceMSecs = 978307200000; // 2001-01-01 00:00:00 UTC
    return QDateTime::fromMSecsSinceEpoch(referenceMSecs + qint64(seconds) * 1000 + microseconds / 1000,
                                          Qt::UTC);
}

QVariant convert(plist_t node, PlistValues::DateForm dates, int depth, bool& tooDeep)
{
    // The top node is at depth 0, so depth 100 is still converted and 101 is refused. The flag,
    // unlike the invalid value returned with it, cannot be mistaken for a node that has no
    // QVariant form.
    if (depth > PlistValues::maximumDepth) {
        tooDeep = true;
        return {};
    }
    if (!node)
        return {};
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return bool(value);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // Writing XML is costly, so it is done only when the top bit is set and the sign is in
        // doubt.
        return integer(value, value > uint64_t(std::numeric_limits<qint64>::max()) && isLargeUnsigned(node));
    }
    case PLIST_UID: {
        uint64_t value = 0;
        plist_get_uid_val(node, &value);
        return integer(value, true);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_DATE:
        return date(node, dates);
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        // The explicit length keeps a text that holds U+0000 whole.
        return QString::fromUtf8(text, qsizetype(length));
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return QByteArray(bytes, qsizetype(length));
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t count = plist_array_get_size(node);
        for (uint32_t i = 0; i < count && !tooDeep; ++i) {
            QVariant element = convert(plist_array_get_item(node, i), dates, depth + 1, tooDeep);
            // Skipped elements close the gap, so positions in the list can differ from those in
            // the array.
            if (element.isValid())
                list.append(std::move(element));
        }
        return list;
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        while (iterator && !tooDeep) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iterator, &key, &value);
            if (!key)
                break;
            QVariant converted = convert(value, dates, depth + 1, tooDeep);
            // A repeated key replaces the earlier entry, so the last copy that converts is the one
            // that reads.
            if (converted.isValid())
                map.insert(QString::fromUtf8(key), std::move(converted));
            // The key is a copy that belongs to the caller, unlike the value, which stays part of
            // the tree.
            std::free(key);
        }
        std::free(iterator);
        return map;
    }
    default:
        return {};
    }
}

} // namespace

namespace PlistValues {

Node parse(const QByteArray& data)
{
    // libplist takes the length as 32 bits; a larger size would be cut down by the cast below.
    if (data.isEmpty() || data.size() > qsizetype(std::numeric_limits<uint32_t>::max()))
        return nullptr;
    // Property lists come from any folder that is scanned; the parser must never see one that
    // would overflow its stack or abort the process.
    if (!PlistShape::isSafeToParse(data, maximumDepth))
        return nullptr;
    // Stays null when parsing fails, which makes the returned Node null as well.
    plist_t root = nullptr;
    plist_from_memory(data.constData(), uint32_t(data.size()), &root);
    return Node(root);
}

std::optional<QVariant> toVariant(plist_t node, DateForm dates)
{
    bool tooDeep = false;
    QVariant value = convert(node, dates, 0, tooDeep);
    // A partly filled value is dropped here. A node of an unsupported type is different: it gives
    // an invalid QVariant, not none.
    if (tooDeep)
        return std::nullopt;
    return value;
}

std::optional<QVariantMap> dictionary(const QByteArray& data, DateForm dates)
{
    const Node root = parse(data);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT)
        return std::nullopt;
    const std::optional<QVariant> value = toVariant(root.get(), dates);
    if (!value)
        return std::nullopt;
    // The values hold their own copies of texts and bytes, so they outlive the tree freed on
    // return.
    return value->toMap();
}

std::optional<QByteArray> readFile(const QString& path, qint64 maximumSize)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> result;
    struct stat status {};
    // Asks the open descriptor, not the path, so the file checked is the one read even if the path
    // is replaced in between.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= maximumSize) {
        QByteArray data(qsizetype(status.st_size), Qt::Uninitialized);
        qsizetype done = 0;
        bool failed = false;
        // A read may deliver less than asked, so it repeats until the size seen by fstat is
        // reached or the file ends. Bytes appended later are left out.
        while (done < data.size()) {
            const ssize_t got = ::read(fd, data.data() + done, size_t(data.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                failed = true;
            if (got <= 0)
                break;
            done += got;
        }
        if (!failed) {
            data.truncate(done); // the file shrank while it was read
            result = std::move(data);
        }
    }
    ::close(fd);
    // An empty file gives an empty array, not none.
    return result;
}

} // namespace PlistValues
