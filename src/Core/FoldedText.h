#pragma once

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <vector>

// A folded text seen as a sequence of user-perceived characters, over units kept elsewhere
// (a FoldedText, or the search entries' folded names prepared once per rebuild).
class FoldedView {
public:
    FoldedView() = default;
    // `starts` holds count + 1 positions, the last one `size`; none when every character is one
    // code unit.
    FoldedView(const char16_t* units, qsizetype size, const qint32* starts = nullptr, qsizetype count = 0)
        : m_units(units), m_size(size), m_starts(starts), m_count(starts ? count : size)
    {
    }

    QStringView text() const { return QStringView(m_units, m_size); }
    const char16_t* units() const { return m_units; }
    // Every character is a single code unit: the common case, which callers may walk unit by unit.
    bool isOneUnitEach() const { return m_starts == nullptr; }
    // Code units.
    qsizetype size() const { return m_size; }
    // User-perceived characters.
    qsizetype count() const { return m_count; }
    // Where character i starts, in code units; start(count()) is size().
    qsizetype start(qsizetype i) const { return m_starts ? m_starts[i] : i; }
    // The index of the character that holds the unit at this position.
    qsizetype characterAt(qsizetype position) const
    {
        if (!m_starts)
            return position;
        return qsizetype(std::upper_bound(m_starts, m_starts + m_count + 1, position) - m_starts) - 1;
    }
    QStringView character(qsizetype i) const { return text().sliced(start(i), start(i + 1) - start(i)); }
    // Whether a character starts (or the text ends) at this code unit.
    bool isBoundary(qsizetype position) const
    {
        if (!m_starts)
            return position >= 0 && position <= m_size;
        return std::binary_search(m_starts, m_starts + m_count + 1, qint32(position));
    }
    // Character i of this text equals character j of the other.
    bool sameCharacter(qsizetype i, const FoldedView& other, qsizetype j) const
    {
        if (!m_starts && !other.m_starts)
            return m_units[i] == other.m_units[j];
        return character(i) == other.character(j);
    }
    // The character's first code point.
    char32_t base(qsizetype i) const
    {
        const qsizetype at = start(i);
        const char16_t unit = m_units[at];
        if (QChar::isHighSurrogate(unit) && at + 1 < m_size && QChar::isLowSurrogate(m_units[at + 1]))
            return QChar::surrogateToUcs4(unit, m_units[at + 1]);
        return unit;
    }
    // Letters, marks and numbers make words; every other character separates them.
    bool isWordCharacter(qsizetype i) const { return isWordCodePoint(base(i)); }
    static bool isWordCodePoint(char32_t codePoint)
    {
        if (codePoint < 0x80)
            return (codePoint >= u'a' && codePoint <= u'z') || (codePoint >= u'0' && codePoint <= u'9') ||
                   (codePoint >= u'A' && codePoint <= u'Z');
        return isWordCategory(codePoint);
    }
    bool isSpace(qsizetype i) const { return QChar::isSpace(base(i)); }

private:
    static bool isWordCategory(char32_t codePoint);

    const char16_t* m_units = u"";
    qsizetype m_size = 0;
    const qint32* m_starts = nullptr;
    qsizetype m_count = 0;
};

// A text in the form names are compared in: case folded and stripped of diacritical marks,
// independent of the user's locale, and seen as a sequence of user-perceived characters.
//
// Folding on the fly reuses one object: assign() keeps its buffers, and names in ASCII and the
// Latin alphabets are folded by a table without allocating. Everything else takes the full
// Unicode road (decomposition, grapheme clusters).
class FoldedText {
public:
    FoldedText() = default;
    explicit FoldedText(QStringView text) { assign(text); }

    // The comparison form of a text: canonical decomposition, nonspacing marks dropped, full
    // case folding, recomposed. White space, punctuation and digits are left as they are.
    static QString fold(QStringView text);

    // Folds text into this object.
    void assign(QStringView text);
    // Takes a text that is already in comparison form.
    void assignFolded(QStringView folded);

    // Valid until this object is assigned again or destroyed.
    FoldedView view() const
    {
        return m_oneUnitEach ? FoldedView(m_buffer.data(), m_size)
                             : FoldedView(m_buffer.data(), m_size, m_starts.data(), m_starts.size() - 1);
    }

private:
    void segment();
    char16_t* reserve(qsizetype units);

    // Grows, never shrinks: only the first m_size units belong to the text.
    std::vector<char16_t> m_buffer;
    qsizetype m_size = 0;
    // Character starts plus the end, used only when some character spans several code units.
    QVarLengthArray<qint32, 64> m_starts;
    bool m_oneUnitEach = true;
};

// Tells, much faster than folding, whether a text's comparison form could contain a given unit:
// false only when it surely does not. Names that cannot match a query are passed over unfolded.
class FoldedUnitFilter {
public:
    explicit FoldedUnitFilter(char16_t foldedUnit);

    bool mayContain(QStringView text) const
    {
        for (const QChar character : text) {
            const char16_t unit = character.unicode();
            if (unit >= tableEnd || m_folds[unit])
                return true;
        }
        return false;
    }

    // Units from here on are not looked at; a text holding one may contain anything.
    static constexpr char16_t tableEnd = 0x0370;

private:
    // Whether each unit folds to something holding the unit looked for (or may, for units that
    // fold in context).
    std::array<bool, tableEnd> m_folds{};
};
