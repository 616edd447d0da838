#pragma once

#include "Core/FooterHints.h"

#include <QWidget>

// The footer's row of key caps and what each key does, in the secondary colour.
class KeyboardHints : public QWidget {
    Q_OBJECT
public:
    static constexpr int spacing = 12;   // between two hints
    static constexpr int capSpacing = 5; // between a key cap and its label
    static constexpr int pixelSize = 11;
    static constexpr int capPadding = 5; // left and right of the key text
    static constexpr int capHeight = 19;
    static constexpr double capRadius = 4;
    static constexpr double capFill = 0.045;
    static constexpr double capOutline = 0.07;

    explicit KeyboardHints(QWidget* parent = nullptr);

    void setHints(const QList<FooterHints::Hint>& hints);
    const QList<FooterHints::Hint>& hints() const { return m_hints; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<FooterHints::Hint> m_hints;
};
