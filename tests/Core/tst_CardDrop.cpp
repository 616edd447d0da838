// What a drop on a group card asks of the store, for the drags the launcher and other programs
// make: the text first (the launcher's own payloads), then each URL; and which card stays
// highlighted when a drag goes from one card to the next.
#include "Core/CardDrop.h"
#include "Core/InternalDrag.h"
#include "Core/UuidText.h"

#include "support/TestMain.h"

#include <QMimeData>

namespace {

// The text is in upper case because the expected "move" lines compare with what UuidText::text
// writes. The parse results are dereferenced unchecked while the program loads, so these literals
// must stay well formed.
const QUuid pinID = *UuidText::parse(QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
const QUuid cardA = *UuidText::parse(QStringLiteral("00000000-0000-4000-8000-00000000000A"));
const QUuid cardB = *UuidText::parse(QStringLiteral("00000000-0000-4000-8000-00000000000B"));

// The calls a drop reaches, as "add <location>" and "move <identifier>".
QStringList calls(const QList<CardDrop::Action>& actions)
{
    // The order of the actions is kept, so the comparisons also check in which order the items are
    // added.
    QStringList written;
    for (const CardDrop::Action& action : actions) {
        // Anything that is not an Add is taken as a Move; std::get would throw if the variant ever
        // held a third kind.
        if (const auto* add = std::get_if<CardDrop::Add>(&action))
            written.append(QStringLiteral("add ") + add->location.absoluteString());
        else
            written.append(QStringLiteral("move ") + UuidText::text(std::get<CardDrop::Move>(action).pinID));
    }
    return written;
}

} // namespace

// Tests two independent parts of CardDrop: actions() and hasItems(), which read the data of a
// drop, and entered() and left(), which follow the card under a drag.
class TestCardDrop : public QObject {
    Q_OBJECT

private slots:
    void actions_data()
    {
        // Says whether the data has a text at all, since an empty text and no text are different
        // cases; the last two rows show it.
        QTest::addColumn<bool>("withText");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("urls");
        // What hasItems should answer. It may be true while no action follows: it accepts data
        // that later turns out to hold nothing usable.
        QTest::addColumn<bool>("items");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;

        // The payload holds a plain path with a space; the location made from it writes the space
        // as %20.
        QTest::newRow("application row")
            << true
            << InternalDrag::pathPayload(QStringLiteral("/usr/share/applications/Gallery Viewer.desktop"))
            << none << true
            << QStringList{QStringLiteral("add file:///usr/share/applications/Gallery%20Viewer.desktop")};
        QTest::newRow("tile") << true << InternalDrag::pinPayload(pinID) << none << true
                              << QStringList{QStringLiteral("move 6F9619FF-8B86-D011-B42D-00C04FC964FF")};
        // The prefix matches but the identifier does not parse, so nothing is moved, and the text
        // is not added as something else either.
        QTest::newRow("tile payload with a bad identifier")
            << true << QStringLiteral("vantorel-pin:6F9619FF-nope") << none << true << none;
        // A text that yields nothing does not end the search: the URLs are still read.
        QTest::newRow("bad identifier, with a URL instead")
            << true << QStringLiteral("vantorel-pin:6F9619FF-nope")
            << QStringList{QStringLiteral("file:///srv/a.txt")} << true
            << QStringList{QStringLiteral("add file:///srv/a.txt")};
        QTest::newRow("prefix in another case is no payload")
            << true << QStringLiteral("Vantorel-path:/srv/a.txt") << none << true << none;
        QTest::newRow("percent-encoded file URL")
            << false << QString()
            << QStringList{QStringLiteral("file:///home/u/My%20Files/r%C3%A9sum%C3%A9.pdf")} << true
            << QStringList{QStringLiteral("add file:///home/u/My%20Files/r%C3%A9sum%C3%A9.pdf")};
        // The text and the URL name the same page, and only one add may result.
        QTest::newRow("web URL with its text line")
            << true << QStringLiteral("https://example.com/page?q=1")
            << QStringList{QStringLiteral("https://example.com/page?q=1")} << true
            << QStringList{QStringLiteral("add https://example.com/page?q=1")};
        // The blanks and the line break around the address are dropped, while the capital E of the
        // host is kept as typed.
        QTest::newRow("web URL as plain text")
            << true << QStringLiteral("  https://Example.com/news\n") << none << true
            << QStringList{QStringLiteral("add https://Example.com/news")};
        QTest::newRow("file URL as plain text") << true << QStringLiteral("file:///srv/a.txt") << none << true
                                                << QStringList{QStringLiteral("add file:///srv/a.txt")};
        QTest::newRow("plain words") << true << QStringLiteral("meet at noon") << none << true << none;
        QTest::newRow("one plain word") << true << QStringLiteral("example") << none << true << none;
        // As plain text only some schemes count, here https and file. The same scheme given as a
        // real URL is passed on, as the next row shows.
        QTest::newRow("other scheme as plain text")
            << true << QStringLiteral("ftp://example.com") << none << true << none;
        QTest::newRow("other scheme as a URL, for the store to refuse")
            << false << QString() << QStringList{QStringLiteral("ftp://example.com/x")} << true
            << QStringList{QStringLiteral("add ftp://example.com/x")};
        // The text with its three lines is not taken as one address, so the URL list alone
        // supplies the three adds. The folder keeps its trailing slash.
        QTest::newRow("several files with their text line")
            << true << QStringLiteral("file:///srv/a.txt\r\nfile:///srv/Docs/\r\nfile:///srv/b%20c.txt\r\n")
            << QStringList{QStringLiteral("file:///srv/a.txt"), QStringLiteral("file:///srv/Docs/"),
                           QStringLiteral("file:///srv/b%20c.txt")}
            << true
            << QStringList{QStringLiteral("add file:///srv/a.txt"), QStringLiteral("add file:///srv/Docs/"),
                           QStringLiteral("add file:///srv/b%20c.txt")};
        // Here the payload arrives as a URL and not as text. It is recognised after decoding, so
        // %20 is a space in the path and is encoded again in the resulting file URL.
        QTest::newRow("URL whose decoded text is a path payload")
            << false << QString() << QStringList{QStringLiteral("vantorel-path:/opt/My%20Tool.app")} << true
            << QStringList{QStringLiteral("add file:///opt/My%20Tool.app")};
        QTest::newRow("empty text") << true << QString() << none << true << none;
        QTest::newRow("nothing") << false << QString() << none << false << none;
    }
    void actions()
    {
        QFETCH(bool, withText);
        QFETCH(QString, text);
        QFETCH(QStringList, urls);
        QFETCH(bool, items);
        QFETCH(QStringList, expected);
        QMimeData mime;
        // Text and URLs are set only if the row has them; an unset format is what lets the row
        // "nothing" expect no items.
        if (withText)
            mime.setText(text);
        QList<QUrl> list;
        for (const QString& url : std::as_const(urls))
            list.append(QUrl(url));
        if (!list.isEmpty())
            mime.setUrls(list);

        // hasItems and actions read the same data, so each row fixes both answers for one drop.
        QCOMPARE(CardDrop::hasItems(mime), items);
        QCOMPARE(calls(CardDrop::actions(mime)), expected);
    }

