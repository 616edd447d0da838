#include "Core/LocalizedCompare.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

namespace {

QLocale collationLocale()
{
    QLocale locale;
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// QCollator is not safe to share between threads, and building one is costly, so each thread
// keeps one and rebuilds it only when the default locale changes.
QCollator& collator()
{
    thread_local QString localeName;
    thread_local QCollator instance;
    const QLocale locale = collationLocale();
    if (locale.name() != localeName || localeName.isEmpty()) {
        localeName = locale.name();
        instance = QCollator(locale);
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
