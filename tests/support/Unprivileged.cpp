/*
 * Starts the running test program a second time through setpriv, with one test function as its
 * argument, and judges that run by its exit code and its totals line. canSwitch() is to be asked
 * first, as the header's macro does. In the child the effective user is no longer root, so the
 * same macro falls through and the body of the function runs there.
 */
#include "support/Unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <pwd.h>

namespace {

constexpr int runMilliseconds = 120000;

const passwd* nobody()
{
    // The entry sits in storage of the C library that a later lookup may overwrite. It is null
    // when there is no such user.
    return ::getpwnam("nobody");
}

} // namespace

namespace Unprivileged {

bool canSwitch()
{
    return ::geteuid() == 0 && nobody() &&
           !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
}

bool runTestFunction(const char* function, QString* log)
{
    const passwd* user = nobody();
    if (!user)
        return false;
    // Made by root, handed to nobody: the home, the XDG folders and every temporary folder.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/vantorel-unprivileged-XXXXXX"));
    const QByteArray homePath = QFile::encodeName(home.path());
    if (!home.isValid() || ::chown(homePath.constData(), user->pw_uid, user->pw_gid) != 0) {
        *log = QStringLiteral("no home for nobody");
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("TMPDIR"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Root's runtime folder is not one that nobody may use.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));

    QProcess run;
    run.setProcessEnvironment(environment);
    run.setWorkingDirectory(home.path());
    run.setProcessChannelMode(QProcess::MergedChannels);
    // Changing the user and group ids alone would leave root's supplementary groups in place,
    // hence --clear-groups.
    run.start(QStandardPaths::findExecutable(QStringLiteral("setpriv")),
              {QStringLiteral("--reuid=%1").arg(user->pw_uid), QStringLiteral("--regid=%1").arg(user->pw_gid),
               QStringLiteral("--clear-groups"), QStringLiteral("--"),
               QCoreApplication::applicationFilePath(), QString::fromLatin1(function)});
    if (!run.waitForFinished(runMilliseconds)) {
        run.kill();
        run.waitForFinished();
    }
    *log = QString::fromLocal8Bit(run.readAll());
    // It passed, as nobody, without skipping anything.
    static const QRegularExpression totals(QStringLiteral("Totals: (\\d+) passed, 0 failed, 0 skipped"));
    // A log with "Totals: 5 passed, 0 failed, 1 skipped" does not match, so one skipped row is
    // enough to return false.
    const QRegularExpressionMatch counted = totals.match(*log);
    return run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 && counted.hasMatch() &&
           counted.captured(1).toInt() >= 3; // the function with the test case's start and end
}

} // namespace Unprivileged
