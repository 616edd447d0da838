#pragma once

#include <QDateTime>

#include <compare>

// A moment, kept as the library file writes it: seconds (with fraction) since
// 2001-01-01 00:00:00 UTC. Keeping the double itself makes a read-then-write exact.
struct Date {
    static constexpr qint64 referenceUnixSeconds = 978307200;

    double secondsSinceReference = 0;

    static Date now() { return fromDateTime(QDateTime::currentDateTimeUtc()); }
    static Date fromDateTime(const QDateTime& moment)
    {
        return {double(moment.toMSecsSinceEpoch() - referenceUnixSeconds * 1000) / 1000.0};
    }
    QDateTime toDateTime() const
    {
        return QDateTime::fromMSecsSinceEpoch(
            qint64(secondsSinceReference * 1000.0) + referenceUnixSeconds * 1000, Qt::UTC);
    }
    Date addingSeconds(double seconds) const { return {secondsSinceReference + seconds}; }
    double secondsSince(const Date& earlier) const
    {
        return secondsSinceReference - earlier.secondsSinceReference;
    }

    friend auto operator<=>(const Date&, const Date&) = default;
};
