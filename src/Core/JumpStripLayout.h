#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The letter strip beside the application list: which tokens fit into its height and which
// one the pointer is over. Tokens stand in a column of rows centred in the strip.
namespace JumpStripLayout {

inline constexpr double rowHeight = 13;
inline constexpr double width = 16;
// The running applications' section.
inline const QString runningToken = QStringLiteral("•");

// Every step-th token is shown, so that they fit into the height; 1 shows them all.
int step(qsizetype letterCount, double height);
QStringList visibleTokens(const QStringList& letters, double height);
// The top of the centred column.
double columnTop(qsizetype visibleCount, double height);
// The visible token's position under a pointer at `y`, kept within the column; -1 without tokens.
int indexAt(double y, qsizetype visibleCount, double height);

} // namespace JumpStripLayout
