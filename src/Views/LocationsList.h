#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

class LauncherLabel;
class QListWidget;

// The extra application folders: one row per path in stored order, each on one line shortened
// in the middle with the whole path as its tooltip; one row can be selected. The list is
// 120 points high with rows and 70 without, and then says "No additional folders".
class LocationsList : public QWidget {
    Q_OBJECT
public:
    explicit LocationsList(QWidget* parent = nullptr);

    // Rebuilds the rows when the paths differ from those shown; the selected path stays
    // selected while it is listed.
    void setLocations(const QStringList& locations);
    QStringList locations() const { return m_locations; }
    // Selects the row of the path, or none; announces nothing.
    void select(const std::optional<QString>& path);

    QListWidget* list() const { return m_list; }
    LauncherLabel* emptyText() const { return m_empty; }

signals:
    // The user selected a row (its path) or cleared the selection (none).
    void selectionChanged(const std::optional<QString>& path);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<QString> selectedPath() const;

    QListWidget* m_list;
    LauncherLabel* m_empty;
    QStringList m_locations;
};
