// The binary half of PlistShape: the object table walked as libplist 2.2's binary parser walks
// it (the same trailer, offset and reference rules, keys parsed like values), depth first with
// an explicit stack and each object looked at once.
//
// The parser copies an object for every reference to it, so a few hundred bytes of arrays that
// each name the next one twice would make it build 2^n nodes; the walk counts the nodes the
// parser would make and refuses more than a real list of the largest accepted size holds.

#include "Platform/Linux/PlistShape.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr qsizetype trailerSize = 32;
// Far more nodes than any settings file or information dictionary has (the largest hold a few
// ten thousand), and few enough to be built and read in a fraction of a second.
constexpr uint32_t mostNodes = 500'000;
constexpr qsizetype headerSize = 8;

class BinaryWalk {
public:
    explicit BinaryWalk(QByteArrayView data) : m_data(data) {}

    bool isSafe(int maximumDepth);

private:
    struct Container {
        bool isDictionary = false;
        uint64_t count = 0;
        uint64_t references = 0; // where the first reference starts
        uint64_t referenceCount() const { return isDictionary ? 2 * count : count; }
    };
    enum class Shape { leaf, container, broken };
    static constexpr uint8_t unknown = 0xFF;
    static constexpr uint8_t entered = 0xFE;

    uint8_t byte(uint64_t at) const { return uint8_t(m_data[qsizetype(at)]); }
    // A big-endian number of `size` bytes; of a longer one only the last eight count.
    uint64_t number(uint64_t at, uint64_t size) const;
    bool readTrailer();
    std::optional<uint64_t> offsetOf(uint64_t object) const;
    // The element count of the object at `offset` (the marker's low half, or the integer after
    // it when that is 15) and where its contents start; none where the parser fails.
    std::optional<std::pair<uint64_t, uint64_t>> countAt(uint64_t offset) const;
    Shape shapeAt(uint64_t offset, Container& container) const;
    // The object a container's n-th reference names; none when it points outside the list.
    std::optional<uint64_t> reference(const Container& container, uint64_t n) const;
    // A key the reader would stop the process on.
    bool isUnsafeKey(uint64_t object);

    QByteArrayView m_data;
    uint64_t m_offsetSize = 0;
    uint64_t m_referenceSize = 0;
    uint64_t m_objects = 0;
    uint64_t m_root = 0;
    uint64_t m_table = 0;
    std::vector<uint8_t> m_height; // levels below each object, unknown or entered
    std::vector<uint32_t> m_nodes; // the nodes the parser makes of each object, once known
    std::vector<bool> m_checkedKeys;
};

uint64_t BinaryWalk::number(uint64_t at, uint64_t size) const
{
    if (size > 8) {
        at += size - 8;
        size = 8;
    }
    uint64_t value = 0;
    for (uint64_t i = 0; i < size; ++i)
        value = (value << 8) | byte(at + i);
    return value;
}

bool BinaryWalk::readTrailer()
{
    const uint64_t length = uint64_t(m_data.size());
    if (length < uint64_t(headerSize + trailerSize))
        return false;
    const uint64_t trailer = length - trailerSize;
    m_offsetSize = byte(trailer + 6);
    m_referenceSize = byte(trailer + 7);
    m_objects = number(trailer + 8, 8);
    m_root = number(trailer + 16, 8);
    m_table = number(trailer + 24, 8);
    if (m_objects == 0 || m_offsetSize == 0 || m_referenceSize == 0 || m_root >= m_objects)
        return false;
    if (m_table < uint64_t(headerSize) || m_table >= trailer)
        return false;
    if (m_objects > (trailer - m_table) / m_offsetSize)
        return false;
    return true;
}

std::optional<uint64_t> BinaryWalk::offsetOf(uint64_t object) const
{
    // The parser takes object numbers as 32-bit values.
    object = uint32_t(object);
    if (object >= m_objects)
        return std::nullopt;
    const uint64_t offset = number(m_table + object * m_offsetSize, m_offsetSize);
    if (offset >= m_table)
        return std::nullopt;
    return offset;
}

std::optional<std::pair<uint64_t, uint64_t>> BinaryWalk::countAt(uint64_t offset) const
{
    uint64_t at = offset + 1;
    uint64_t count = byte(offset) & 0x0F;
    if (count == 0x0F) {
        const uint8_t sizeMarker = byte(at);
        if ((sizeMarker & 0xF0) != 0x10)
            return std::nullopt;
        ++at;
        const uint64_t sizeBytes = uint64_t(1) << (sizeMarker & 0x0F);
        if (at + sizeBytes > m_table)
            return std::nullopt;
        count = number(at, sizeBytes);
        at += sizeBytes;
    }
    return std::pair{count, at};
}

