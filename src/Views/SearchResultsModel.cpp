/*
 * Holds the result rows and works out which one is highlighted. The selection is kept as an id,
 * and m_selectedRow is derived from it whenever the entries or the id change. An id with no entry
 * yet therefore takes effect once a later setEntries brings it.
 */
#include "Views/SearchResultsModel.h"

void SearchResultsModel::setEntries(QList<SearchEntry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    m_selectedRow = rowOf(m_selection);
    endResetModel();
}

void SearchResultsModel::setSelection(const std::optional<QString>& id)
{
    if (id == m_selection)
        return;
    m_selection = id;
    // The old row must be read before it is overwritten: both it and the new row need a repaint.
    const int previous = m_selectedRow;
    m_selectedRow = rowOf(id);
    refreshRow(previous);
    refreshRow(m_selectedRow);
}

int SearchResultsModel::rowOf(const std::optional<QString>& id) const
{
    if (!id)
        return -1;
    for (qsizetype row = 0; row < m_entries.size(); ++row) {
        if (m_entries.at(row).id == *id)
            return int(row);
    }
    return -1;
}

void SearchResultsModel::refreshRow(int row)
{
    // A row of -1 means there is none, so nothing is repainted for it.
    if (row < 0 || row >= m_entries.size())
        return;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {selectedRole});
}

int SearchResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const SearchEntry& entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return entry.name;
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return entry.detail;
    case selectedRole:
        return index.row() == m_selectedRow;
    default:
        return {};
    }
}
