#pragma once

#include "Views/AdaptiveRow.h"

#include <QVariant>

class QComboBox;
class QLabel;

// A labelled choice of the preferences form. Wide: the label on the left, the choices in a
// pop-up menu on the right. Narrow: the label above the menu, which takes the row's width.
// Each choice has a title and stands for a value; a different choice the user makes is
// announced with its value, a value set from outside is not.
class MenuPicker : public AdaptiveRow {
    Q_OBJECT
public:
    explicit MenuPicker(const QString& label, QWidget* parent = nullptr);

    void addChoice(const QString& title, const QVariant& value);
    // Shows the choice standing for the value (none when no choice does).
    void setCurrentValue(const QVariant& value);
    QVariant currentValue() const;

    QLabel* label() const;
    QComboBox* menu() const;

signals:
    void chosen(const QVariant& value);
};
