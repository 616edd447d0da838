#pragma once

#include "Platform/Alerts.h"

#include <QList>

#include <functional>

// Alerts in memory: each one is recorded and answered at once, by button index or by the key
// that a user would press.
class FakeAlerts : public Alerts {
public:
    int run(const Alert& alert) override
    {
        shown.append(alert);
        if (whileShown)
            whileShown(alert);
        if (!answers.isEmpty()) {
            const Answer answer = answers.takeFirst();
            if (!answer.key.isEmpty()) {
                for (qsizetype i = 0; i < alert.buttons.size(); ++i) {
                    if (alert.buttons[i].keyEquivalent == answer.key)
                        return int(i);
                }
                ++unansweredKeys; // no button has that key: a real alert would stay open
                return -1;
            }
            return answer.button;
        }
        return 0;
    }

    void answerWithButton(int index) { answers.append({index, QString()}); }
    void answerWithKey(const QString& key) { answers.append({-1, key}); }

    // Runs while an alert is up, before it is answered: what happens meanwhile in the world.
    std::function<void(const Alert&)> whileShown;
    QList<Alert> shown;
    int unansweredKeys = 0;

private:
    struct Answer {
        int button = 0;
        QString key;
    };
    QList<Answer> answers;
};
