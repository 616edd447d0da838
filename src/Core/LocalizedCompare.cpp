#include "Core/LocalizedCompare.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <optional>

namespace {

QLocale collationLocale(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// QCollator is not safe to share between threads, and building one is costly, so each thread
// keeps one and rebuilds it only when the default locale changes. Sorting a long list asks
// for it once per name, so the check compares locales rather than building their names.
QCollator& collator()
{
    thread_local std::optional<QLocale> defaultLocale;
    thread_local QCollator instance;
    const QLocale current;
    if (!defaultLocale || *defaultLocale != current) {
        defaultLocale = current;
        instance = QCollator(collationLocale(current));
        instance.setCaseSensitivity(Qt::CaseInsensitive);
        instance.setNumericMode(true);
        instance.setIgnorePunctuation(false);
    }
    return instance;
}

} // namespace

namespace LocalizedCompare {

int compare(const QString& a, const QString& b)
{
    return collator().compare(a, b);
}

QCollatorSortKey sortKey(const QString& name)
{
    return collator().sortKey(name);
}

} // namespace LocalizedCompare
