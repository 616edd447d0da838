#include "Platform/Linux/XdgAutostartRegistrar.h"

#include "Core/AtomicFile.h"
#include "Core/BuildInfo.h"
#include "Platform/Linux/XdgAutostartEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

std::optional<QString> runningProgram()
{
    const QString path = QCoreApplication::applicationFilePath();
    if (path.isEmpty() || !QFileInfo(path).isAbsolute())
        return std::nullopt;
    return path;
}

} // namespace

XdgAutostartRegistrar::XdgAutostartRegistrar()
    : XdgAutostartRegistrar(runningProgram(), defaultAutostartFolder())
{
}

XdgAutostartRegistrar::XdgAutostartRegistrar(std::optional<QString> programPath, QString autostartFolder)
    : m_programPath(std::move(programPath)), m_autostartFolder(std::move(autostartFolder))
{
}

QString XdgAutostartRegistrar::defaultAutostartFolder()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart");
}

QString XdgAutostartRegistrar::entryPath() const
{
    return m_autostartFolder + QLatin1Char('/') + QString::fromUtf8(BuildInfo::bundleIdentifier) +
           QStringLiteral(".desktop");
}

LoginItemStatus XdgAutostartRegistrar::status() const
{
    if (!m_programPath)
        return LoginItemStatus::notFound;
    const QFileInfo program(*m_programPath);
    if (!program.isFile() || !program.isExecutable())
        return LoginItemStatus::notFound;
    QFile entry(entryPath());
    if (!entry.exists())
        return LoginItemStatus::notRegistered;
    // An entry we cannot read still starts the program at login.
    if (!entry.open(QIODevice::ReadOnly))
        return LoginItemStatus::enabled;
    // Hidden=true is how the entry format says "deleted"; an entry left by an older copy
    // elsewhere, or switched off in GNOME's settings, does not start this program either.
    const XdgAutostartEntry::Reading reading = XdgAutostartEntry::read(entry.readAll());
    const bool startsThisProgram = !reading.hidden && !reading.switchedOff && reading.program &&
                                   XdgAutostartEntry::startsProgramAt(*reading.program, *m_programPath);
    return startsThisProgram ? LoginItemStatus::enabled : LoginItemStatus::notRegistered;
}

std::optional<QString> XdgAutostartRegistrar::execValue(const QString& programPath)
{
    // Quoted, the characters `"`, '`', '$' and '\' take a backslash; every '%' is doubled so
    // that no field code is expanded. Then the escapes of every string value apply on top.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : programPath) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');

    QString value;
    for (const QChar c : quoted) {
        switch (c.unicode()) {
        case '\\':
            value += QStringLiteral("\\\\");
            break;
        case '\n':
            value += QStringLiteral("\\n");
            break;
        case '\t':
            value += QStringLiteral("\\t");
            break;
        case '\r':
            value += QStringLiteral("\\r");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                return std::nullopt;
            value += c;
        }
    }
    return value;
}

QString XdgAutostartRegistrar::entryText(const QString& exec) const
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Exec=%2\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(QString::fromUtf8(BuildInfo::productName), exec);
}

std::optional<QString> XdgAutostartRegistrar::registerItem()
{
    if (!m_programPath)
        return tr("The location of the running program could not be determined.");
    const std::optional<QString> exec = execValue(*m_programPath);
    if (!exec)
        return tr("The program’s location contains characters that an autostart entry cannot hold.");
    if (!QDir().mkpath(m_autostartFolder))
        return tr("Could not create the folder “%1”.").arg(m_autostartFolder);
    if (const std::optional<QString> reason = AtomicFile::replace(entryPath(), entryText(*exec).toUtf8()))
        return tr("Could not write “%1”: %2").arg(entryPath(), *reason);
    return std::nullopt;
}

std::optional<QString> XdgAutostartRegistrar::unregisterItem()
{
    QFile entry(entryPath());
    if (!QFileInfo(entry).exists() && !QFileInfo(entry).isSymLink())
        return std::nullopt;
    if (!entry.remove())
        return tr("Could not remove “%1”: %2").arg(entryPath(), entry.errorString());
    return std::nullopt;
}
