#pragma once

#include "Platform/StatusDropView.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class QMenu;

// The application's status item: its glyph, tooltip and menu, and what clicks on it ask for.
// The application connects the signals: a left click toggles the panel near the pointer,
// "Open Vantorel" shows it there, "Preferences…" shows the preferences, "Quit Vantorel" quits.
// The item is put up whether or not a tray host runs now (isAvailable()); it docks in one that
// starts later.
class StatusBar : public QObject {
    Q_OBJECT
public:
    enum class Button { left, right };
    enum class ClickAction { toggle, openMenu };

    explicit StatusBar(QObject* parent = nullptr);
    ~StatusBar() override;

    // A right click, or a left click with Control held, opens the menu; a left click toggles.
    static ClickAction clickAction(Button button, Qt::KeyboardModifiers modifiers);

    // The glyph, three rows of a small square and a bar, in a square of `pixels` (18, or 36 for
    // high density) filled with `color` on transparency.
    static QImage glyphImage(int pixels, const QColor& color = Qt::black);
    // The glyph as the tray shows it: filled light, outlined dark, on transparency.
    static inline const QColor trayGlyphFill{0xf4, 0xf4, 0xf4};
    static inline const QColor trayGlyphOutline{0x1c, 0x1c, 0x1e};
    static QImage trayGlyphImage(int pixels);
    // The tray glyph in the sizes trays ask for.
    static QIcon glyphIcon();
    static QString toolTip();
    static QString accessibleName() { return QStringLiteral("Vantorel"); }

    // Whether a tray host shows items now.
    virtual bool isAvailable() const = 0;
    // Puts the item up, to dock in a tray host now or once one starts.
    virtual void install() = 0;
    virtual bool isInstalled() const = 0;
    // The name of the screen the item sits on, when the tray tells.
    virtual std::optional<QString> screenName() const = 0;

    // The menu the item opens: "Open Vantorel", "Preferences…", a separator, "Quit Vantorel".
    QMenu& menu() const { return *m_menu; }

    // The drag target laid over the item; the status bar only passes drags on to it.
    void setDropTarget(StatusDropView* target) { m_dropTarget = target; }
    StatusDropView* dropTarget() const { return m_dropTarget; }

signals:
    void toggleRequested();
    void openRequested();
    void preferencesRequested();
    void quitRequested();

private:
    std::unique_ptr<QMenu> m_menu;
    QPointer<StatusDropView> m_dropTarget;
};
