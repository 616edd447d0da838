#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

// A part of a list that is painted rather than a widget, as assistive technology sees it: it has
// no object and no children of its own, its parent is the list's viewport, and it can be pressed.
class PaintedItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit PaintedItemAccessible(QWidget* viewport) : m_viewport(viewport) {}

    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    void* interface_cast(QAccessible::InterfaceType type) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    // A rectangle of the viewport on the screen.
    QRect onScreen(const QRect& local) const;

private:
    QPointer<QWidget> m_viewport;
};

// The viewport of a list of painted parts: one item per part on screen, each made the first time
// it is asked for and then kept under its key, so that a part keeps its item while the list
// scrolls or changes around it.
class PaintedListAccessible : public QAccessibleWidget {
public:
    PaintedListAccessible(QWidget* viewport, QString name);

    QString text(QAccessible::Text type) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

protected:
    QAccessibleInterface* item(const QString& key, const std::function<QAccessibleInterface*()>& make) const;

private:
    QString m_name;
    mutable QHash<QString, QAccessible::Id> m_items;
};
