#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>

// Left and right button releases anywhere on the X display, from the raw button events of
// XInput 2 selected on the root window of Qt's own X connection (Qt hands every event of
// that connection to native event filters). Unavailable without an X server or XInput.
class RawButtonWatcher : public QAbstractNativeEventFilter {
public:
    explicit RawButtonWatcher(std::function<void()> onRelease);
    ~RawButtonWatcher() override;

    bool isAvailable() const { return m_display != nullptr; }
    // Raw events wake the program at every click on the display: watch only while needed.
    void setWatching(bool on);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> m_onRelease;
    void* m_display = nullptr;
    int m_opcode = 0;
    bool m_watching = false;
};
