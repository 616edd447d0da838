/*
 * Shows paths as rows of a list, with a label laid over it when there are none. Rebuilding and
 * selecting from code run with the list's signals blocked, so selectionChanged comes from changes
 * made in the list itself. The path kept in each item's UserRole ties rows to paths in both
 * directions.
 */
#include "Views/LocationsList.h"

#include "Core/PreferencesLayout.h"
#include "Views/LauncherLabel.h"
#include "Views/PreferencesMetrics.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

LocationsList::LocationsList(QWidget* parent)
    : QWidget(parent), m_list(new QListWidget(this)),
      m_empty(new LauncherLabel(tr("No additional folders"), PreferencesMetrics::captionPixelSize,
                                QFont::Normal, LauncherLabel::Tone::secondary, this))
{
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_list->setWordWrap(false);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setAccessibleName(tr("Additional application locations"));
    connect(m_list, &QListWidget::itemSelectionChanged, this,
            [this] { emit selectionChanged(selectedPath()); });

    m_empty->setAlignment(Qt::AlignCenter);
    // The label lies over the list, outside the layout, so clicks have to pass through it.
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    setFixedHeight(PreferencesLayout::locationsHeight(0));
}

void LocationsList::setLocations(const QStringList& locations)
{
    // An equal list keeps its rows, and with them the selection. A first empty list also returns
    // here, as the constructor has already set the height for no rows.
    if (locations == m_locations && m_list->count() == locations.size())
        return;
    // Read before clear() deletes the items; a path that is no longer listed ends up unselected,
    // without a signal.
    const std::optional<QString> selected = selectedPath();
    m_locations = locations;
    {
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        for (const QString& path : locations) {
            auto* item = new QListWidgetItem(path, m_list);
            item->setToolTip(path);
            item->setData(Qt::UserRole, path);
        }
    }
    select(selected);
    setFixedHeight(PreferencesLayout::locationsHeight(locations.size()));
    m_empty->setVisible(locations.isEmpty());
    m_empty->raise();
}

void LocationsList::select(const std::optional<QString>& path)
{
    const QSignalBlocker quiet(m_list);
    m_list->clearSelection();
    if (!path)
        return;
    // With duplicate paths the first row wins; an unlisted path leaves nothing selected.
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->data(Qt::UserRole).toString() == *path) {
            m_list->item(row)->setSelected(true);
            // NoUpdate moves the keyboard's current row without touching the selection just made.
            m_list->setCurrentRow(row, QItemSelectionModel::NoUpdate);
            return;
        }
    }
}

std::optional<QString> LocationsList::selectedPath() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.first()->data(Qt::UserRole).toString();
}

void LocationsList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Over the middle of the list.
    m_empty->setGeometry(rect());
}
