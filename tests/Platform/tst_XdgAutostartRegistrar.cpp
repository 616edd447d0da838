/*
 * Tests the registrar that starts a program at login by writing a desktop entry into an autostart
 * folder. The tests make small program files in a scratch folder, let the registrar write, read or
 * remove an entry for them, and compare its status and the bytes on disk with what is expected.
 * Written entries are checked by a second, independent parser, so a quoting mistake in the
 * registrar cannot cancel itself out. The scratch folder is emptied before each test, and tests
 * that change an environment variable put it back before their first check.
 */
#include "Platform/Linux/XdgAutostartRegistrar.h"

#include "support/FullDisk.h"
#include "support/TestMain.h"

// Lets the status travel through a QVariant, which the data column in entryStatus_data and its
// QFETCH depend on.
Q_DECLARE_METATYPE(LoginItemStatus)

namespace {

// Reads an entry the way a desktop does, written here from the entry format's rules rather
// than from the registrar: the string escapes first, then the quoting of the command line,
// then the field codes. Any construct those rules leave undefined makes the parse fail.
struct ParsedEntry {
    // The text after "Exec=" as it stands in the file, with its escapes still in place. An error
    // leaves arguments incomplete, so tests look at both fields.
    QString exec;
    QStringList arguments;
    QString error;
};

// Undoes the first of two escaping layers. An unknown escape such as \$ keeps its backslash, and
// so does a lone backslash at the end, so that the quoting pass in parseEntry can judge them.
QString unescapeString(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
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
        case '\\':
            out += QLatin1Char('\\');
            break;
        default:
            out += QLatin1Char('\\');
            out += next;
            break;
        }
    }
    return out;
}

// Takes the last Exec line of the main group. An Exec key with an empty value is not an error: it
// gives an empty argument list.
ParsedEntry parseEntry(const QByteArray& contents)
{
    ParsedEntry parsed;
    bool inMain = false;
    // Kept apart from parsed.exec, because an empty Exec value and a missing key would otherwise
    // look the same.
    bool found = false;
    for (const QString& line : QString::fromUtf8(contents).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('['))) {
            // The header must match exactly, so a group such as [Desktop Action quit] switches
            // reading off and its Exec line is skipped.
            inMain = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (inMain && line.startsWith(QLatin1String("Exec="))) {
            parsed.exec = line.mid(5);
            found = true;
        }
    }
    if (!found) {
        parsed.error = "no Exec key";
        return parsed;
    }

    // The order matters. A dollar written in the file as "\\$HOME" becomes "\$HOME" here, and the
    // quoting pass below turns that into $HOME. Quoting first would take the two backslashes as a
    // pair and then stop at a bare dollar.
    const QString command = unescapeString(parsed.exec);
    const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString argument;
    // Tells an empty argument from none: "" sets it and yields an empty string, while two spaces
    // in a row yield nothing.
    bool inArgument = false;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command[i];
        if (c == QLatin1Char('"')) {
            inArgument = true;
            // Ends with i on the closing quote, which the outer loop then steps over. The argument
            // stays open, so text directly after the quote joins it: "a"b is the one argument ab.
            for (++i; i < command.size() && command[i] != QLatin1Char('"'); ++i) {
                QChar d = command[i];
                if (d == QLatin1Char('\\')) {
                    // The length is tested first, since command[i + 1] would lie past the end when
                    // the backslash is the last character.
                    if (i + 1 == command.size() || !QStringLiteral("\"`$\\").contains(command[i + 1])) {
                        parsed.error = "undefined backslash in a quoted argument";
                        return parsed;
                    }
                    d = command[++i];
                } else if (QStringLiteral("`$").contains(d)) {
                    parsed.error = "unescaped ` or $ in a quoted argument";
                    return parsed;
                }
                argument += d;
            }
            // The inner loop stopped because the text ran out, not because it met a quote.
            if (i == command.size()) {
                parsed.error = "unterminated quote";
                return parsed;
            }
        } else if (c == QLatin1Char(' ')) {
            if (inArgument)
                parsed.arguments.append(argument);
            argument.clear();
            inArgument = false;
        } else if (reserved.contains(c)) {
            parsed.error = "reserved character outside quotes";
            return parsed;
        } else {
            argument += c;
            inArgument = true;
        }
    }
    if (inArgument)
        parsed.arguments.append(argument);

    // Runs after splitting, so percent signs count inside quotes too. 100%% becomes 100%, while %f
    // or a single percent sign at the end is an error.
    for (QString& arg : parsed.arguments) {
        QString expanded;
        for (qsizetype i = 0; i < arg.size(); ++i) {
            if (arg[i] != QLatin1Char('%')) {
                expanded += arg[i];
            } else if (i + 1 < arg.size() && arg[i + 1] == QLatin1Char('%')) {
                expanded += QLatin1Char('%');
                ++i;
            } else {
                parsed.error = "field code in the command line";
                return parsed;
            }
        }
        arg = expanded;
    }
    return parsed;
}

