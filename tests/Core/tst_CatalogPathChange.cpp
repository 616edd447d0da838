/*
 * Checks which changed paths make the application catalog out of date, given the folders it is
 * read from. affectsCatalog gets the path, the list of roots and whether the path is a directory,
 * and each table row fixes its answer for one combination. The rows fall into two parts, first
 * application bundles and ordinary folders, then desktop entries. A separate test covers nested
 * roots, where one root can leave the decision to the next.
 */
#include "Core/CatalogPathChange.h"

#include "support/TestMain.h"

class TestCatalogPathChange : public QObject {
    Q_OBJECT
private slots:
    void affectsCatalog_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("roots");
        QTest::addColumn<bool>("isDirectory");
        QTest::addColumn<bool>("affects");
        const QStringList applications{QStringLiteral("/Applications")};
        const QStringList home{QStringLiteral("/Users/me/Applications")};
        const QStringList both{QStringLiteral("/Applications"), QStringLiteral("/Users/me/Applications")};
        // Takes its arguments in the order of the columns, with the path as a UTF-8 literal.
        auto row = [](const char* name, const char* path, const QStringList& roots, bool isDirectory,
                      bool affects) {
            QTest::newRow(name) << QString::fromUtf8(path) << roots << isDirectory << affects;
        };
        row("the root", "/Applications", applications, false, true);
        row("an application", "/Applications/Foo.app", applications, false, true);
        row("an application in upper case", "/Applications/Foo.APP", applications, false, true);
        // Inside an application only this exact file counts. The executable and resource rows
        // below lie in the same bundle and are ignored.
        row("information file", "/Applications/Foo.app/Contents/Info.plist", applications, false, true);
        row("executable", "/Applications/Foo.app/Contents/MacOS/Foo", applications, false, false);
        row("resource", "/Applications/Foo.app/Contents/Resources/x.png", applications, false, false);
        row("folder inside an application", "/Applications/Foo.app/Contents/Frameworks", applications, true,
            false);
        row("information file one level deeper", "/Applications/Foo.app/Contents/Info.plist/x", applications,
            false, false);
        // A.app is the first application on the path, and what follows it is not
        // Contents/Info.plist, so B.app is not looked at on its own.
        row("first application decides", "/Applications/A.app/B.app", applications, false, false);
        row("application in a subfolder", "/Applications/Tools/Foo.app", applications, false, true);
        row("hidden folder", "/Applications/.hidden/Bar.app", applications, false, false);
        row("hidden file", "/Applications/.DS_Store", applications, false, false);
        // The same path is given as a directory and as a file: the flag alone decides, since a
        // folder may hold applications and a plain file does not.
        row("folder as directory", "/Applications/Games", applications, true, true);
        row("folder as file", "/Applications/Games", applications, false, false);
        row("plain file", "/Applications/readme.txt", applications, false, false);
        row("root with trailing slashes as directory", "/Applications//", applications, true, true);
        // As a file this differs from the row "the root", where the path equals the root exactly
        // and the flag does not matter.
        row("root with trailing slashes as file", "/Applications//", applications, false, false);
        row("unrelated", "/Users", applications, true, false);
        row("file-system root", "/", applications, true, false);
        // Roots are compared by whole path components, so a shared beginning of the name is not
        // enough.
        row("name that extends the root", "/ApplicationsOld/Foo.app", applications, false, false);
        // A change to a folder above a root can take the root with it, so it counts even without
        // the directory flag.
        row("parent of the root", "/Users/me", home, false, true);
        row("grandparent of the root", "/Users", home, false, true);
        // The first root sees a hidden folder and the second does not contain the path, so no root
        // says yes.
        row("hidden in one root, outside the other", "/Applications/.Trash/Old.app", both, false, false);
        row("second root decides", "/Users/me/Applications/Foo.app", both, false, true);
        row("no roots", "/Applications/Foo.app", QStringList(), false, false);

        // The first root itself has a hidden component, .local. Hidden names count only below a
        // root, otherwise mine.desktop further down would be ignored.
        const QStringList entries{QStringLiteral("/home/me/.local/share/applications"),
                                  QStringLiteral("/usr/share/applications")};
        row("desktop entry", "/usr/share/applications/xterm.desktop", entries, false, true);
        row("desktop entry in a subfolder", "/usr/share/applications/kde/konsole.desktop", entries, false,
            true);
        row("desktop entry in the user's folder", "/home/me/.local/share/applications/mine.desktop", entries,
            false, true);
        // The kind of root is not told apart: a desktop entry counts in an application folder too.
        row("desktop entry in an application folder", "/Applications/tool.desktop", applications, false,
            true);
        // Unlike .app, which also matches as .APP above, this suffix is compared with its case.
        row("desktop entry's suffix is exact", "/usr/share/applications/xterm.DESKTOP", entries, false,
            false);
        row("bare suffix is a hidden file", "/usr/share/applications/.desktop", entries, false, false);
        row("desktop entry in a hidden folder", "/usr/share/applications/.old/xterm.desktop", entries, false,
            false);
        // An entry is a file, so nothing below a component that ends in .desktop is taken as one.
        row("inside a folder named like an entry", "/usr/share/applications/odd.desktop/x.desktop", entries,
            false, false);
        row("desktop entry inside an application", "/Applications/Foo.app/Contents/x.desktop", applications,
            false, false);
        row("mime cache", "/usr/share/applications/mimeinfo.cache", entries, false, false);
        row("other plain file", "/usr/share/applications/defaults.list", entries, false, false);
        // The suffix must end the name; the trailing ~ makes it an ordinary file.
        row("desktop entry's backup", "/usr/share/applications/xterm.desktop~", entries, false, false);
    }
    void affectsCatalog()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, roots);
        QFETCH(bool, isDirectory);
        QFETCH(bool, affects);
        QCOMPARE(CatalogPathChange::affectsCatalog(path, roots, isDirectory), affects);
    }

    void undecidedRootPassesToTheNext()
    {
        // The hidden component leaves the outer root undecided; the inner root is itself hidden
        // below the outer one but decides for what lies inside it.
        const QStringList roots{QStringLiteral("/A"), QStringLiteral("/A/.local/apps")};
        // Below /A the path begins with .local, so that root gives no answer. Below the inner root
        // only Foo.app is left, and that counts.
        QVERIFY(CatalogPathChange::affectsCatalog(QStringLiteral("/A/.local/apps/Foo.app"), roots, false));
        // The same hidden component again, but the path is outside the inner root, so no root
        // remains to accept it.
        QVERIFY(!CatalogPathChange::affectsCatalog(QStringLiteral("/A/.local/other/Foo.app"), roots, false));
    }
};

VANTOREL_TEST_MAIN(TestCatalogPathChange)
#include "tst_CatalogPathChange.moc"
