#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class LauncherLabel;
class LauncherView;
class QAbstractButton;
class QLineEdit;
class SymbolView;

// The top of the launcher: the search field bound to the store's query, with a clear button
// while something is typed and otherwise the global shortcut as a chip.
class SearchHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int horizontalPadding = 16;
    static constexpr int verticalPadding = 13;
    static constexpr int boxHeight = 44;
    static constexpr int boxPadding = 14;
    static constexpr int boxSpacing = 10;
    static constexpr double boxRadius = 12;
    static constexpr int symbolPixelSize = 17;
    static constexpr int fieldPixelSize = 16;
    static constexpr int chipPixelSize = 12;

    // What stands at the field's trailing end.
    enum class Accessory { clearButton, nothing, shortcutChip };
    static Accessory accessory(const QString& query, const std::optional<QString>& shortcutError);

    explicit SearchHeader(LauncherView& view, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QAbstractButton* clearButton() const { return m_clear; }
    LauncherLabel* shortcutChip() const { return m_chip; }
    Accessory shownAccessory() const { return m_accessory; }
    bool fieldFocused() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateAccessory();
    void updateFocusLook();

    LauncherView& m_view;
    SymbolView* m_symbol;
    QLineEdit* m_field;
    QAbstractButton* m_clear;
    LauncherLabel* m_chip;
    Accessory m_accessory = Accessory::nothing;
};
