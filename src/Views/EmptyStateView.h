#pragma once

#include <QWidget>

class QLabel;

// What a list shows when it has nothing: a symbol, a title and a line of detail, centred.
class EmptyStateView : public QWidget {
    Q_OBJECT
public:
    EmptyStateView(const QString& title, const QString& symbol, const QString& detail,
                   QWidget* parent = nullptr);

    QString title() const;
    QString detail() const;

private:
    QLabel* m_title;
    QLabel* m_detail;
};