// A file that cannot be opened reads as empty, so a comparison of two reads proves something only
// if one is known to hold data.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The parent folder must exist already. The permissions replace the file's earlier ones, so
// leaving out ExeOwner makes a file that does not count as a program.
bool makeFile(const QString& path, const QByteArray& contents, QFile::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return false;
    file.close();
    return file.setPermissions(permissions);
}

const QFile::Permissions executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

} // namespace

class TestXdgAutostartRegistrar : public QObject {
    Q_OBJECT

    QTemporaryDir m_scratch;
    // Gives the path without creating it. Tests that call registerItem first thereby also check
    // that it makes the missing folders; tests that plant an entry call mkpath themselves.
    QString autostart() const { return m_scratch.filePath("config/autostart"); }

private slots:
    // Qt Test calls this before each test function and each data row. Removing the tree takes the
    // scratch folder itself along, so it has to be made again.
    void init()
    {
        QDir(m_scratch.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_scratch.path()));
    }

    // The running test program, in an XDG_CONFIG_HOME of this test's own.
    void runningProgramInTheConfigHome()
    {
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_scratch.filePath("config")));
        XdgAutostartRegistrar registrar;
        // Restored as soon as the registrar exists, because a failing QCOMPARE returns from the
        // function at once. The checks below hold only if the registrar settles its folder on
        // construction.
        qputenv("XDG_CONFIG_HOME", saved);
        const QString entry = m_scratch.filePath("config/autostart/org.vantorel.Vantorel.desktop");
        QCOMPARE(registrar.entryPath(), entry);
        // What the user is shown as the place of login items: the folder the entry goes into.
        QCOMPARE(registrar.settingsFolder(), std::optional(m_scratch.filePath("config/autostart")));
        QCOMPARE(registrar.applicationPath(), QCoreApplication::applicationFilePath());
        QCOMPARE(registrar.status(), LoginItemStatus::notRegistered);

        // An empty optional means success; otherwise it holds the failure text.
        QCOMPARE(registrar.registerItem(), std::nullopt);
        QVERIFY(QFileInfo(entry).isFile());
        QCOMPARE(registrar.status(), LoginItemStatus::enabled);
        const QByteArray contents = readAll(entry);
        QVERIFY(contents.startsWith("[Desktop Entry]\n"));
        QVERIFY(contents.contains("\nType=Application\n"));
        QVERIFY(contents.contains("\nName=Vantorel\n"));
        const ParsedEntry parsed = parseEntry(contents);
        QCOMPARE(parsed.error, QString());
        QCOMPARE(parsed.arguments, QStringList{QCoreApplication::applicationFilePath()});

        QCOMPARE(registrar.unregisterItem(), std::nullopt);
        QVERIFY(!QFileInfo::exists(entry));
        QCOMPARE(registrar.status(), LoginItemStatus::notRegistered);
        // Removing an entry that is already gone counts as success.
        QCOMPARE(registrar.unregisterItem(), std::nullopt);
    }

    void defaultFolder_data()
    {
        QTest::addColumn<QByteArray>("configHome");
        // A separate flag, because an empty QByteArray stands for a variable that is set but
        // empty, and both cases have a row.
        QTest::addColumn<bool>("unset");
        QTest::addColumn<QString>("folder");
        QTest::newRow("absolute") << QByteArray("/srv/config") << false << "/srv/config/autostart";
        QTest::newRow("relative is ignored")
            << QByteArray("config") << false << QDir::homePath() + "/.config/autostart";
        QTest::newRow("empty") << QByteArray() << false << QDir::homePath() + "/.config/autostart";
        QTest::newRow("unset") << QByteArray() << true << QDir::homePath() + "/.config/autostart";
    }
    void defaultFolder()
    {
        QFETCH(QByteArray, configHome);
        QFETCH(bool, unset);
        QFETCH(QString, folder);
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        if (unset)
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configHome);
        const QString found = XdgAutostartRegistrar::defaultAutostartFolder();
        qputenv("XDG_CONFIG_HOME", saved);
        QCOMPARE(found, folder);
    }

    // Whatever the program's file is called, the entry starts exactly that file, with no
    // argument added and nothing else run.
    void pathsRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("space and quote") << "Van \"tor\" el";
        QTest::newRow("single quote") << "it's";
        QTest::newRow("backslashes") << "back\\slash\\\\double";
        QTest::newRow("dollar and backtick") << "$HOME `id` $(id)";
        // Each percent sign has to be doubled in the entry: 100% %f is written as 100%% %%f, or
        // the parser reports a field code.
        QTest::newRow("percent and field codes") << "100% %f %u %%";
        QTest::newRow("shell operators") << "a; rm -rf ~ && b | c > d < e & f";
        QTest::newRow("globs and comment") << "*?#[x]~";
        QTest::newRow("newline and tab") << "line\nnext\tcol";
        // These are real backslashes followed by letters. If the entry did not escape them,
        // reading it would turn them into a space, a newline and a tab.
        QTest::newRow("escape lookalikes") << "\\s\\n\\t";
        QTest::newRow("non-ASCII") << "Vänto–rél 启动";
        QTest::newRow("leading space") << " leading";
    }
    void pathsRoundTrip()
    {
        QFETCH(QString, name);
        // The name serves for both the folder and the file, so its special characters also occur
        // in the middle of the path.
        const QString folder = m_scratch.filePath("programs/" + name);
        QVERIFY(QDir().mkpath(folder));
        const QString program = folder + "/" + name;
        QVERIFY(makeFile(program, "#!/bin/sh\n", executable));
        XdgAutostartRegistrar registrar(program, autostart());

        QCOMPARE(registrar.registerItem(), std::nullopt);
        QCOMPARE(registrar.status(), LoginItemStatus::enabled);
        const QByteArray contents = readAll(registrar.entryPath());
        // Exactly one line per key: the path cannot break out of the Exec line.
        QCOMPARE(contents.count('\n'), 6);
        const ParsedEntry parsed = parseEntry(contents);
        QCOMPARE(parsed.error, QString());
        QCOMPARE(parsed.arguments, QStringList{program});
    }

    void controlCharactersAreRefused()
    {
        // The hex escape ends before the p, which is no hex digit, so the name holds the single
        // character 7. Newline and tab, by contrast, are accepted in pathsRoundTrip.
        const QString program = m_scratch.filePath("bell\x07program");
        QVERIFY(makeFile(program, "#!/bin/sh\n", executable));
        XdgAutostartRegistrar registrar(program, autostart());
        const auto failure = registrar.registerItem();
        QVERIFY(failure);
        QVERIFY(!failure->isEmpty());
        QVERIFY(!QFileInfo::exists(registrar.entryPath()));
    }

    // Whether the entry there starts this program at login. "@program@" stands for the
    // program's path in the entry.
    void entryStatus_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<LoginItemStatus>("status");
        const auto on = LoginItemStatus::enabled;
        const auto off = LoginItemStatus::notRegistered;
        QTest::newRow("Hidden=true")
            << QByteArray("[Desktop Entry]\nType=Application\nExec=@program@\nHidden=true\n") << off;
        QTest::newRow("blanks around the sign")
            << QByteArray("[Desktop Entry]\nExec=@program@\nHidden = true\n") << off;
        QTest::newRow("Hidden=false") << QByteArray("[Desktop Entry]\nExec=@program@\nHidden=false\n") << on;
        QTest::newRow("Hidden in another group")
            << QByteArray("[Desktop Entry]\nExec=@program@\n[Desktop Action quit]\nHidden=true\n") << on;
        QTest::newRow("other key ending in Hidden")
            << QByteArray("[Desktop Entry]\nExec=@program@\nX-Hidden=true\n") << on;
        QTest::newRow("switched off for GNOME")
            << QByteArray("[Desktop Entry]\nExec=@program@\nX-GNOME-Autostart-enabled=false\n") << off;
        QTest::newRow("switched on for GNOME")
            << QByteArray("[Desktop Entry]\nExec=@program@\nX-GNOME-Autostart-enabled = true\n") << on;
        QTest::newRow("quoted, with an argument")
            << QByteArray("[Desktop Entry]\nExec=\"@program@\" --minimized\n") << on;
        QTest::newRow("through a link") << QByteArray("[Desktop Entry]\nExec=@link@\n") << on;
        QTest::newRow("another program") << QByteArray("[Desktop Entry]\nExec=/usr/bin/env true\n") << off;
        // Expands to a path ending in vantorel-old/vantorel. It begins with the program's path and
        // has the same file name, so comparing just a prefix or just the name would wrongly match.
        QTest::newRow("a program of the same name elsewhere")
            << QByteArray("[Desktop Entry]\nExec=@program@-old/vantorel\n") << off;
        QTest::newRow("Exec in another group")
            << QByteArray("[Desktop Entry]\nName=x\n[Desktop Action quit]\nExec=@program@\n") << off;
        QTest::newRow("no Exec") << QByteArray("[Desktop Entry]\nType=Application\n") << off;
        QTest::newRow("empty file") << QByteArray() << off;
    }
    void entryStatus()
    {
        QFETCH(QByteArray, entry);
        QFETCH(LoginItemStatus, status);
        const QString program = m_scratch.filePath("vantorel");
        QVERIFY(makeFile(program, "#!/bin/sh\n", executable));
        const QString link = m_scratch.filePath("vantorel-link");
        QVERIFY(QFile::link(program, link));
        XdgAutostartRegistrar registrar(program, autostart());
        QVERIFY(QDir().mkpath(autostart()));
        // The paths go in without quotes or escapes, so rows that use them bare rely on a scratch
        // path free of spaces and reserved characters.
        entry.replace("@program@", QFile::encodeName(program)).replace("@link@", QFile::encodeName(link));
        QVERIFY(makeFile(registrar.entryPath(), entry, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(registrar.status(), status);

        // Registering again replaces whatever was there with a working entry.
        QCOMPARE(registrar.registerItem(), std::nullopt);
        QCOMPARE(registrar.status(), LoginItemStatus::enabled);
        QCOMPARE(parseEntry(readAll(registrar.entryPath())).arguments, QStringList{program});
    }

    // A session looks a bare program name up in PATH.
    void programNamedByPath()
    {
        const QString folder = m_scratch.filePath("bin");
        QVERIFY(QDir().mkpath(folder));
        const QString program = folder + QStringLiteral("/vantorel");
        QVERIFY(makeFile(program, "#!/bin/sh\n", executable));
        XdgAutostartRegistrar registrar(program, autostart());
        QVERIFY(QDir().mkpath(autostart()));
        QVERIFY(makeFile(registrar.entryPath(), "[Desktop Entry]\nExec=vantorel\n",
                         QFile::ReadOwner | QFile::WriteOwner));
        const QByteArray saved = qgetenv("PATH");
        // The folder goes in front, so a vantorel installed elsewhere on the PATH is not found
        // first.
        qputenv("PATH", QFile::encodeName(folder) + ':' + saved);
        const LoginItemStatus found = registrar.status();
        qputenv("PATH", saved);
        QCOMPARE(found, LoginItemStatus::enabled);
        QCOMPARE(registrar.status(), LoginItemStatus::notRegistered); // no such program on the PATH now
    }

    void programNotFound()
    {
        const QString plain = m_scratch.filePath("not-executable");
        QVERIFY(makeFile(plain, "data", QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(XdgAutostartRegistrar(plain, autostart()).status(), LoginItemStatus::notFound);
        // A folder carries execute bits as well, so testing the permission alone would take it for
        // a program.
        QCOMPARE(XdgAutostartRegistrar(m_scratch.path(), autostart()).status(), LoginItemStatus::notFound);
        QCOMPARE(XdgAutostartRegistrar(m_scratch.filePath("missing"), autostart()).status(),
                 LoginItemStatus::notFound);

        // With no known program path, registering must report a failure and write nothing.
        XdgAutostartRegistrar unknown(std::nullopt, autostart());
        QCOMPARE(unknown.status(), LoginItemStatus::notFound);
        const auto failure = unknown.registerItem();
        QVERIFY(failure && !failure->isEmpty());
        QVERIFY(!QFileInfo::exists(unknown.entryPath()));
    }

    // Set up with files in the way rather than permissions, which do not stop root.
    void fileSystemErrorsAreDescribed()
    {
        const QString program = m_scratch.filePath("vantorel");
        QVERIFY(makeFile(program, "#!/bin/sh\n", executable));

        QVERIFY(QDir().mkpath(m_scratch.filePath("config")));
        // A plain file sits where the autostart folder belongs, so the folder cannot be made. It
        // is removed again below so that the second half can build a real one.
        QVERIFY(makeFile(autostart(), "not a folder", QFile::ReadOwner | QFile::WriteOwner));
        XdgAutostartRegistrar blocked(program, autostart());
        const auto registerFailure = blocked.registerItem();
        QVERIFY(registerFailure);
        QVERIFY2(registerFailure->contains(autostart()), qPrintable(*registerFailure));
        QVERIFY(QFile::remove(autostart()));

        XdgAutostartRegistrar registrar(program, autostart());
        // Puts a folder that is not empty at the entry's own path, which can be neither deleted
        // like a file nor replaced by one.
        QVERIFY(QDir().mkpath(registrar.entryPath() + "/inside"));
        const auto unregisterFailure = registrar.unregisterItem();
        QVERIFY(unregisterFailure);
        QVERIFY2(unregisterFailure->contains(registrar.entryPath()), qPrintable(*unregisterFailure));
        const auto overwriteFailure = registrar.registerItem();
        QVERIFY(overwriteFailure);
        QVERIFY2(overwriteFailure->contains(registrar.entryPath()), qPrintable(*overwriteFailure));
    }

    void aFullDiskKeepsThePreviousEntry()
    {
        FullDisk disk;
        VANTOREL_REQUIRE_DISK(disk);
        const QString first = m_scratch.filePath("first");
        const QString second = m_scratch.filePath("a program with a much longer name than the first one");
        QVERIFY(makeFile(first, "#!/bin/sh\n", executable));
        QVERIFY(makeFile(second, "#!/bin/sh\n", executable));
        const QString folder = disk.filePath(QStringLiteral("autostart"));
        // Written while there is still room. Both registrars share the folder and so the entry
        // path, which makes this the entry that the second one tries to replace.
        QCOMPARE(XdgAutostartRegistrar(first, folder).registerItem(), std::nullopt);
        XdgAutostartRegistrar registrar(second, folder);
        const QByteArray previous = readAll(registrar.entryPath());
        // Without this, two failed reads would compare equal further down and the test would pass
        // without proving anything.
        QVERIFY(!previous.isEmpty());
        QVERIFY(disk.fill());

        const auto failure = registrar.registerItem();
        QVERIFY(failure);
        QVERIFY2(failure->contains(QLatin1String("No space left on device")), qPrintable(*failure));
        QCOMPARE(readAll(registrar.entryPath()), previous);
        // Hidden files are listed too, so a partly written temporary file left beside the entry
        // would show up.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(registrar.entryPath()).fileName()});
    }
};

VANTOREL_TEST_MAIN(TestXdgAutostartRegistrar)
#include "tst_XdgAutostartRegistrar.moc"
