#pragma once

#include <QDebug>
#include <QTest>
#include <QVariant>

#include <algorithm>

namespace VariantTesting {

// QVariant's own == converts between types; a value read from or kept in a store must keep its
// exact type, down to every element of its lists and dictionaries.
inline bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.typeId() != b.typeId())
        return false;
    if (a.typeId() == QMetaType::QVariantList) {
        const QVariantList left = a.toList(), right = b.toList();
        return left.size() == right.size() && std::equal(left.begin(), left.end(), right.begin(), sameValue);
    }
    if (a.typeId() == QMetaType::QVariantMap) {
        const QVariantMap left = a.toMap(), right = b.toMap();
        return left.keys() == right.keys() && std::equal(left.begin(), left.end(), right.begin(), sameValue);
    }
    return a == b;
}

inline QString describe(const QVariant& value)
{
    QString text;
    QDebug(&text) << value;
    return text;
}

} // namespace VariantTesting

#define COMPARE_VALUE(actual, expected)                                                                      \
    QVERIFY2(VariantTesting::sameValue(actual, expected),                                                    \
             qPrintable(QStringLiteral("got %1, expected %2")                                                \
                            .arg(VariantTesting::describe(actual), VariantTesting::describe(expected))))
