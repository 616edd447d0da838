#pragma once

#include "Core/SearchEntry.h"

#include <QAbstractListModel>
#include <QList>

#include <optional>

// The ranked results as rows, replaced whole once per change of the query or the entries.
class SearchResultsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { selectedRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    void setEntries(QList<SearchEntry> entries);
    const QList<SearchEntry>& entries() const { return m_entries; }
    const SearchEntry& entry(int row) const { return m_entries.at(row); }

    // The highlighted entry's id; its row repaints when it changes.
    void setSelection(const std::optional<QString>& id);
    // The row of the entry with this id; -1 when none.
    int rowOf(const std::optional<QString>& id) const;
    int selectedRow() const { return m_selectedRow; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void refreshRow(int row);

    QList<SearchEntry> m_entries;
    std::optional<QString> m_selection;
    int m_selectedRow = -1;
};
