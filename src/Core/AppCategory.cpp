/*
 * Turns category identifiers into titles and titles into shown text. A desktop entry's categories
 * are first mapped to a prefixed category type, which title() then resolves to an English title;
 * displayName() translates that title only for display. The English title therefore serves as the
 * stable key for grouping and comparing, whatever the language.
 */
#include "Core/AppCategory.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Every title the launcher knows how to translate, marked for the translation tools.
constexpr std::array<const char*, 26> knownTitles{
    QT_TRANSLATE_NOOP("AppCategory", "Productivity"),
    QT_TRANSLATE_NOOP("AppCategory", "Utilities"),
    QT_TRANSLATE_NOOP("AppCategory", "Developer Tools"),
    QT_TRANSLATE_NOOP("AppCategory", "Video"),
    QT_TRANSLATE_NOOP("AppCategory", "Music"),
    QT_TRANSLATE_NOOP("AppCategory", "Social"),
    QT_TRANSLATE_NOOP("AppCategory", "Entertainment"),
    QT_TRANSLATE_NOOP("AppCategory", "Graphics & Design"),
    QT_TRANSLATE_NOOP("AppCategory", "Photography"),
    QT_TRANSLATE_NOOP("AppCategory", "Business"),
    QT_TRANSLATE_NOOP("AppCategory", "Education"),
    QT_TRANSLATE_NOOP("AppCategory", "Finance"),
    QT_TRANSLATE_NOOP("AppCategory", "Lifestyle"),
    QT_TRANSLATE_NOOP("AppCategory", "News"),
    QT_TRANSLATE_NOOP("AppCategory", "Reference"),
    QT_TRANSLATE_NOOP("AppCategory", "Travel"),
    QT_TRANSLATE_NOOP("AppCategory", "Weather"),
    QT_TRANSLATE_NOOP("AppCategory", "Sports"),
    QT_TRANSLATE_NOOP("AppCategory", "Health & Fitness"),
    QT_TRANSLATE_NOOP("AppCategory", "Medical"),
    QT_TRANSLATE_NOOP("AppCategory", "Books"),
    QT_TRANSLATE_NOOP("AppCategory", "Navigation"),
    QT_TRANSLATE_NOOP("AppCategory", "Shopping"),
    QT_TRANSLATE_NOOP("AppCategory", "Food & Drink"),
    QT_TRANSLATE_NOOP("AppCategory", "Games"),
    QT_TRANSLATE_NOOP("AppCategory", "Other"),
};

// Lowercases the rest of the word too, so "DIY" becomes "Diy"; an empty word stays empty.
QString capitalized(const QString& word)
{
    return word.left(1).toUpper() + word.mid(1).toLower();
}

} // namespace

namespace AppCategory {

QString title(const std::optional<QString>& categoryType)
{
    const QLatin1String categoryPrefix(prefix);
    if (!categoryType || !categoryType->startsWith(categoryPrefix))
        return other;
    const QString suffix = categoryType->mid(categoryPrefix.size());
    // The exact rows are tried before the two general rules below, so a suffix with a row keeps
    // its listed title even where its words would give another: "social-networking" is "Social",
    // not "Social Networking".
    for (const TitleRow& row : titles) {
        if (suffix == QLatin1String(row.suffix))
            return QString::fromLatin1(row.title);
    }
    // Matches anywhere in the suffix, so both "games" and "puzzle-games" give "Games".
    if (suffix.contains(QLatin1String("games")))
        return QStringLiteral("Games");

    // "arts-and-crafts" becomes "Arts & Crafts". Empty parts are dropped, so a bare prefix or a
    // suffix of hyphens alone leaves no words and ends up under "Other".
    QStringList words = suffix.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return other;
    for (QString& word : words)
        word = word == QLatin1String("and") ? QStringLiteral("&") : capitalized(word);
    return words.join(QLatin1Char(' '));
}

std::optional<QString> desktopCategoryType(const QStringList& categories)
{
    // The entry's own order decides, not the table's: "Office" before "Network" gives the
    // productivity type, and the reverse gives the internet one. Names without a row are passed
    // over.
    for (const QString& category : categories) {
        for (const DesktopCategoryRow& row : desktopCategories) {
            if (category == QLatin1String(row.category))
                return QLatin1String(prefix) + QLatin1String(row.suffix);
        }
    }
    return std::nullopt;
}

QString displayName(const QString& title)
{
    for (const char* known : knownTitles) {
        if (title == QLatin1String(known))
            return QCoreApplication::translate("AppCategory", known);
    }
    return title;
}

} // namespace AppCategory
