#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

// One interface symbol on its own, in the secondary colour unless given another.
class SymbolView : public QWidget {
    Q_OBJECT
public:
    SymbolView(const QString& symbol, int pixelSize, QWidget* parent = nullptr);

    void setColor(const std::optional<QColor>& color);
    const QString& symbol() const { return m_symbol; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    std::optional<QColor> m_color;
};
