#pragma once

#include "Platform/Workspace.h"

#include <QObject>

// How this application presents itself on the desktop: regular (a task-list entry) or
// accessory (shown only on demand). Implementations record the requested policy and tell the
// shell, which applies what the desktop allows.
class ActivationPolicyController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ActivationPolicyController() override = default;

    virtual ActivationPolicy activationPolicy() const = 0;
    virtual void setActivationPolicy(ActivationPolicy policy) = 0;

signals:
    // After every request, also one that repeats the current policy.
    void activationPolicyChanged(ActivationPolicy policy);
};
