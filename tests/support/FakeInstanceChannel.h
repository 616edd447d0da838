#pragma once

#include "Platform/InstanceChannel.h"

// The test decides how the claim ends and sends show requests with requestShow().
class FakeInstanceChannel : public InstanceChannel {
    Q_OBJECT
public:
    Claim claim() override
    {
        ++claims;
        return outcome;
    }
    void requestShow() { emit showRequested(); }

    Claim outcome = Claim::first;
    int claims = 0;
};
