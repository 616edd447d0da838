// The XML half of PlistShape: the text split into tags, comments, processing instructions,
// document types and element text exactly as libplist 2.2's XML parser splits it (its own
// small scanner, not a full XML parser, so the rules here are its rules, quirks included),
// counting the dictionaries and arrays that are open at each point. Where that parser would
// give up, the walk goes on all the same: reading more can only find more nesting.

#include "Platform/Linux/PlistShape.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

class XmlWalk {
public:
    explicit XmlWalk(QByteArrayView data) : m_data(data.constData()), m_end(data.size()) {}

    bool isSafe(int maximumDepth);

private:
    char at(qsizetype i) const { return m_data[i]; }
    bool startsWith(const char* text) const
    {
        const qsizetype length = qsizetype(std::strlen(text));
        return m_pos + length <= m_end && std::memcmp(m_data + m_pos, text, size_t(length)) == 0;
    }
    void skipSpace()
    {
        while (m_pos < m_end &&
               (at(m_pos) == ' ' || at(m_pos) == '\t' || at(m_pos) == '\r' || at(m_pos) == '\n'))
            ++m_pos;
    }
    // Moves to the next `c`; when skipping quotes, a quoted stretch is passed over whole.
    void findChar(char c, bool skipQuotes);
    void findText(const char* text, bool skipQuotes);
    void findAny(const char* characters, bool skipQuotes);
    bool skipQuoted();
    // Consumes an element's text up to and including its end tag; false where the parser fails.
    bool elementText(const QByteArray& tag, qsizetype tagLength);

    const char* m_data;
    qsizetype m_end;
    qsizetype m_pos = 0;
};

// After a quote: to its partner, which stays current. False when there is none.
bool XmlWalk::skipQuoted()
{
    ++m_pos;
    findChar('"', false);
    return m_pos < m_end;
}

void XmlWalk::findChar(char c, bool skipQuotes)
{
    while (m_pos < m_end && at(m_pos) != c) {
        if (skipQuotes && c != '"' && at(m_pos) == '"' && !skipQuoted())
            return;
        ++m_pos;
    }
}

void XmlWalk::findText(const char* text, bool skipQuotes)
{
    const qsizetype length = qsizetype(std::strlen(text));
    while (m_pos < m_end - length) {
        if (std::memcmp(m_data + m_pos, text, size_t(length)) == 0)
            break;
        if (skipQuotes && at(m_pos) == '"' && !skipQuoted())
            return;
        ++m_pos;
    }
}

void XmlWalk::findAny(const char* characters, bool skipQuotes)
{
    while (m_pos < m_end) {
        if (skipQuotes && at(m_pos) == '"' && !skipQuoted())
            return;
        if (std::strchr(characters, at(m_pos)) && at(m_pos) != '\0')
            return;
        ++m_pos;
    }
}

bool XmlWalk::elementText(const QByteArray& tag, qsizetype tagLength)
{
    for (;;) {
        findChar('<', false);
        if (m_pos >= m_end)
            return false;
        ++m_pos;
        if (m_pos >= m_end)
            return false;
        if (at(m_pos) == '/')
            break;
        if (at(m_pos) != '!') {
            findAny(" \r\n\t>", true);
            return false;
        }
        ++m_pos;
        if (m_pos >= m_end - 1)
            return false;
        if (at(m_pos) == '-' && at(m_pos + 1) == '-') {
            m_pos += 2;
            findText("-->", false);
            if (m_pos > m_end - 3 || !startsWith("-->"))
                return false;
            m_pos += 3;
        } else if (at(m_pos) == '[') {
            ++m_pos;
            if (m_pos >= m_end - 8)
                return false;
            if (!startsWith("CDATA[")) {
                findAny(" \r\n\t>", true);
                return false;
            }
            m_pos += 6;
            findText("]]>", false);
            if (m_pos > m_end - 3 || !startsWith("]]>"))
                return false;
            m_pos += 3;
        } else {
            findAny(" \r\n\t>", true);
            return false;
        }
    }
    ++m_pos;
    // The end tag is compared as C strings are: the tag ends at its first NUL.
    if (m_pos >= m_end - tagLength)
        return false;
    for (qsizetype i = 0; i < tagLength; ++i) {
        const char expected = i < tag.size() ? tag.at(i) : '\0';
        if (at(m_pos + i) != expected)
            return false;
        if (expected == '\0')
            break;
    }
    m_pos += tagLength;
    skipSpace();
    if (m_pos >= m_end || at(m_pos) != '>')
        return false;
    ++m_pos;
    return true;
}

