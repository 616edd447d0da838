#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

// The letter strip along the application list: a column of section tokens, thinned to fit,
// with the current section highlighted. Pressing and dragging over it asks to jump to each
// token the pointer reaches, once per token per pass. One token can stand for two sections
// (E, É, E), so the strip also speaks of positions in `letters`.
class JumpStrip : public QWidget {
    Q_OBJECT
public:
    explicit JumpStrip(QWidget* parent = nullptr);

    void setLetters(const QStringList& letters);
    void setCurrent(const std::optional<QString>& current);
    // The current section by its position in `letters`; overrides setCurrent() while set.
    void setCurrentPosition(std::optional<qsizetype> position);
    const QStringList& letters() const { return m_letters; }
    QStringList visibleTokens() const;
    // The token under the pointer during a drag.
    const std::optional<QString>& active() const { return m_active; }

    QSize sizeHint() const override;

signals:
    void jump(const QString& token);
    // With jump(): the token's position in `letters`.
    void jumpTo(qsizetype position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void track(double y);

    QStringList m_letters;
    // The position of the token in `letters` that the n-th visible row shows.
    qsizetype letterPosition(qsizetype visibleRow) const;

    std::optional<QString> m_current;
    std::optional<qsizetype> m_currentPosition;
    std::optional<QString> m_active;
    std::optional<qsizetype> m_activeRow; // the visible row of m_active
};
