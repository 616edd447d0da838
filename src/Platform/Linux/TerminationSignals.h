#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

// The desktop ends a program with SIGTERM when the session closes, a terminal with SIGINT, and
// a terminal that goes away with SIGHUP. All become terminationRequested() on the main thread, so that the
// program leaves through its ordinary quit, which lets pending writes finish, instead of dying where it
// stands. The handlers are in place while the one instance lives; the previous ones come back after.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // False when the handlers could not be installed (or another instance holds them).
    bool isInstalled() const { return m_installed; }

signals:
    void terminationRequested(int signalNumber);

private:
    void readSignals();

    bool m_installed = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
};
