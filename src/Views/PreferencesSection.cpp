/*
 * Lays out one titled group of form rows and draws the rounded box behind them. addRow puts each
 * row in two places: the box's layout, which positions it, and m_rows, which the box reads while
 * painting to find where the separators go. The box holds that list by reference, so it sees new
 * rows without being told.
 */
#include "Views/PreferencesSection.h"

#include "Views/LauncherLabel.h"
#include "Views/LauncherPalette.h"
#include "Views/PreferencesMetrics.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The section's box: the rows' background, their border and the lines between them.
class SectionBox : public QWidget {
public:
    SectionBox(const QList<QWidget*>& rows, QWidget* parent) : QWidget(parent), m_rows(rows) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        using namespace PreferencesMetrics;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side, so the 1-pixel pen, centred on the path, covers whole
        // pixels: a width of 100 gives edges at 0.5 and 99.5.
        const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(bounds, boxRadius, boxRadius);
        painter.fillPath(shape, LauncherPalette::primary(palette(), boxFillOpacity));
        painter.setPen(QPen(LauncherPalette::primary(palette(), boxBorderOpacity), 1));
        painter.drawPath(shape);

        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(LauncherPalette::separator(palette(), rowSeparatorOpacity), 1));
        const QWidget* previous = nullptr;
        for (const QWidget* row : m_rows) {
            // Asks whether the row itself is hidden, not whether the window is on screen. A hidden
            // row is skipped, so its neighbours share one line.
            if (!row->isVisibleTo(this))
                continue;
            if (previous) {
                // bottom() is the last pixel inside the row: with rows at 0 to 39 and from 40, y
                // is (39 + 40 + 1) / 2 = 40.
                const int y = (previous->geometry().bottom() + row->geometry().top() + 1) / 2;
                painter.drawLine(rowPadding.left(), y, width() - rowPadding.right() - 1, y);
            }
            previous = row;
        }
    }

private:
    const QList<QWidget*>& m_rows;
};

} // namespace

// m_rows is declared after m_box, so it is not yet constructed when the box receives it; the box's
// constructor may bind the reference but must not read the list.
PreferencesSection::PreferencesSection(const QString& title, QWidget* parent)
    : QWidget(parent),
      m_title(new LauncherLabel(title, PreferencesMetrics::sectionTitlePixelSize, QFont::DemiBold)),
      m_box(new SectionBox(m_rows, this)), m_rowLayout(new QVBoxLayout(m_box))
{
    using namespace PreferencesMetrics;
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(sectionTitleSpacing);
    m_title->setContentsMargins(rowPadding.left(), 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_box);
}

QString PreferencesSection::title() const
{
    return m_title->text();
}

QWidget* PreferencesSection::addRow(QWidget* content)
{
    auto* row = new QWidget(m_box);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(PreferencesMetrics::rowPadding);
    layout->addWidget(content);
    m_rowLayout->addWidget(row);
    m_rows.append(row);
    return row;
}
