#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The title under which the launcher groups an application, derived from the category type
// its bundle declares ("public.app-category.developer-tools" gives "Developer Tools").
namespace AppCategory {

inline const QString other = QStringLiteral("Other");
inline constexpr const char* prefix = "public.app-category.";

struct TitleRow {
    const char* suffix;
    const char* title;
};

// Category suffix (what follows the prefix) to title. Games have no row: every games category
// is caught by the word "games" instead.
inline constexpr std::array<TitleRow, 25> titles{{
    {"productivity", "Productivity"},
    {"utilities", "Utilities"},
    {"developer-tools", "Developer Tools"},
    {"video", "Video"},
    {"music", "Music"},
    {"social-networking", "Social"},
    {"entertainment", "Entertainment"},
    {"graphics-design", "Graphics & Design"},
    {"photography", "Photography"},
    {"business", "Business"},
    {"education", "Education"},
    {"finance", "Finance"},
    {"lifestyle", "Lifestyle"},
    {"news", "News"},
    {"reference", "Reference"},
    {"travel", "Travel"},
    {"weather", "Weather"},
    {"sports", "Sports"},
    {"healthcare-fitness", "Health & Fitness"},
    {"medical", "Medical"},
    {"books", "Books"},
    {"navigation", "Navigation"},
    {"shopping", "Shopping"},
    {"food-and-drink", "Food & Drink"},
    {"magazines-newspapers", "News"},
}};

QString title(const std::optional<QString>& categoryType);

struct DesktopCategoryRow {
    const char* category; // a main category as desktop entries name it ("AudioVideo", "Office")
    const char* suffix;
};

// A desktop entry's Categories value to the category suffix it stands for. "internet" has no
// title row; the word rule titles it "Internet".
inline constexpr std::array<DesktopCategoryRow, 13> desktopCategories{{
    {"AudioVideo", "music"},
    {"Audio", "music"},
    {"Video", "video"},
    {"Development", "developer-tools"},
    {"Education", "education"},
    {"Science", "education"},
    {"Game", "games"},
    {"Graphics", "graphics-design"},
    {"Network", "internet"},
    {"Office", "productivity"},
    {"Settings", "utilities"},
    {"System", "utilities"},
    {"Utility", "utilities"},
}};

// The category type of a desktop entry: the prefix and the suffix of the first of its categories
// that has a row above; none when none has one.
std::optional<QString> desktopCategoryType(const QStringList& categories);

// The text shown for a title: the 26 known titles are translated (context "AppCategory", the
// English title as the key); a title made from the category's own words is shown as it is.
QString displayName(const QString& title);

} // namespace AppCategory
