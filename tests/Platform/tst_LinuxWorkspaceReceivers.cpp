// Receivers of the Linux workspace's notifications may go away at any time.
#include "Platform/Linux/LinuxWorkspace.h"

#include "support/TestMain.h"

#include <memory>
#include <vector>

class TestLinuxWorkspaceReceivers : public QObject {
    Q_OBJECT

private slots:
    void receiversGoAwayWhileConnected()
    {
        LinuxWorkspace workspace;
        // Qt guards connections with a small pool of locks chosen by object address, and a
        // receiver that is being destroyed disconnects with its own lock held. With this many
        // receivers some share the workspace's lock; a regression hangs here until the test
        // times out.
        int notified = 0;
        std::vector<std::unique_ptr<QObject>> receivers;
        for (int i = 0; i < 2000; ++i) {
            receivers.push_back(std::make_unique<QObject>());
            connect(&workspace, &Workspace::applicationTerminated, receivers.back().get(),
                    [&] { ++notified; });
            connect(&workspace, &Workspace::volumeMounted, receivers.back().get(), [&] { ++notified; });
        }
        receivers.clear();
        QCoreApplication::processEvents();
        emit workspace.applicationTerminated({});
        QCOMPARE(notified, 0);
    }
};

VANTOREL_TEST_MAIN(TestLinuxWorkspaceReceivers)

#include "tst_LinuxWorkspaceReceivers.moc"
