#include "Views/AdaptiveRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

AdaptiveRow::AdaptiveRow(QWidget* leading, QWidget* trailing, int narrowSpacing,
                         NarrowTrailing narrowTrailing, QWidget* parent)
    : QWidget(parent), m_leading(leading), m_trailing(trailing), m_narrowSpacing(narrowSpacing),
      m_narrowTrailing(narrowTrailing)
{
    m_leading->setParent(this);
    m_trailing->setParent(this);
    arrange();
}

void AdaptiveRow::setNarrow(bool narrow)
{
    if (narrow == m_narrow)
        return;
    m_narrow = narrow;
    arrange();
}

void AdaptiveRow::arrange()
{
    // The old layout goes, the parts stay: they are this widget's children, not the layout's.
    delete layout();
    if (m_narrow) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(m_narrowSpacing);
        column->addWidget(m_leading, 0, Qt::AlignLeft);
        column->addWidget(m_trailing, 0,
                          m_narrowTrailing == NarrowTrailing::stretched ? Qt::Alignment() : Qt::AlignLeft);
    } else {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_leading, 0, Qt::AlignVCenter);
        row->addStretch(1);
        row->addWidget(m_trailing, 0, Qt::AlignVCenter);
    }
    // Placed now rather than on the next layout pass, so the parts never keep the old
    // arrangement's geometry inside the new one, whatever else is queued first.
    if (isVisible())
        layout()->activate();
}
