#pragma once

#include "Platform/ActivationPolicyController.h"

// The panel is a tool window under either policy, so there is no task-list entry to switch on
// or off here; the policy is kept for the shell, which follows the signal with what the
// desktop allows.
class DesktopActivationPolicy : public ActivationPolicyController {
    Q_OBJECT
public:
    using ActivationPolicyController::ActivationPolicyController;

    ActivationPolicy activationPolicy() const override { return m_policy; }
    void setActivationPolicy(ActivationPolicy policy) override;

private:
    ActivationPolicy m_policy = ActivationPolicy::regular;
};
