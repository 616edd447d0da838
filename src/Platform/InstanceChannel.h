#pragma once

#include "Core/BuildInfo.h"

#include <QObject>
#include <QString>

// Keeps Vantorel to one running copy per user. The first copy claims the channel and listens;
// a later copy that reaches it sends the show message, so that the first copy shows its
// panel, and then ends without building anything of its own.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    enum class Claim {
        first,       // this copy is the one: it listens and reports showRequested()
        another,     // another copy runs and was told to show itself: end this one
        unavailable, // no channel could be set up; run alone
    };

    using QObject::QObject;
    ~InstanceChannel() override = default;

    // The message a second copy sends: the bundle identifier (or "Vantorel" without one)
    // followed by ".show".
    static QString
    showMessage(const QString& bundleIdentifier = QString::fromLatin1(BuildInfo::bundleIdentifier))
    {
        return (bundleIdentifier.isEmpty() ? QStringLiteral("Vantorel") : bundleIdentifier) +
               QStringLiteral(".show");
    }

    virtual Claim claim() = 0;

signals:
    void showRequested();
};
