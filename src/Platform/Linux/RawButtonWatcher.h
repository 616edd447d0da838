#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>

// Left and right button presses and releases anywhere on the X display, from the raw button
// events of XInput 2 selected on the root window of Qt's own X connection (Qt hands every
// event of that connection to native event filters). Unavailable without an X server or
// XInput.
class RawButtonWatcher : public QAbstractNativeEventFilter {
public:
    enum class Button { left, right };
    // Called inside Qt's event processing.
    using Handler = std::function<void(Button button, bool pressed)>;

    explicit RawButtonWatcher(Handler onButton);
    ~RawButtonWatcher() override;

    bool isAvailable() const { return m_display != nullptr; }
    // Raw events wake the program at every click on the display: watch only while needed.
    void setWatching(bool on);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    Handler m_onButton;
    void* m_display = nullptr;
    int m_opcode = 0;
    bool m_watching = false;
};
