#pragma once

#include <QAbstractButton>
#include <QRegion>
#include <QWidget>

class AppState;
class FolderTabButton;
class LauncherView;

// In the compact layout the groups panel folds into this column at the card's right edge: a tab
// near its top that brings the panel back. The tab reaches 2 points over the card's edge, so it
// lives beside the column in the launcher view rather than inside it.
class FolderTab : public QWidget {
    Q_OBJECT
public:
    static constexpr int tabWidth = 26; // LauncherPanelController's tab width

    explicit FolderTab(LauncherView& view, QWidget* parent = nullptr);

    FolderTabButton* button() const { return m_button; }
    // Shows the tab while the search field is empty, hides it while a query is typed, and
    // follows the preferences screen (which makes it inert).
    void refresh();
    // The tab's shape on the window, for the window's mask; empty while it is hidden.
    QRegion windowShape() const;

signals:
    void shapeChanged();

protected:
    bool event(QEvent* event) override;

private:
    void place();

    // The store outlives the view: the column is hidden, and so refreshed, while the view is
    // being taken down.
    AppState& m_state;
    FolderTabButton* m_button;
};

// The tab itself: a folder symbol over the vertical word "Groups" on a folder-tab shape. A drag
// coming over it opens the groups panel at once, without a fade, so that the drag goes on onto a
// card.
class FolderTabButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FolderTabButton(QWidget* parent = nullptr);

    // While the preferences screen is up the tab is dimmed like the rest of the launcher and
    // takes no clicks.
    void setDimmed(bool dimmed);
    bool isDimmed() const { return m_dimmed; }

    QSize sizeHint() const override;

signals:
    // A drag of something a group card takes came over the tab.
    void dragEntered();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    // The tab takes a drag's entry, to open the groups under it, and never its drop.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool m_dimmed = false;
};
