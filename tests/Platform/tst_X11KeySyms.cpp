/*
 * Checks the table that maps key codes to X keysyms in both directions, and the translation of
 * modifier bits into X state masks. One test walks the whole table for consistency and compares
 * its codes with those of KeyCodes, while the others pin single entries, gaps and masks by number.
 * The tests share no state, so their order does not matter.
 */
#include "Core/KeyCodes.h"
#include "Platform/Linux/X11KeySyms.h"

#include "support/TestMain.h"

#include <QSet>

class TestX11KeySyms : public QObject {
    Q_OBJECT
private slots:
    void everyKeyTranslatesBothWays()
    {
        QSet<quint16> codes;
        QSet<quint32> keysyms;
        for (const X11KeySyms::Key& key : X11KeySyms::usAnsiKeys()) {
            QVERIFY2(!codes.contains(key.code), qPrintable(QString::number(key.code)));
            codes.insert(key.code);
            QVERIFY2(key.keysym != 0 && key.shiftedKeysym != 0, qPrintable(QString::number(key.code)));
            for (quint32 keysym : {key.keysym, key.shiftedKeysym}) {
                // The first clause lets a key pass whose shifted keysym equals its plain one. A
                // plain keysym shared with an earlier key is caught by the lookup below, which can
                // return only one code for it.
                QVERIFY2(keysym == key.keysym || !keysyms.contains(keysym),
                         qPrintable(QString::number(keysym, 16)));
                keysyms.insert(keysym);
                QCOMPARE(X11KeySyms::codeForKeysym(keysym), std::optional(key.code));
            }
            QCOMPARE(X11KeySyms::keysym(key.code), std::optional(key.keysym));
        }
        // The same keys as the stored codes know, no more and no fewer.
        QSet<quint16> stored;
        for (const KeyCodes::Key& key : KeyCodes::usAnsiKeys())
            stored.insert(key.code);
        // Comparing whole sets catches a key missing on either side.
        QCOMPARE(codes, stored);
    }

    void knownKeys_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<quint32>("keysym");
        QTest::newRow("A") << 0u << 0x61u;
        QTest::newRow("Z") << 6u << 0x7au;
        QTest::newRow("1") << 18u << 0x31u;
        // Codes do not follow the order of the digits, so a keysym cannot be computed from its
        // neighbour.
        QTest::newRow("6 before 5") << 22u << 0x36u;
        QTest::newRow("grave") << 50u << 0x60u;
        QTest::newRow("Return") << 36u << 0xff0du;
        QTest::newRow("Tab") << 48u << 0xff09u;
        QTest::newRow("Space") << 49u << 0x20u;
        QTest::newRow("Delete is BackSpace") << 51u << 0xff08u;
        QTest::newRow("Escape") << 53u << 0xff1bu;
        QTest::newRow("F1") << 122u << 0xffbeu;
        QTest::newRow("F17") << 64u << 0xffceu;
        QTest::newRow("F20") << 90u << 0xffd1u;
        QTest::newRow("Home") << 115u << 0xff50u;
        QTest::newRow("Page Up") << 116u << 0xff55u;
        QTest::newRow("End") << 119u << 0xff57u;
        QTest::newRow("Page Down") << 121u << 0xff56u;
        QTest::newRow("Left") << 123u << 0xff51u;
        QTest::newRow("Up") << 126u << 0xff52u;
    }
    void knownKeys()
    {
        QFETCH(quint32, code);
        QFETCH(quint32, keysym);
        QCOMPARE(X11KeySyms::keysym(code), std::optional(keysym));
    }

    void shiftedKeys_data()
    {
        QTest::addColumn<quint32>("keysym");
        QTest::addColumn<quint32>("code");
        QTest::newRow("!") << 0x21u << 18u;
        QTest::newRow("~") << 0x7eu << 50u;
        QTest::newRow("\"") << 0x22u << 39u;
        // Shift+Tab has a keysym of its own, yet it must lead back to the Tab key, code 48.
        QTest::newRow("backtab") << 0xfe20u << 48u;
        // 0x41 and 0x61, upper and lower case of the same letter, both belong to code 0.
        QTest::newRow("upper-case keysym") << 0x41u << 0u;
    }
    void shiftedKeys()
    {
        QFETCH(quint32, keysym);
        QFETCH(quint32, code);
        QCOMPARE(X11KeySyms::codeForKeysym(keysym), std::optional(quint16(code)));
    }

    void keysWithoutCode()
    {
        QCOMPARE(X11KeySyms::keysym(10), std::nullopt); // the ISO key left of 1
        QCOMPARE(X11KeySyms::keysym(117), std::nullopt);
        // Too large for a 16-bit code, and still answered with an empty result.
        QCOMPARE(X11KeySyms::keysym(70000), std::nullopt);
        QCOMPARE(X11KeySyms::codeForKeysym(0xff8d), std::nullopt); // KP_Enter
    }

    void modifiers_data()
    {
        QTest::addColumn<quint32>("carbon");
        QTest::addColumn<quint32>("x");
        QTest::newRow("none") << 0u << 0u;
        QTest::newRow("default: Super+Alt") << 0x1800u << 0x48u;
        QTest::newRow("Ctrl is Command") << 0x100u << 0x4u;
        QTest::newRow("Shift") << 0x200u << 0x1u;
        // 0x1B00 is 0x1000 + 0x0800 + 0x0200 + 0x0100, that is Super, Alt, Shift and Ctrl; on the
        // X side 0x40 + 0x08 + 0x01 + 0x04 = 0x4d.
        QTest::newRow("all four") << 0x1B00u << 0x4du;
        QTest::newRow("Super alone") << 0x1000u << 0x40u;
    }
    void modifiers()
    {
        QFETCH(quint32, carbon);
        QFETCH(quint32, x);
        QCOMPARE(X11KeySyms::xModifiers(carbon), x);
    }

    // Bits without a counterpart are dropped, not passed through: three of them together still
    // give 0.
    void unknownCarbonBitsHaveNoXModifier() { QCOMPARE(X11KeySyms::xModifiers(0x400 | 0x80 | 0x4000), 0u); }
};

VANTOREL_TEST_MAIN(TestX11KeySyms)
#include "tst_X11KeySyms.moc"
