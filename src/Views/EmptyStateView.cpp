/*
 * Builds the placeholder once, in the constructor, as a vertical stack of symbol, title and
 * detail; after that the class only reads its two texts back.
 */
#include "Views/EmptyStateView.h"

#include "Views/LauncherLabel.h"
#include "Views/SymbolView.h"

#include <QVBoxLayout>

namespace {
constexpr int padding = 30;
constexpr int symbolSize = 28;
constexpr int titlePixelSize = 14;
constexpr int detailPixelSize = 12;
constexpr int spacing = 8;
} // namespace

EmptyStateView::EmptyStateView(const QString& title, const QString& symbol, const QString& detail,
                               QWidget* parent)
    : QWidget(parent), m_title(new LauncherLabel(title, titlePixelSize, QFont::DemiBold)),
      m_detail(new LauncherLabel(detail, detailPixelSize, QFont::Normal, LauncherLabel::Tone::secondary))
{
    auto* icon = new SymbolView(symbol, symbolSize, this);
    m_title->setAlignment(Qt::AlignCenter);
    m_detail->setAlignment(Qt::AlignCenter);
    m_detail->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);
    // The two stretches share the spare height 1 to 2, so the stack sits above the middle: of 90
    // spare pixels, 30 go above it and 60 below.
    layout->addStretch(1);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(m_title);
    layout->addWidget(m_detail);
    layout->addStretch(2);
}

QString EmptyStateView::title() const
{
    return m_title->text();
}

QString EmptyStateView::detail() const
{
    return m_detail->text();
}
