/*
 * Lays out and paints a symbol with wrapped text beside it. textRect() does the measuring for
 * heightForWidth(), sizeHint() and paintEvent() alike, so the height asked of the layout matches
 * the text drawn.
 */
#include "Views/LauncherNotices.h"

#include "Views/LauncherFonts.h"
#include "Views/Symbols.h"

#include <QPainter>

namespace {
constexpr int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
} // namespace

ShortcutErrorNotice::ShortcutErrorNotice(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFont(LauncherFonts::font(pixelSize));
    setAccessibleDescription(tr("Open Preferences to choose another shortcut"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QRect ShortcutErrorNotice::textRect(int width) const
{
    const int left = padding + symbolSize + spacing;
    // At a width of 300 the text starts at 10 + 14 + 6 = 30 and is 300 - 30 - 10 = 260 wide; very
    // narrow widths stop at 1.
    const int textWidth = std::max(1, width - left - padding);
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, textWidth, 10000), textFlags, text());
    // A text lower than the symbol still takes 14 pixels, so the least height is 14 + 20 = 34.
    return {left, padding, textWidth, std::max(bounds.height(), symbolSize)};
}

int ShortcutErrorNotice::heightForWidth(int width) const
{
    return textRect(width).height() + 2 * padding;
}

QSize ShortcutErrorNotice::sizeHint() const
{
    const int width = 300;
    return {width, heightForWidth(width)};
}

void ShortcutErrorNotice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Symbols::paint(painter, QStringLiteral("keyboard.badge.ellipsis"),
                   QRectF(padding, padding, symbolSize, symbolSize), orange);
    painter.setPen(orange);
    painter.drawText(textRect(width()), textFlags, text());
}