    void aDroppedFileKeepsItsPath()
    {
        QMimeData mime;
        // The path has a space and letters outside ASCII, which a URL holds encoded; path() must
        // give them back as they were.
        mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/home/u/Über uns/こんにちは.txt"))});
        const QList<CardDrop::Action> found = CardDrop::actions(mime);
        // QCOMPARE leaves the test on a mismatch, so first() below is not reached with an empty
        // list.
        QCOMPARE(found.size(), 1);
        // The reference points into found, which is const and lives until the end of the test.
        const Location& location = std::get<CardDrop::Add>(found.first()).location;
        QVERIFY(location.isFile());
        QCOMPARE(location.path(), QStringLiteral("/home/u/Über uns/こんにちは.txt"));
    }

    void theCardUnderADrag_data()
    {
        // A sequence of "+X" (entered) and "-X" (left) for the cards A and B.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("target"); // "A", "B" or "" for none
        QTest::newRow("entered") << QStringList{QStringLiteral("+A")} << "A";
        QTest::newRow("entered and left") << QStringList{QStringLiteral("+A"), QStringLiteral("-A")} << "";
        // Entering B replaces A at once. The late "-A" must then change nothing, because A is no
        // longer the current card; clearing it would lose B's highlight.
        QTest::newRow("the next card entered before the first is left")
            << QStringList{QStringLiteral("+A"), QStringLiteral("+B"), QStringLiteral("-A")} << "B";
        QTest::newRow("the first left before the next is entered")
            << QStringList{QStringLiteral("+A"), QStringLiteral("-A"), QStringLiteral("+B")} << "B";
        QTest::newRow("both left") << QStringList{QStringLiteral("+A"), QStringLiteral("+B"),
                                                  QStringLiteral("-A"), QStringLiteral("-B")}
                                   << "";
        // Traced: +A gives A, +B gives B, -A leaves B, +A gives A, and -B leaves A.
        QTest::newRow("back onto the first")
            << QStringList{QStringLiteral("+A"), QStringLiteral("+B"), QStringLiteral("-A"),
                           QStringLiteral("+A"), QStringLiteral("-B")}
            << "A";
    }
    void theCardUnderADrag()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, target);
        // No card is highlighted before the first step.
        std::optional<QUuid> current;
        for (const QString& step : std::as_const(steps)) {
            // The last character names the card and the first the event; anything other than "A"
            // or "+" is read as B or as leaving.
            const QUuid card = step.endsWith(QLatin1Char('A')) ? cardA : cardB;
            // entered() needs no earlier state, as the new card wins in any case. left() needs the
            // current card to decide whether the one being left is still it.
            current =
                step.startsWith(QLatin1Char('+')) ? CardDrop::entered(card) : CardDrop::left(current, card);
        }
        // An empty target becomes an empty optional, which is equal only to a state without a
        // card.
        const std::optional<QUuid> expected =
            target.isEmpty() ? std::nullopt
                             : std::optional<QUuid>(target == QLatin1String("A") ? cardA : cardB);
        QCOMPARE(current, expected);
    }
};

VANTOREL_TEST_MAIN(TestCardDrop)

#include "tst_CardDrop.moc"
