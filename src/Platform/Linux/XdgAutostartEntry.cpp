#include "Platform/Linux/XdgAutostartEntry.h"

#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QStandardPaths>

namespace XdgAutostartEntry {
namespace {

QHash<QByteArray, QByteArray> mainGroup(const QByteArray& contents)
{
    QHash<QByteArray, QByteArray> keys;
    bool inMainGroup = false;
    for (const QByteArray& rawLine : contents.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inMainGroup || line.startsWith('#') || equals < 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        if (!keys.contains(key))
            keys.insert(key, line.mid(equals + 1).trimmed());
    }
    return keys;
}

std::optional<bool> boolean(const QByteArray& value)
{
    if (value == "true" || value == "1")
        return true;
    if (value == "false" || value == "0")
        return false;
    return std::nullopt;
}

QString unescapeString(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i].unicode()) {
        case 's':
            out += QLatin1Char(' ');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        default:
            out += value[i];
            break;
        }
    }
    return out;
}

// The first argument of a command line: quoted, up to the closing quote with `"`, '`', '$'
// and '\' taken literally after a backslash; unquoted, up to the first blank.
QString firstArgument(const QString& command)
{
    qsizetype i = 0;
    while (i < command.size() && command[i] == QLatin1Char(' '))
        ++i;
    QString argument;
    if (i < command.size() && command[i] == QLatin1Char('"')) {
        for (++i; i < command.size() && command[i] != QLatin1Char('"'); ++i) {
            if (command[i] == QLatin1Char('\\') && i + 1 < command.size())
                ++i;
            argument += command[i];
        }
    } else {
        for (; i < command.size() && command[i] != QLatin1Char(' '); ++i)
            argument += command[i];
    }
    return argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

} // namespace

Reading read(const QByteArray& contents)
{
    const QHash<QByteArray, QByteArray> keys = mainGroup(contents);
    Reading reading;
    reading.hidden = boolean(keys.value("Hidden")) == true;
    reading.switchedOff = boolean(keys.value("X-GNOME-Autostart-enabled")) == false;
    if (const auto exec = keys.constFind("Exec"); exec != keys.cend()) {
        const QString program = firstArgument(unescapeString(QString::fromUtf8(*exec)));
        if (!program.isEmpty())
            reading.program = program;
    }
    return reading;
}

bool startsProgramAt(const QString& program, const QString& path)
{
    QString found = program;
    if (!program.contains(QLatin1Char('/')))
        found = QStandardPaths::findExecutable(program);
    else if (!QFileInfo(program).isAbsolute())
        return false; // relative to wherever the session happens to start
    if (found.isEmpty())
        return false;
    const QString canonical = QFileInfo(found).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(path).canonicalFilePath();
}

} // namespace XdgAutostartEntry