bool XmlWalk::isSafe(int maximumDepth)
{
    static const std::array<QByteArrayView, 8> valueTags{"integer", "real", "true", "false",
                                                         "string",  "key",  "data", "date"};
    const int deepest = maximumDepth + 1;
    int open = 0;
    while (m_pos < m_end) {
        skipSpace();
        if (m_pos >= m_end)
            break;
        const qsizetype start = m_pos;
        // Each pass moves on by at least one character, also where the parser would stop.
        auto moveOn = [this, start] {
            if (m_pos <= start)
                m_pos = start + 1;
        };
        if (at(m_pos) != '<') {
            findAny(" \t\r\n", false);
            moveOn();
            continue;
        }
        ++m_pos;
        if (m_pos >= m_end)
            break;
        if (at(m_pos) == '?') {
            findText("?>", true);
            if (m_pos <= m_end - 2 && startsWith("?>"))
                m_pos += 2;
            moveOn();
            continue;
        }
        if (at(m_pos) == '!') {
            if (m_end - m_pos > 3 && startsWith("!--")) {
                m_pos += 3;
                findText("-->", false);
                if (m_pos <= m_end - 3 && startsWith("-->"))
                    m_pos += 3;
            } else if (m_end - m_pos > 8 && startsWith("!DOCTYPE")) {
                m_pos += 8;
                bool embedded = false;
                while (m_pos < m_end) {
                    findAny(" \t\r\n[>", true);
                    if (m_pos >= m_end)
                        break;
                    if (at(m_pos) == '[') {
                        embedded = true;
                        break;
                    }
                    if (at(m_pos) == '>') {
                        ++m_pos;
                        break;
                    }
                    skipSpace();
                }
                if (embedded) {
                    findText("]>", true);
                    if (m_pos <= m_end - 2 && startsWith("]>"))
                        m_pos += 2;
                }
            } else {
                findAny(" \r\n\t>", true);
            }
            moveOn();
            continue;
        }

        const qsizetype nameStart = m_pos;
        findAny(" \r\n\t<>", false);
        if (m_pos >= m_end)
            break;
        const qsizetype tagLength = m_pos - nameStart;
        QByteArray tag(m_data + nameStart, tagLength);
        if (const qsizetype nul = tag.indexOf('\0'); nul >= 0)
            tag.truncate(nul);
        if (at(m_pos) != '>')
            findAny("<>", true);
        if (m_pos >= m_end)
            break;
        if (at(m_pos) != '>') {
            moveOn();
            continue;
        }
        bool empty = false;
        if (at(m_pos - 1) == '/') {
            const qsizetype slash = m_pos - nameStart - 1;
            if (slash < tagLength && slash < tag.size())
                tag.truncate(slash);
            empty = true;
        }
        ++m_pos;

        if (tag == "dict" || tag == "array") {
            if (!empty && open++ > deepest)
                return false;
        } else if (tag == "/dict" || tag == "/array") {
            if (open > 0)
                --open;
        } else if (!empty &&
                   std::find(valueTags.begin(), valueTags.end(), QByteArrayView(tag)) != valueTags.end()) {
            elementText(tag, tagLength);
        }
        moveOn();
    }
    return true;
}

} // namespace

namespace PlistShape {

bool xmlIsSafe(QByteArrayView data, int maximumDepth)
{
    return XmlWalk(data).isSafe(maximumDepth);
}

} // namespace PlistShape
