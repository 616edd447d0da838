#pragma once

#include "Core/Location.h"

#include <QHash>
#include <QString>

#include <optional>

// One installed application as the catalog scan found it.
class CatalogApp {
public:
    CatalogApp() = default;
    // url: the bundle's location with symbolic links resolved and the path standardized.
    CatalogApp(Location url, QString name, std::optional<QString> bundleID,
               std::optional<QString> categoryType = std::nullopt);

    const Location& url() const { return m_url; }
    const QString& name() const { return m_name; }
    const std::optional<QString>& bundleID() const { return m_bundleID; }
    const std::optional<QString>& categoryType() const { return m_categoryType; }
    void setCategoryType(std::optional<QString> categoryType) { m_categoryType = std::move(categoryType); }

    // The bundle path; unique within one scan result.
    QString id() const { return m_url.path(); }
    // AppCategory::title of the category type.
    QString category() const;
    // The first character of the name upper-cased ("SS" for a sharp s), or "#" when that holds
    // no letter of any script, and for an empty name.
    QString section() const;

    friend bool operator==(const CatalogApp&, const CatalogApp&) = default;

private:
    Location m_url;
    QString m_name;
    std::optional<QString> m_bundleID;
    std::optional<QString> m_categoryType;
};

size_t qHash(const CatalogApp& app, size_t seed = 0);
