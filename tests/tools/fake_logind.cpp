// fake_logind BUS-ADDRESS RECORD-FILE: a stand-in for logind on a private bus, for the
// end-to-end tests. It owns org.freedesktop.login1 there and writes each power request it is
// sent as one line ("Suspend true") to RECORD-FILE; it prints "ready" once it can be called.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QFile>
#include <QTextStream>

#include <cstdio>

class FakeManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    explicit FakeManager(QString record) : m_record(std::move(record)) {}

public slots:
    void Suspend(bool interactive) { note(QStringLiteral("Suspend"), interactive); }
    void Reboot(bool interactive) { note(QStringLiteral("Reboot"), interactive); }
    void PowerOff(bool interactive) { note(QStringLiteral("PowerOff"), interactive); }

private:
    void note(const QString& method, bool interactive)
    {
        QFile file(m_record);
        if (!file.open(QIODevice::Append | QIODevice::Text))
            return;
        QTextStream(&file) << method << (interactive ? " true\n" : " false\n");
    }

    QString m_record;
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: fake_logind BUS-ADDRESS RECORD-FILE\n");
        return 2;
    }
    QDBusConnection bus =
        QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[1]), QStringLiteral("fake"));
    FakeManager manager{QString::fromLocal8Bit(argv[2])};
    if (!bus.isConnected() ||
        !bus.registerObject(QStringLiteral("/org/freedesktop/login1"), &manager,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.login1"))) {
        std::fprintf(stderr, "fake_logind: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "fake_logind.moc"
