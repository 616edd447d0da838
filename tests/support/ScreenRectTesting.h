#pragma once

#include "Core/ScreenRect.h"

#include <QMetaType>
#include <QTest>

Q_DECLARE_METATYPE(ScreenRect)

// Lets QCOMPARE print both rectangles when they differ.
inline char* toString(const ScreenRect& rect)
{
    return QTest::toString(
        QStringLiteral("(%1, %2, %3 x %4)").arg(rect.x).arg(rect.y).arg(rect.width).arg(rect.height));
}
