#include "Platform/Linux/DesktopActivationPolicy.h"

void DesktopActivationPolicy::setActivationPolicy(ActivationPolicy policy)
{
    m_policy = policy;
    emit activationPolicyChanged(policy);
}
