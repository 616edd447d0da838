#pragma once

#include "Platform/StatusBar.h"

// A status bar without a tray: the test says whether a tray host is there and on which
// screen the item sits, and clicks by emitting the signals. Drags go to dropTarget().
class FakeStatusBar : public StatusBar {
    Q_OBJECT
public:
    bool isAvailable() const override { return available; }
    void install() override
    {
        ++installCalls;
        m_installed = true;
    }
    bool isInstalled() const override { return m_installed; }
    std::optional<QString> screenName() const override { return screen; }

    bool available = true;
    std::optional<QString> screen;
    int installCalls = 0;

private:
    bool m_installed = false;
};
