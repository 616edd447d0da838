#pragma once

#include <QWidget>

class LauncherLabel;
class QVBoxLayout;

// One section of the preferences form in the grouped style: its title, then a rounded box
// holding its rows one under the other, a thin line between each two rows that are shown.
class PreferencesSection : public QWidget {
    Q_OBJECT
public:
    explicit PreferencesSection(const QString& title, QWidget* parent = nullptr);

    QString title() const;
    // The content goes at the end in a padded row of its own, which the section takes over and
    // answers; hiding that row takes the content and its line out of the box.
    QWidget* addRow(QWidget* content);
    // The rows in order, shown or not.
    QList<QWidget*> rows() const { return m_rows; }

private:
    LauncherLabel* m_title;
    QWidget* m_box;
    QVBoxLayout* m_rowLayout;
    QList<QWidget*> m_rows;
};
