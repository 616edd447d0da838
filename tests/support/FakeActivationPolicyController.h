/*
 * Keeps the policy in memory, starting from regular, and logs requests in order.
 */
#pragma once

#include "Platform/ActivationPolicyController.h"

#include <QList>

// Records every policy it is asked for.
class FakeActivationPolicyController : public ActivationPolicyController {
    Q_OBJECT
public:
    using ActivationPolicyController::ActivationPolicyController;

    ActivationPolicy activationPolicy() const override { return m_policy; }
    void setActivationPolicy(ActivationPolicy policy) override
    {
        // State and log change before the signal, so a slot reads the new policy; repeating the
        // current policy is logged and signalled too.
        m_policy = policy;
        requests.append(policy);
        emit activationPolicyChanged(policy);
    }

    QList<ActivationPolicy> requests;

private:
    ActivationPolicy m_policy = ActivationPolicy::regular;
};
