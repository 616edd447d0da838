#pragma once

#include <QList>
#include <QString>

// A modal alert: a message, an explanation below it and buttons from the first (the leading
// one) to the last.
struct AlertButton {
    QString title;
    // The key that presses the button: "\r" Return, "\x1b" Escape, empty for none.
    QString keyEquivalent;

    friend bool operator==(const AlertButton&, const AlertButton&) = default;
};

struct Alert {
    enum class Style { warning, informational, critical };

    Style style = Style::warning;
    QString messageText;
    QString informativeText;
    // Empty: the platform's single default button.
    QList<AlertButton> buttons;
    // Bring this application to the front first, even when another one is active.
    bool activatesApplication = false;
};

class Alerts {
public:
    virtual ~Alerts() = default;
    // Runs the alert modally on the main thread; answers the index of the chosen button (0 for
    // the platform's default button), or -1 when it ended without one.
    virtual int run(const Alert& alert) = 0;
};
