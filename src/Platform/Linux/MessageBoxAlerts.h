#pragma once

#include "Platform/Alerts.h"

// Alerts as application-modal message boxes.
class MessageBoxAlerts final : public Alerts {
public:
    int run(const Alert& alert) override;
};
