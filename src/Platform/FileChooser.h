#pragma once

#include "Core/Location.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// The modal open panels: the user picks existing files or folders. Each request answers once,
// later, on the main thread, with the chosen items in the panel's order; a cancelled panel
// answers with none.
class FileChooser : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const QList<Location>& chosen)>;

    using QObject::QObject;
    ~FileChooser() override = default;

    // Several files and folders at once, under the platform's usual title and button.
    virtual void chooseFiles(Completion completion) = 0;
    // One folder, files not choosable.
    virtual void chooseFolder(Completion completion) = 0;
    // One file or folder to stand in for an item that was lost; the message says which.
    virtual void repair(const QString& message, Completion completion) = 0;

    // While a panel is open the rest of the program keeps still (no hot key, no hiding).
    virtual bool isOpen() const = 0;

signals:
    void openChanged(bool open);
};
