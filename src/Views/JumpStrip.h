#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

// The letter strip along the application list: a column of section tokens, thinned to fit,
// with the current section highlighted. Pressing and dragging over it asks to jump to each
// token the pointer reaches, once per token per pass.
class JumpStrip : public QWidget {
    Q_OBJECT
public:
    explicit JumpStrip(QWidget* parent = nullptr);

    void setLetters(const QStringList& letters);
    void setCurrent(const std::optional<QString>& current);
    const QStringList& letters() const { return m_letters; }
    QStringList visibleTokens() const;
    // The token under the pointer during a drag.
    const std::optional<QString>& active() const { return m_active; }

    QSize sizeHint() const override;

signals:
    void jump(const QString& token);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void track(double y);

    QStringList m_letters;
    std::optional<QString> m_current;
    std::optional<QString> m_active;
};
