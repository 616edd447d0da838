#pragma once

#include "Views/LauncherLabel.h"

#include <QHash>

// A launcher text that wraps onto as many lines as it needs. A form asks a wrapped text for its
// height at the same few widths many times while it lays out; the answer is kept per width
// until the text or the font changes.
class WrappedText : public LauncherLabel {
    Q_OBJECT
public:
    WrappedText(const QString& text, int pixelSize, Tone tone, QWidget* parent = nullptr);

    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    mutable QHash<int, int> m_heights;
    mutable QString m_measuredText;
};
