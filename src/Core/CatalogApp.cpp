/*
 * Holds one application's data and derives its labels anew on each call, so a changed category
 * type shows at once. The hash covers the same four fields that equality compares.
 */
#include "Core/CatalogApp.h"

#include "Core/AppCategory.h"

#include <QTextBoundaryFinder>

namespace {

size_t hashOptional(const std::optional<QString>& text, size_t seed)
{
    return text ? qHash(*text, seed) : qHash(0, seed);
}

} // namespace

CatalogApp::CatalogApp(Location url, QString name, std::optional<QString> bundleID,
                       std::optional<QString> categoryType)
    : m_url(std::move(url)), m_name(std::move(name)), m_bundleID(std::move(bundleID)),
      m_categoryType(std::move(categoryType))
{
}

QString CatalogApp::category() const
{
    return AppCategory::title(m_categoryType);
}

QString CatalogApp::section() const
{
    if (m_name.isEmpty())
        return QStringLiteral("#");
    // A user-perceived character, so a letter written with a combining accent stays one letter.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, m_name);
    // The boundary is -1 when none is found; one UTF-16 unit is then taken.
    const qsizetype end = graphemes.toNextBoundary();
    const QString first = m_name.left(end > 0 ? end : 1).toUpper();
    // Whole code points are tested, so letters stored as surrogate pairs count: "élan" gives "É",
    // "7zip" gives "#".
    for (const char32_t codePoint : first.toUcs4()) {
        if (QChar::isLetter(codePoint))
            return first;
    }
    return QStringLiteral("#");
}

size_t qHash(const CatalogApp& app, size_t seed)
{
    seed = qHash(app.url(), seed);
    seed = qHash(app.name(), seed);
    seed = hashOptional(app.bundleID(), seed);
    return hashOptional(app.categoryType(), seed);
}
