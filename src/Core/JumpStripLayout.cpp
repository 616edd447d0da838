/*
 * Thins the letters to fit, centres the column and maps a pointer to a row. columnTop and indexAt
 * expect the count of visible tokens, not of all letters.
 */
#include "Core/JumpStripLayout.h"

#include <algorithm>
#include <cmath>

namespace JumpStripLayout {

int step(qsizetype letterCount, double height)
{
    // 26 letters in a height of 100 give ceil(338 / 100) = 4, which leaves 7 tokens.
    const int step = int(std::ceil(double(letterCount) * rowHeight / std::max(height, 1.0)));
    return std::max(step, 1);
}

QStringList visibleTokens(const QStringList& letters, double height)
{
    const int every = step(letters.size(), height);
    QStringList visible;
    for (qsizetype i = 0; i < letters.size(); i += every)
        visible.append(letters.at(i));
    return visible;
}

double columnTop(qsizetype visibleCount, double height)
{
    return (height - double(visibleCount) * rowHeight) / 2;
}

int indexAt(double y, qsizetype visibleCount, double height)
{
    if (visibleCount <= 0)
        return -1;
    const double row = std::floor((y - columnTop(visibleCount, height)) / rowHeight);
    return int(std::clamp(row, 0.0, double(visibleCount - 1)));
}

} // namespace JumpStripLayout
