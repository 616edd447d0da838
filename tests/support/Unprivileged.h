#pragma once

#include <QString>
#include <QTest>

#include <unistd.h>

// Runs one test function of this very test program again as an unprivileged user ("nobody"),
// with a home and a temporary folder of its own, for the checks that root passes by its
// rights alone (reading a folder without read permission, signalling any process). Test runs
// under CI are root's, so these checks would otherwise never run there.
namespace Unprivileged {

// Whether this process can run something as another user: it is root, setpriv is installed
// and there is a "nobody" user.
bool canSwitch();

// Runs the test function (every row of it) as nobody; true when it ran and passed. `log`
// receives what it printed.
bool runTestFunction(const char* function, QString* log);

} // namespace Unprivileged

// At the top of a test function that must not run with root's rights: under root it runs the
// function as nobody instead and ends; under another user it does nothing.
#define VANTOREL_RUN_UNPRIVILEGED()                                                                          \
    do {                                                                                                     \
        if (::geteuid() != 0)                                                                                \
            break;                                                                                           \
        if (!Unprivileged::canSwitch()) {                                                                    \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                         \
                QFAIL("running as root without setpriv or a nobody user: this check cannot run");            \
            QSKIP("running as root without setpriv or a nobody user: this check cannot run");                \
        }                                                                                                    \
        QString unprivilegedLog;                                                                             \
        QVERIFY2(Unprivileged::runTestFunction(QTest::currentTestFunction(), &unprivilegedLog),              \
                 qPrintable(unprivilegedLog));                                                               \
        return;                                                                                              \
    } while (false)
