// The small rules of the launcher view: what the text prompt hands on, which shortcut Ctrl+1
// to Ctrl+9 open, and how the letter strip fits its tokens and follows the pointer.
#include "Core/FavoriteShortcut.h"
#include "Core/JumpStripLayout.h"
#include "Core/PromptText.h"

#include "support/TestMain.h"

using Text = std::optional<QString>;
// Text is a column type below, which requires a metatype. An empty Text stands for no result.
Q_DECLARE_METATYPE(Text)

namespace {

// Pins are named after their group and position, such as "Favorites 2", so a wrong group or a
// wrong index shows in the name.
PinGroup group(const QString& name, int pins)
{
    PinGroup made;
    made.name = name;
    for (int i = 0; i < pins; ++i) {
        Pin pin;
        pin.name = QStringLiteral("%1 %2").arg(name).arg(i);
        made.pins.append(pin);
    }
    return made;
}

QStringList letters(int count)
{
    QStringList list;
    // A count of 27 runs one past Z, which does not matter here: only the first token and the
    // number of tokens are compared.
    for (int i = 0; i < count; ++i)
        list.append(QString(QChar(u'A' + i)));
    return list;
}

} // namespace

class TestLauncherRules : public QObject {
    Q_OBJECT
private slots:
    void promptText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Text>("submitted");
        QTest::newRow("as typed") << QStringLiteral("Work") << Text(QStringLiteral("Work"));
        QTest::newRow("spaces around") << QStringLiteral("  My Group ") << Text(QStringLiteral("My Group"));
        QTest::newRow("line breaks and tabs around")
            << QStringLiteral("\n\tName\r\n") << Text(QStringLiteral("Name"));
        // Only the ends are trimmed: both spaces between a and b remain.
        QTest::newRow("inner spaces stay") << QStringLiteral(" a  b ") << Text(QStringLiteral("a  b"));
        // An empty optional means there is nothing to submit; blank input ends up the same way
        // once it is trimmed.
        QTest::newRow("empty") << QString() << Text();
        QTest::newRow("only spaces and line breaks") << QStringLiteral(" \n \t ") << Text();
    }
    void promptText()
    {
        QFETCH(QString, typed);
        QFETCH(Text, submitted);
        QCOMPARE(PromptText::submittable(typed), submitted);
    }

    void favorite_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Text>("name");
        QTest::newRow("first") << 0 << Text(QStringLiteral("Favorites 0"));
        QTest::newRow("third") << 2 << Text(QStringLiteral("Favorites 2"));
        QTest::newRow("past the end") << 3 << Text();
        // Indexes count from 0, so Ctrl+9 asks for index 8.
        QTest::newRow("Ctrl+9 with three") << 8 << Text();
        QTest::newRow("negative") << -1 << Text();
    }
    void favorite()
    {
        QFETCH(int, index);
        QFETCH(Text, name);
        Library library;
        // Work comes first and has more pins than Favorites, so a lookup in the wrong group would
        // find "Work 3" at index 3 instead of nothing.
        library.groups = {group(QStringLiteral("Work"), 5), group(QStringLiteral("Favorites"), 3)};
        const std::optional<Pin> pin = FavoriteShortcut::at(library, index);
        QCOMPARE(pin ? Text(pin->name) : Text(), name);
    }

    void onlyTheFirstFavoritesGroupCounts()
    {
        Library library;
        // Both satisfy the rule (case and diacritics ignored); the first in library order wins.
        library.groups = {group(QStringLiteral("Work"), 2), group(QStringLiteral("FAVORÍTES"), 1),
                          group(QStringLiteral("Favorites"), 4)};
        // This compares addresses: the result points into library.groups and not to a copy, so it
        // has to be fetched again after the list changes, as happens below.
        QCOMPARE(FavoriteShortcut::favoritesGroup(library), &library.groups[1]);
        QCOMPARE(FavoriteShortcut::at(library, 0)->name, QStringLiteral("FAVORÍTES 0"));
        // The chosen group has a single pin. Index 1 does not run on into the later Favorites
        // group, although that one has four.
        QVERIFY(!FavoriteShortcut::at(library, 1));
        // Takes out both matching groups and leaves only Work, which must not serve as a
        // substitute.
        library.groups.remove(1, 2);
        QVERIFY(!FavoriteShortcut::favoritesGroup(library));
        QVERIFY(!FavoriteShortcut::at(library, 0));
    }

    void jumpStripThinsToFit_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("step");
        QTest::newRow("13 in 100 points: every second") << 13 << 100.0 << 2;
        QTest::newRow("13 in 200 points: all") << 13 << 200.0 << 1;
        // At 13 points per token the step is 1 * 13 / 1 = 13, far beyond the list, but the first
        // token is still shown.
        QTest::newRow("one letter stays, however tight") << 1 << 1.0 << 13;
        QTest::newRow("no height counts as one point") << 2 << 0.0 << 26;
        // 27 * 13 = 351 over 100 is 3.51, rounded up to 4.
        QTest::newRow("27 in 100: every fourth") << 27 << 100.0 << 4;
    }
    void jumpStripThinsToFit()
    {
        QFETCH(int, count);
        QFETCH(double, height);
        QFETCH(int, step);
        QCOMPARE(JumpStripLayout::step(count, height), step);
        const QStringList visible = JumpStripLayout::visibleTokens(letters(count), height);
        QCOMPARE(visible.first(), QStringLiteral("A"));
        // Integer division that rounds up: 27 tokens with a step of 4 give 30 / 4 = 7, the tokens
        // 0, 4 and so on to 24.
        QCOMPARE(visible.size(), (count + step - 1) / step);
    }

    void jumpStripIndexUnderThePointer_data()
    {
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("index");
        // 4 tokens in 100 points: the column runs from 24 to 76.
        QTest::newRow("above the first row") << 0.0 << 0;
        QTest::newRow("first row") << 30.0 << 0;
        // The column starts at 24 and a row takes 13 points, so 37 is the first position of the
        // second row.
        QTest::newRow("second row starts") << 37.0 << 1;
        QTest::newRow("last row") << 75.0 << 3;
        // (99 - 24) / 13 would lead to row 5; the index is held at the last one, 3.
        QTest::newRow("below the last row") << 99.0 << 3;
    }
    void jumpStripIndexUnderThePointer()
    {
        QFETCH(double, y);
        QFETCH(int, index);
        QCOMPARE(JumpStripLayout::columnTop(4, 100), 24.0);
        QCOMPARE(JumpStripLayout::indexAt(y, 4, 100), index);
    }

    void jumpStripWithoutTokens()
    {
        // Without tokens there is no row to hold the index at, so the result is -1, which a caller
        // has to rule out before using it as an index.
        QCOMPARE(JumpStripLayout::indexAt(10, 0, 100), -1);
        QVERIFY(JumpStripLayout::visibleTokens({}, 100).isEmpty());
    }
};

VANTOREL_TEST_MAIN(TestLauncherRules)

#include "tst_LauncherRules.moc"
