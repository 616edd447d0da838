#pragma once

#include <QWidget>

class AppState;
class QLabel;
class QLineEdit;

// What the panel shows until the launcher view arrives: the search field, bound both ways to
// the state store's query and focused whenever the store renews its focus token, and a line
// that says the rest is still to come.
class PlaceholderLauncherView : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderLauncherView(AppState& state, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_search; }
    QLabel* note() const { return m_note; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLineEdit* m_search;
    QLabel* m_note;
};
