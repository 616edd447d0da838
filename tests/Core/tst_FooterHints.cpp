/*
 * Checks the hints that FooterHints::hints gives for a layout, a query state and an optional
 * selected entry. Rows describe the entry as text, and the test turns it into a SearchEntry before
 * comparing.
 */
#include "Core/FooterHints.h"

#include "support/TestMain.h"

class TestFooterHints : public QObject {
    Q_OBJECT
private slots:
    void hints_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("queryEmpty");
        QTest::addColumn<QString>(
            "selected"); // the selected entry's location; "-" for none, "" for an entry without one
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing selected, no query")
            << false << true << "-" << QStringList{"↵ Open", "esc Close"};
        // With a query typed, esc clears it; with none, it closes.
        QTest::newRow("a query typed") << false << false << "-" << QStringList{"↵ Open", "esc Clear"};
        // Reveal is offered for file locations, not for the website or the entry without a
        // location below.
        QTest::newRow("an application selected") << false << false << "file:///Applications/Editor.app"
                                                 << QStringList{"↵ Open", "Ctrl+↵ Reveal", "esc Clear"};
        QTest::newRow("a file selected") << false << true << "file:///home/ada/notes.txt"
                                         << QStringList{"↵ Open", "Ctrl+↵ Reveal", "esc Close"};
        QTest::newRow("a website selected")
            << false << false << "https://example.com" << QStringList{"↵ Open", "esc Clear"};
        QTest::newRow("an entry without a location")
            << false << false << "" << QStringList{"↵ Open", "esc Clear"};
        // The compact layout wins over a selection that would otherwise give three hints.
        QTest::newRow("compact layout: none")
            << true << false << "file:///Applications/Editor.app" << QStringList{};
    }
    void hints()
    {
        QFETCH(bool, compact);
        QFETCH(bool, queryEmpty);
        QFETCH(QString, selected);
        QFETCH(QStringList, expected);
        // Stays empty for "-", so "nothing selected" and "selected without a location" reach the
        // function as different inputs.
        std::optional<SearchEntry> entry;
        if (selected != QLatin1String("-")) {
            entry = SearchEntry{QStringLiteral("id"), QStringLiteral("Item")};
            if (!selected.isEmpty())
                entry->url = Location::parse(selected);
        }
        // Key and label are joined by a space, giving "esc Clear" from "esc" and "Clear".
        QStringList shown;
        for (const FooterHints::Hint& hint : FooterHints::hints(compact, queryEmpty, entry))
            shown.append(hint.key + QLatin1Char(' ') + hint.label);
        QCOMPARE(shown, expected);
    }
};

VANTOREL_TEST_MAIN(TestFooterHints)

#include "tst_FooterHints.moc"
