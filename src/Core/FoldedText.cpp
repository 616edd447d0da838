#include "Core/FoldedText.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>

namespace {

// Full case folding beyond Qt's simple one: the letters that fold to several letters and that
// canonical decomposition does not already reduce to a base letter with marks.
struct Expansion {
    char32_t from;
    char16_t to[3];
};
constexpr Expansion expansions[] = {
    {0x00DF, {u's', u's'}},       {0x0149, {0x02BC, u'n'}},   {0x0587, {0x0565, 0x0582}},
    {0x1E9A, {u'a', 0x02BE}},     {0x1E9E, {u's', u's'}},     {0xFB00, {u'f', u'f'}},
    {0xFB01, {u'f', u'i'}},       {0xFB02, {u'f', u'l'}},     {0xFB03, {u'f', u'f', u'i'}},
    {0xFB04, {u'f', u'f', u'l'}}, {0xFB05, {u's', u't'}},     {0xFB06, {u's', u't'}},
    {0xFB13, {0x0574, 0x0576}},   {0xFB14, {0x0574, 0x0565}}, {0xFB15, {0x0574, 0x056B}},
    {0xFB16, {0x057E, 0x0576}},   {0xFB17, {0x0574, 0x056D}},
};

void appendFolded(QString& out, char32_t codePoint)
{
    for (const Expansion& expansion : expansions) {
        if (expansion.from == codePoint) {
            for (char16_t unit : expansion.to) {
                if (unit != 0)
                    out.append(QChar(unit));
            }
            return;
        }
    }
    out.append(QChar::fromUcs4(QChar::toCaseFolded(codePoint)));
}

// Below this code unit, every character of a folded text is one user-perceived character on
// its own (only CR LF pairs up; combining marks, joiners and the like all come later).
constexpr char16_t firstJoiningUnit = 0x0300;

// Latin letters, the IPA block, modifier letters and the combining diacritical marks, the
// alphabets of most names that are not plain ASCII, fold through this table. Each entry is what
// FoldedText::fold gives for that one code unit. Folding works code point by code point, and an
// entry is used only when it yields no mark (nothing that recomposition could join), so folding
// a text of such units unit by unit gives what folding it whole gives.
constexpr char16_t tableEnd = FoldedUnitFilter::tableEnd;

struct TableEntry {
    bool simple = false;
    quint8 count = 0;
    char16_t units[2] = {0, 0};
};

const std::array<TableEntry, tableEnd>& latinTable()
{
    static const std::array<TableEntry, tableEnd> table = [] {
        std::array<TableEntry, tableEnd> built{};
        for (char16_t unit = 0; unit < tableEnd; ++unit) {
            const QChar character(unit);
            const QString folded = FoldedText::fold(QStringView(&character, 1));
            TableEntry& entry = built[unit];
            entry.simple = folded.size() <= 2 && std::all_of(folded.cbegin(), folded.cend(), [](QChar c) {
                               return c.unicode() < firstJoiningUnit;
                           });
            if (entry.simple) {
                entry.count = quint8(folded.size());
                for (qsizetype i = 0; i < folded.size(); ++i)
                    entry.units[i] = folded[i].unicode();
            }
        }
        return built;
    }();
    return table;
}

bool isWordCategoryOf(QChar::Category category)
{
    switch (category) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
        return true;
    default:
        return false;
    }
}

} // namespace

QString FoldedText::fold(QStringView text)
{
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (qsizetype i = 0; i < decomposed.size(); ++i) {
        char32_t codePoint = decomposed[i].unicode();
        if (QChar::isHighSurrogate(codePoint) && i + 1 < decomposed.size() &&
            decomposed[i + 1].isLowSurrogate())
            codePoint = QChar::surrogateToUcs4(char16_t(codePoint), decomposed[++i].unicode());
        if (QChar::category(codePoint) != QChar::Mark_NonSpacing)
            appendFolded(folded, codePoint);
    }
    return folded.normalized(QString::NormalizationForm_C);
}

FoldedUnitFilter::FoldedUnitFilter(char16_t foldedUnit)
{
    const auto& table = latinTable();
    for (char16_t unit = 0; unit < tableEnd; ++unit) {
        const TableEntry& entry = table[unit];
        m_folds[unit] = !entry.simple || std::find(entry.units, entry.units + entry.count, foldedUnit) !=
                                             entry.units + entry.count;
    }
}

void FoldedText::assign(QStringView text)
{
    const qsizetype length = text.size();
    const char16_t* in = text.utf16();
    // Folding doubles a unit at most (ß gives ss) as long as the table knows every unit.
    char16_t* const begin = reserve(2 * length);
    char16_t* out = begin;
    bool sawReturn = false;
    qsizetype i = 0;
    for (; i < length; ++i) {
        const char16_t unit = in[i];
        if (unit >= 0x80)
            break;
        sawReturn |= unit == u'\r';
        *out++ = (unit >= u'A' && unit <= u'Z') ? char16_t(unit + 32) : unit;
    }
    if (i < length) {
        const auto& table = latinTable();
        for (; i < length; ++i) {
            const char16_t unit = in[i];
            if (unit >= tableEnd || !table[unit].simple) {
                assignFolded(fold(text));
                return;
            }
            sawReturn |= unit == u'\r';
            const TableEntry& entry = table[unit];
            for (quint8 k = 0; k < entry.count; ++k)
                *out++ = entry.units[k];
        }
    }
    m_size = out - begin;
    m_oneUnitEach = true;
    if (sawReturn)
        segment();
}

void FoldedText::assignFolded(QStringView folded)
{
    std::copy_n(folded.utf16(), folded.size(), reserve(folded.size()));
    m_size = folded.size();
    segment();
}

char16_t* FoldedText::reserve(qsizetype units)
{
    // Never empty, so that units() always points somewhere.
    if (m_buffer.size() < size_t(units) + 1)
        m_buffer.resize(size_t(units) + 1);
    return m_buffer.data();
}

void FoldedText::segment()
{
    const QStringView view(m_buffer.data(), m_size);
    m_starts.clear();
    m_oneUnitEach =
        std::none_of(view.cbegin(), view.cend(), [](QChar c) { return c.unicode() >= firstJoiningUnit; }) &&
        !view.contains(QStringView(u"\r\n"));
    if (m_oneUnitEach)
        return;
    const QString copy = view.toString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, copy);
    m_starts.append(0);
    for (qsizetype position = finder.toNextBoundary(); position > 0; position = finder.toNextBoundary())
        m_starts.append(qint32(position));
    // Cyrillic, Greek, most CJK: units from above the table, yet one character each.
    m_oneUnitEach = m_starts.size() == m_size + 1;
    if (m_oneUnitEach)
        m_starts.clear();
}

bool FoldedView::isWordCategory(char32_t codePoint)
{
    return isWordCategoryOf(QChar::category(codePoint));
}
