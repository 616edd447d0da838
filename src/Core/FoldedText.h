#pragma once

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

// A text in the form names are compared in: case folded and stripped of diacritical marks,
// independent of the user's locale, and seen as a sequence of user-perceived characters.
//
// Searching folds every name on every keystroke, so an object is meant to be reused: assign()
// keeps its buffers, and names in ASCII and the Latin alphabets are folded by a table without
// allocating. Everything else takes the full Unicode road (decomposition, grapheme clusters).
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

    QStringView text() const { return QStringView(m_units.constData(), m_units.size()); }
    // Code units.
    qsizetype size() const { return m_units.size(); }
    // User-perceived characters.
    qsizetype count() const { return m_oneUnitEach ? m_units.size() : m_starts.size() - 1; }
    // Where character i starts, in code units; start(count()) is size().
    qsizetype start(qsizetype i) const { return m_oneUnitEach ? i : m_starts[i]; }
    QStringView character(qsizetype i) const { return text().sliced(start(i), start(i + 1) - start(i)); }
    // Whether a character starts (or the text ends) at this code unit.
    bool isBoundary(qsizetype position) const
    {
        if (m_oneUnitEach)
            return position >= 0 && position <= m_units.size();
        return startsAt(position);
    }
    // Character i of this text equals character j of the other.
    bool sameCharacter(qsizetype i, const FoldedText& other, qsizetype j) const
    {
        if (m_oneUnitEach && other.m_oneUnitEach)
            return m_units[i] == other.m_units[j];
        return character(i) == other.character(j);
    }
    // The character's first code point.
    char32_t base(qsizetype i) const
    {
        const char16_t unit = m_units[start(i)];
        return QChar::isSurrogate(unit) ? surrogateBase(i) : unit;
    }
    // Letters, marks and numbers make words; every other character separates them.
    bool isWordCharacter(qsizetype i) const
    {
        const char32_t codePoint = base(i);
        if (codePoint < 0x80)
            return (codePoint >= u'a' && codePoint <= u'z') || (codePoint >= u'0' && codePoint <= u'9') ||
                   (codePoint >= u'A' && codePoint <= u'Z');
        return isWordCodePoint(codePoint);
    }
    bool isSpace(qsizetype i) const { return QChar::isSpace(base(i)); }

private:
    void segment();
    bool startsAt(qsizetype position) const;
    char32_t surrogateBase(qsizetype i) const;
    static bool isWordCodePoint(char32_t codePoint);

    QVarLengthArray<char16_t, 128> m_units;
    // Character starts plus the end, used only when some character spans several code units.
    QVarLengthArray<qsizetype, 64> m_starts;
    bool m_oneUnitEach = true;
};
