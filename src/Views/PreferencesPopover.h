#pragma once

#include "Views/CardOverlay.h"

#include <QRectF>

#include <functional>
#include <optional>

class LauncherButton;
class LauncherLabel;

// The inline preferences: a popover over the dimmed card, above the footer's Preferences
// button and pointing down at it, with a header and the preferences screen below it.
// A click on the dimming closes it.
class PreferencesPopover : public CardOverlay {
    Q_OBJECT
public:
    static constexpr int headerSpacing = 12;
    static constexpr QMargins headerPadding{12, 9, 12, 9};
    static constexpr int titlePixelSize = 15;
    static constexpr int notePixelSize = 11;
    static constexpr int closePixelSize = 11;
    static constexpr int closeSide = 24;

    // `content` is the preferences screen; the popover takes it over.
    PreferencesPopover(QWidget* card, QWidget* content);

    // Where the Preferences button is on the card, and whether the layout is compact; the
    // popover is placed from both.
    void setAnchor(const std::optional<QRectF>& button, bool compact);
    const std::optional<QRectF>& anchor() const { return m_button; }

    LauncherButton* closeButton() const { return m_close; }
    QWidget* content() const { return m_content; }

signals:
    void closeRequested();

protected:
    QRect boxGeometry(const QSize& card) const override;
    void paintAboveDimming(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::optional<QRectF> m_button;
    bool m_compact = false;
    LauncherButton* m_close;
    QWidget* m_content;
};
