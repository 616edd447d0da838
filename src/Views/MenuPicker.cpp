/*
 * A labelled drop-down whose choices carry values: code adds and sets them silently, while a
 * changed choice in the menu emits its value through chosen.
 */
#include "Views/MenuPicker.h"

#include "Views/LauncherLabel.h"
#include "Views/PreferencesMetrics.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace {

// A pop-up menu changes only when a choice is made: the wheel scrolls the form it sits in.
class PopUpMenu : public QComboBox {
public:
    // StrongFocus accepts Tab and clicks but not the wheel, so scrolling past does not take the
    // focus.
    PopUpMenu() { setFocusPolicy(Qt::StrongFocus); }

protected:
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

} // namespace

MenuPicker::MenuPicker(const QString& label, QWidget* parent)
    : AdaptiveRow(new LauncherLabel(label, PreferencesMetrics::bodyPixelSize), new PopUpMenu,
                  PreferencesMetrics::narrowPickerSpacing, NarrowTrailing::stretched, parent)
{
    menu()->setAccessibleName(label);
    menu()->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(menu(), &QComboBox::currentIndexChanged, this,
            [this](int index) { emit chosen(menu()->itemData(index)); });
}

QLabel* MenuPicker::label() const
{
    return static_cast<QLabel*>(leading());
}

QComboBox* MenuPicker::menu() const
{
    // The cast holds because the constructor passes a PopUpMenu as the trailing widget.
    return static_cast<QComboBox*>(trailing());
}

void MenuPicker::addChoice(const QString& title, const QVariant& value)
{
    // The first item added to an empty combo box becomes current, which would otherwise emit
    // chosen.
    const QSignalBlocker quiet(menu());
    menu()->addItem(title, value);
}

void MenuPicker::setCurrentValue(const QVariant& value)
{
    const QSignalBlocker quiet(menu());
    // For an unknown value findData gives -1, which clears the choice; currentValue is then an
    // invalid QVariant.
    menu()->setCurrentIndex(menu()->findData(value));
}

QVariant MenuPicker::currentValue() const
{
    return menu()->currentData();
}