BinaryWalk::Shape BinaryWalk::shapeAt(uint64_t offset, Container& container) const
{
    const uint8_t type = byte(offset) & 0xF0;
    if (type != 0xA0 && type != 0xC0 && type != 0xD0) // array, set, dictionary
        return Shape::leaf;
    const auto count = countAt(offset);
    // The parser bounds the count itself, not the bytes of the references.
    if (!count || count->first > m_table - count->second)
        return Shape::broken;
    container = {type == 0xD0, count->first, count->second};
    return Shape::container;
}

std::optional<uint64_t> BinaryWalk::reference(const Container& container, uint64_t n) const
{
    const uint64_t at = container.references + n * m_referenceSize;
    if (at + m_referenceSize > m_table)
        return std::nullopt;
    const uint64_t object = number(at, m_referenceSize);
    if (object >= m_objects)
        return std::nullopt;
    return object;
}

bool BinaryWalk::isUnsafeKey(uint64_t object)
{
    if (m_checkedKeys[object])
        return false;
    const std::optional<uint64_t> offset = offsetOf(object);
    if (!offset)
        return true;
    if ((byte(*offset) & 0xF0) == 0x60) { // a UTF-16 text
        const auto count = countAt(*offset);
        if (!count || count->first > (m_table - count->second) / 2)
            return true;
        const auto [units, at] = *count;
        for (uint64_t i = 0; i < units; ++i) {
            if (byte(at + 2 * i) == 0 && byte(at + 2 * i + 1) == 0)
                return true;
        }
    }
    m_checkedKeys[object] = true;
    return false;
}

bool BinaryWalk::isSafe(int maximumDepth)
{
    if (!readTrailer())
        return false;
    // The deepest level at which a container may hold anything; its contents sit one below.
    const uint64_t deepest = uint64_t(maximumDepth) + 1;
    m_height.assign(m_objects, unknown);
    m_nodes.assign(m_objects, 0);
    m_checkedKeys.assign(m_objects, false);

    struct Frame {
        uint64_t object;
        Container container;
        uint64_t next = 0;
        uint8_t height = 0;
        uint64_t nodes = 1;
    };
    // Adds a finished child to the container being walked; false when there are too many nodes.
    std::vector<Frame> path;
    auto addChild = [&path](uint8_t height, uint64_t nodes) {
        if (path.empty())
            return nodes <= mostNodes;
        Frame& parent = path.back();
        parent.height = std::max<uint8_t>(parent.height, uint8_t(height + 1));
        parent.nodes += nodes;
        return parent.nodes <= mostNodes;
    };

    // Enters an object at the next level; false when the list cannot be parsed safely.
    auto enter = [&](uint64_t object) -> bool {
        const uint64_t level = path.size();
        if (m_height[object] == entered) // a reference loop: the parser refuses it
            return false;
        if (m_height[object] != unknown)
            return level + m_height[object] <= deepest + 1 && addChild(m_height[object], m_nodes[object]);
        const std::optional<uint64_t> offset = offsetOf(object);
        if (!offset)
            return false;
        Container container;
        switch (shapeAt(*offset, container)) {
        case Shape::broken:
            return false;
        case Shape::leaf:
            m_height[object] = 0;
            m_nodes[object] = 1;
            return addChild(0, 1);
        case Shape::container:
            if (level > deepest && container.count > 0)
                return false;
            m_height[object] = entered;
            path.push_back({object, container});
            return true;
        }
        return false;
    };

    if (!enter(m_root))
        return false;
    while (!path.empty()) {
        Frame& frame = path.back();
        if (frame.next < frame.container.referenceCount()) {
            const uint64_t n = frame.next++;
            const std::optional<uint64_t> child = reference(frame.container, n);
            if (!child)
                return false;
            if (frame.container.isDictionary && n < frame.container.count && isUnsafeKey(*child))
                return false;
            if (!enter(*child))
                return false;
            continue;
        }
        const Frame done = frame;
        m_height[done.object] = done.height;
        m_nodes[done.object] = uint32_t(done.nodes);
        path.pop_back();
        if (!addChild(done.height, done.nodes))
            return false;
    }
    return true;
}

} // namespace

namespace PlistShape {

bool binaryIsSafe(QByteArrayView data, int maximumDepth)
{
    return BinaryWalk(data).isSafe(maximumDepth);
}

} // namespace PlistShape
