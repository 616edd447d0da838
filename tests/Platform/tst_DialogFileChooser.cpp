/*
 * Checks what a file chooser hands to its callback once the dialog is accepted or rejected. A
 * question opens a modal QFileDialog and returns at once, so a test can fetch the dialog through
 * dialog(), act on it, and then look at the list the callback stored. An empty list means that
 * nothing was chosen, while a callback that has not run leaves its optional unset. The tests share
 * one temporary folder, which is filled before the first of them runs.
 */
#include "Platform/Linux/DialogFileChooser.h"

#include "support/TestMain.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

// Drives the real dialogs under the offscreen platform: types names into the dialog's name
// field and presses its Open button, as a user would.
class TestDialogFileChooser : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Resolves symbolic links in the temporary folder's path, so that expected locations have one
    // canonical form. An empty name gives the folder itself with a trailing slash.
    QString path(const QString& name) const
    {
        return QFileInfo(m_dir.path()).canonicalFilePath() + QLatin1Char('/') + name;
    }

    static void type(QFileDialog* dialog, const QString& text)
    {
        // The object name is the one Qt gives the name field in its own widget dialog; a native
        // dialog would have no such child to find.
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(field);
        field->setText(text);
    }

    static void pressOpen(QFileDialog* dialog)
    {
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        QPushButton* open = buttons->button(QDialogButtonBox::Open);
        // The button is enabled by a usable name in the field, so type() has to come before this.
        QVERIFY(open && open->isEnabled());
        open->click();
    }

