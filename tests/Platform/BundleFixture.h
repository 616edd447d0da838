#pragma once

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <QVariantMap>

#include "Platform/Workspace.h"

#include <plist/plist.h>

#include <memory>
#include <vector>

// Builds application bundles and small scripts inside a test's temporary folder.
namespace BundleFixture {

inline void writeFile(const QString& path, const QByteArray& content, QFile::Permissions permissions)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(content);
    file.close();
    file.setPermissions(permissions);
}

inline QFile::Permissions executable()
{
    return QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;
}

inline QFile::Permissions plain()
{
    return QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
}

inline void writeScript(const QString& path, const QByteArray& body,
                        const QByteArray& interpreter = "#!/bin/sh")
{
    writeFile(path, interpreter + "\n" + body + "\n", executable());
}

// Strings and Booleans, as an information dictionary holds them; written as XML or binary.
inline void writeInfo(const QString& bundlePath, const QVariantMap& values, bool binary = false)
{
    plist_t dict = plist_new_dict();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QByteArray key = it.key().toUtf8();
        if (it.value().typeId() == QMetaType::Bool)
            plist_dict_set_item(dict, key.constData(), plist_new_bool(it.value().toBool()));
        else
            plist_dict_set_item(dict, key.constData(),
                                plist_new_string(it.value().toString().toUtf8().constData()));
    }
    char* data = nullptr;
    uint32_t length = 0;
    if (binary)
        plist_to_bin(dict, &data, &length);
    else
        plist_to_xml(dict, &data, &length);
    writeFile(bundlePath + QStringLiteral("/Contents/Info.plist"), QByteArray(data, length), plain());
    free(data);
    plist_free(dict);
}

// <folder>/<name>.app with the dictionary given; the executable, when a body is given, is the
// script Contents/MacOS/<CFBundleExecutable>. Returns the bundle's canonical path.
inline QString makeBundle(const QString& folder, const QString& name, const QVariantMap& info,
                          const QByteArray& scriptBody = QByteArray(), bool binaryInfo = false)
{
    const QString bundle = folder + QLatin1Char('/') + name + QStringLiteral(".app");
    QDir().mkpath(bundle + QStringLiteral("/Contents/MacOS"));
    writeInfo(bundle, info, binaryInfo);
    if (!scriptBody.isNull())
        writeScript(bundle + QStringLiteral("/Contents/MacOS/") +
                        info.value(QStringLiteral("CFBundleExecutable")).toString(),
                    scriptBody);
    return QFileInfo(bundle).canonicalFilePath();
}

// A bundle whose executable is a copy of sleep(1): a real binary inside Contents/MacOS, started
// with the seconds to sleep as its argument.
inline QString makeSleeperBundle(const QString& folder, const QString& name, const QVariantMap& extra = {})
{
    QVariantMap values{{QStringLiteral("CFBundleExecutable"), QStringLiteral("Sleeper")}};
    values.insert(extra);
    const QString bundle = makeBundle(folder, name, values);
    const QString program = bundle + QStringLiteral("/Contents/MacOS/Sleeper");
    QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), program);
    QFile::setPermissions(program, executable());
    return bundle;
}

// Programs a test starts and that run until the test's cleanup stops them.
class Children {
public:
    Children() = default;
    Children(const Children&) = delete;
    Children& operator=(const Children&) = delete;
    ~Children() { stopAll(); }

    QProcess* start(const QString& program, const QStringList& arguments = {})
    {
        auto& process = m_processes.emplace_back(std::make_unique<QProcess>());
        process->start(program, arguments);
        if (!process->waitForStarted())
            qFatal("cannot start %s", qPrintable(program));
        return process.get();
    }
    void stopAll()
    {
        for (const auto& process : m_processes) {
            process->kill();
            process->waitForFinished();
        }
        m_processes.clear();
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

// A bus connection that never connects: a test must not make a real file manager show anything.
inline QDBusConnection noBus()
{
    return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                         QStringLiteral("no-bus"));
}

// A program that opens nothing and writes down how it was called: for each call, the number of
// arguments and then each argument, every item ended by a NUL byte, appended to the log.
inline QString makeRecordingOpener(const QString& folder, const QString& log, int exitCode = 0)
{
    const QString path = folder + QStringLiteral("/recording-opener");
    writeScript(
        path,
        QStringLiteral("printf '%s\\0' \"$#\" \"$@\" >> '%1'\nexit %2").arg(log).arg(exitCode).toUtf8());
    return path;
}

// The calls a recording opener has logged.
inline QList<QStringList> recordedCalls(const QString& log)
{
    QFile file(log);
    QList<QStringList> calls;
    if (!file.open(QIODevice::ReadOnly))
        return calls;
    QList<QByteArray> items = file.readAll().split('\0');
    items.removeLast(); // after the last terminator
    for (qsizetype i = 0; i < items.size();) {
        const int count = items[i++].toInt();
        QStringList arguments;
        for (int n = 0; n < count && i < items.size(); ++n)
            arguments.append(QString::fromUtf8(items[i++]));
        calls.append(arguments);
    }
    return calls;
}

// The applications a launch or termination spy saw with this pid; other test programs may
// start and end applications of their own meanwhile.
template<typename Spy> QList<RunningApplication> signalledFor(const Spy& spy, qint64 pid)
{
    QList<RunningApplication> found;
    for (const QList<QVariant>& arguments : spy) {
        const auto application = arguments.first().template value<RunningApplication>();
        if (application.processIdentifier == pid)
            found.append(application);
    }
    return found;
}

inline std::optional<RunningApplication> findPid(const QList<RunningApplication>& applications, qint64 pid)
{
    for (const RunningApplication& application : applications) {
        if (application.processIdentifier == pid)
            return application;
    }
    return std::nullopt;
}

// Calls open() and waits for its completion; the outer optional is whether it came.
inline std::optional<std::optional<QString>> openAndWait(Workspace& workspace, const Location& location)
{
    std::optional<std::optional<QString>> result;
    workspace.open(location, true, [&](const std::optional<QString>& error) { result = error; });
    (void)QTest::qWaitFor([&] { return result.has_value(); }, 10000);
    return result;
}

} // namespace BundleFixture