private slots:
    void initTestCase()
    {
        // Creates Folder and Inner in one call. This has to come first, because opening a file for
        // writing does not create its parent folder.
        QDir().mkpath(path(QStringLiteral("Folder/Inner")));
        for (const char* name : {"a.txt", "b c.txt", "Folder/inside.txt"}) {
            QFile file(path(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }

    void chooseFilesTakesFilesAndFolders()
    {
        DialogFileChooser chooser(path(QString()));
        QSignalSpy open(&chooser, &FileChooser::openChanged);
        // The optional tells a callback that has not run from one that ran with an empty list.
        std::optional<QList<Location>> chosen;
        chooser.chooseFiles([&](const QList<Location>& items) { chosen = items; });

        QFileDialog* dialog = chooser.dialog();
        QVERIFY(dialog);
        QVERIFY(chooser.isOpen());
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
        // cleanPath drops the trailing slash that path() leaves after an empty name;
        // absolutePath() has none.
        QCOMPARE(dialog->directory().absolutePath(), QDir::cleanPath(path(QString())));
        QVERIFY(!chosen);

        // Several names go into the field in quotes, separated by spaces; the quotes also keep "b
        // c.txt" in one piece. One name is a folder and the other a file, and both must come back
        // in the typed order.
        type(dialog, QStringLiteral("\"Folder\" \"b c.txt\""));
        pressOpen(dialog);
        QVERIFY(chosen);
        QCOMPARE(*chosen, (QList<Location>{Location::file(path(QStringLiteral("Folder"))),
                                           Location::file(path(QStringLiteral("b c.txt")))}));
        QVERIFY(!chooser.isOpen());
        // One signal for opening and one for closing, with no repeats in between.
        QCOMPARE(open.size(), 2);
        QCOMPARE(open.at(0).first().toBool(), true);
        QCOMPARE(open.at(1).first().toBool(), false);
        // Polled, which leaves room for the dialog to go away after the callback has already run.
        QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void chooseFolderTakesOneFolderAndNoFile_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a folder") << "Folder" << true;
        QTest::newRow("a folder inside") << "Folder/Inner" << true;
        QTest::newRow("a file") << "a.txt" << false;
    }
    void chooseFolderTakesOneFolderAndNoFile()
    {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        DialogFileChooser chooser(path(QString()));
        QSignalSpy open(&chooser, &FileChooser::openChanged);
        std::optional<QList<Location>> chosen;
        chooser.chooseFolder([&](const QList<Location>& items) { chosen = items; });
        QFileDialog* dialog = chooser.dialog();
        QVERIFY(dialog);
        QVERIFY(chooser.isOpen());
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
        QVERIFY(dialog->testOption(QFileDialog::ShowDirsOnly));

        type(dialog, typed);
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so the file dialog's own checks still run.
        static_cast<QDialog*>(dialog)->accept(); // Return in the name field
        if (taken) {
            QVERIFY(chosen);
            QCOMPARE(*chosen, QList<Location>{Location::file(path(typed))});
            QVERIFY(!chooser.isOpen());
            QCOMPARE(open.size(), 2);
        } else {
            QVERIFY(!chosen);
            // A refused name leaves the question open and the callback waiting. Rejecting the
            // dialog then answers it with an empty list.
            QVERIFY(chooser.isOpen());
            dialog->reject();
            QVERIFY(chosen && chosen->isEmpty());
        }
    }

    void repairTakesOneItemUnderItsMessage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a folder") << "Folder";
        QTest::newRow("a file") << "a.txt";
    }
    void repairTakesOneItemUnderItsMessage()
    {
        QFETCH(QString, typed);
        DialogFileChooser chooser(path(QString()));
        std::optional<QList<Location>> chosen;
        const QString message = QStringLiteral("Locate the original target for “Notes”.");
        chooser.repair(message, [&](const QList<Location>& items) { chosen = items; });
        QFileDialog* dialog = chooser.dialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), message);
        // The mode speaks of a single existing file, yet the folder row must be returned as the
        // choice too, rather than entered.
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        QCOMPARE(QApplication::activeModalWidget(), dialog);
        type(dialog, typed);
        pressOpen(dialog);
        QVERIFY(chosen);
        QCOMPARE(*chosen, QList<Location>{Location::file(path(typed))});
    }

    void cancelChoosesNothing()
    {
        DialogFileChooser chooser(path(QString()));
        std::optional<QList<Location>> chosen;
        chooser.chooseFiles([&](const QList<Location>& items) { chosen = items; });
        // A name is typed before the dialog is rejected, to show that text left in the field does
        // not reach the callback.
        type(chooser.dialog(), QStringLiteral("a.txt"));
        chooser.dialog()->reject();
        QVERIFY(chosen);
        QVERIFY(chosen->isEmpty());
        QVERIFY(!chooser.isOpen());
    }

    void oneQuestionAtATime()
    {
        DialogFileChooser chooser(path(QString()));
        std::optional<QList<Location>> first;
        std::optional<QList<Location>> second;
        chooser.chooseFiles([&](const QList<Location>& items) { first = items; });
        QFileDialog* dialog = chooser.dialog();
        // Asked while the first question is still open: the dialog stays the same, and the second
        // callback gets an empty list. That answer may arrive later, so it is waited for, and the
        // first question must remain unanswered until its own dialog is accepted.
        chooser.repair(QStringLiteral("Another"), [&](const QList<Location>& items) { second = items; });
        QCOMPARE(chooser.dialog(), dialog);
        QTRY_VERIFY(second);
        QVERIFY(second->isEmpty());
        QVERIFY(!first);
        type(dialog, QStringLiteral("a.txt"));
        pressOpen(dialog);
        QCOMPARE(first, std::optional<QList<Location>>(
                            QList<Location>{Location::file(path(QStringLiteral("a.txt")))}));
    }

    void startsInTheHomeFolderByDefault()
    {
        DialogFileChooser chooser;
        // No callback is given, so rejecting the dialog below must work without one.
        chooser.chooseFiles({});
        QVERIFY(chooser.dialog());
        QCOMPARE(chooser.dialog()->directory().absolutePath(), QDir::homePath());
        chooser.dialog()->reject();
    }
};

VANTOREL_TEST_MAIN(TestDialogFileChooser)
#include "tst_DialogFileChooser.moc"
