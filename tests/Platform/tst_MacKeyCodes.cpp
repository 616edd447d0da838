/*
 * Checks the translation between Mac key codes, X keysyms and Qt keys, and between their modifier
 * masks. One test walks the whole key table and asks each lookup to lead back to the entry it came
 * from. As that walk takes its expected values from the table itself, a wrong entry could agree
 * with itself, so the data-driven tests pin chosen keys to literal numbers. The remaining tests
 * cover input with no translation. No state passes from one test to another.
 */
#include "Platform/MacKeyCodes.h"

#include "support/TestMain.h"

#include <QSet>

class TestMacKeyCodes : public QObject {
    Q_OBJECT
private slots:
    void everyKeyTranslatesBothWays()
    {
        QSet<quint16> codes;
        QSet<quint32> keysyms;
        QSet<int> qtKeys;
        for (const MacKeyCodes::Key& key : MacKeyCodes::usAnsiKeys()) {
            QVERIFY2(!codes.contains(key.code), qPrintable(QString::number(key.code)));
            codes.insert(key.code);
            for (quint32 keysym : {key.keysym, key.shiftedKeysym}) {
                // The shifted keysym may equal the key's own base keysym, which the first pass has
                // just inserted, so that repeat is let through. A base keysym shared by two keys
                // is still caught: the codes are unique, and the reverse lookup below can return
                // just one of them.
                QVERIFY2(keysym == key.keysym || !keysyms.contains(keysym),
                         qPrintable(QString::number(keysym, 16)));
                keysyms.insert(keysym);
                QCOMPARE(MacKeyCodes::codeForKeysym(keysym), std::optional(key.code));
            }
            for (int qtKey : {key.qtKey, key.shiftedQtKey}) {
                QVERIFY2(qtKey == key.qtKey || !qtKeys.contains(qtKey),
                         qPrintable(QString::number(qtKey, 16)));
                qtKeys.insert(qtKey);
                QCOMPARE(MacKeyCodes::codeForQtKey(qtKey), std::optional(key.code));
            }
            // The forward lookup gives the unshifted keysym: code 18 yields 0x31 for 1, not 0x21
            // for the exclamation mark.
            QCOMPARE(MacKeyCodes::keysym(key.code), std::optional(key.keysym));
        }
        // 26 letters, 10 digits, 11 punctuation keys, Return, Tab, Space, Delete, Escape, F1-F20,
        // four arrows, Home, End, Page Up and Page Down.
        QCOMPARE(codes.size(), 26 + 10 + 11 + 5 + 20 + 4 + 4);
    }

    void knownKeys_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<quint32>("keysym");
        QTest::addColumn<int>("qtKey");
        // Code 0 is a real key, so a lookup must report a miss by an empty optional and not by
        // zero.
        QTest::newRow("A") << 0u << 0x61u << int(Qt::Key_A);
        QTest::newRow("Z") << 6u << 0x7au << int(Qt::Key_Z);
        QTest::newRow("1") << 18u << 0x31u << int(Qt::Key_1);
        // Codes do not rise with the digits, so they cannot be computed from the character: 6 has
        // 22, while 5 has 23.
        QTest::newRow("6 before 5") << 22u << 0x36u << int(Qt::Key_6);
        QTest::newRow("grave") << 50u << 0x60u << int(Qt::Key_QuoteLeft);
        QTest::newRow("Return") << 36u << 0xff0du << int(Qt::Key_Return);
        QTest::newRow("Tab") << 48u << 0xff09u << int(Qt::Key_Tab);
        QTest::newRow("Space") << 49u << 0x20u << int(Qt::Key_Space);
        QTest::newRow("Delete is BackSpace") << 51u << 0xff08u << int(Qt::Key_Backspace);
        QTest::newRow("Escape") << 53u << 0xff1bu << int(Qt::Key_Escape);
        QTest::newRow("F1") << 122u << 0xffbeu << int(Qt::Key_F1);
        QTest::newRow("F17") << 64u << 0xffceu << int(Qt::Key_F17);
        QTest::newRow("F20") << 90u << 0xffd1u << int(Qt::Key_F20);
        QTest::newRow("Home") << 115u << 0xff50u << int(Qt::Key_Home);
        QTest::newRow("Page Up") << 116u << 0xff55u << int(Qt::Key_PageUp);
        QTest::newRow("End") << 119u << 0xff57u << int(Qt::Key_End);
        QTest::newRow("Page Down") << 121u << 0xff56u << int(Qt::Key_PageDown);
        QTest::newRow("Left") << 123u << 0xff51u << int(Qt::Key_Left);
        QTest::newRow("Up") << 126u << 0xff52u << int(Qt::Key_Up);
    }
    void knownKeys()
    {
        QFETCH(quint32, code);
        QFETCH(quint32, keysym);
        QFETCH(int, qtKey);
        QCOMPARE(MacKeyCodes::keysym(code), std::optional(keysym));
        QCOMPARE(MacKeyCodes::codeForQtKey(qtKey), std::optional(quint16(code)));
    }

    void shiftedKeys_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<quint32>("keysym");
        QTest::addColumn<quint32>("code");
        QTest::newRow("!") << int(Qt::Key_Exclam) << 0x21u << 18u;
        QTest::newRow("~") << int(Qt::Key_AsciiTilde) << 0x7eu << 50u;
        QTest::newRow("\"") << int(Qt::Key_QuoteDbl) << 0x22u << 39u;
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, and it must lead to the same code
        // 48 as Tab.
        QTest::newRow("backtab") << int(Qt::Key_Backtab) << 0xfe20u << 48u;
        // Qt has one Key_A for both cases, whereas X has 0x61 and 0x41; both keysyms belong to
        // code 0.
        QTest::newRow("upper-case keysym") << int(Qt::Key_A) << 0x41u << 0u;
    }
    void shiftedKeys()
    {
        QFETCH(int, qtKey);
        QFETCH(quint32, keysym);
        QFETCH(quint32, code);
        QCOMPARE(MacKeyCodes::codeForQtKey(qtKey), std::optional(quint16(code)));
        QCOMPARE(MacKeyCodes::codeForKeysym(keysym), std::optional(quint16(code)));
    }

    void keysWithoutCode()
    {
        QCOMPARE(MacKeyCodes::keysym(10), std::nullopt); // the ISO key left of 1
        // A gap inside the used range: 116 is Page Up and 119 is End, yet 117 has no entry.
        QCOMPARE(MacKeyCodes::keysym(117), std::nullopt);
        // Codes are 16 bits wide in the table, so 70000 cannot match one; the lookup takes a wider
        // number and must answer with nothing.
        QCOMPARE(MacKeyCodes::keysym(70000), std::nullopt);
        // Key_Enter is the keypad's key and must not fall back to Return's code 36.
        QCOMPARE(MacKeyCodes::codeForQtKey(Qt::Key_Enter), std::nullopt);
        QCOMPARE(MacKeyCodes::codeForQtKey(Qt::Key_Udiaeresis), std::nullopt);
        QCOMPARE(MacKeyCodes::codeForKeysym(0xff8d), std::nullopt); // KP_Enter
    }

    void modifiers_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("qt");
        QTest::addColumn<quint32>("carbon");
        QTest::addColumn<quint32>("x");
        QTest::newRow("none") << Qt::KeyboardModifiers() << 0u << 0u;
        QTest::newRow("default: Super+Alt")
            << Qt::KeyboardModifiers(Qt::MetaModifier | Qt::AltModifier) << 0x1800u << 0x48u;
        QTest::newRow("Ctrl is Command") << Qt::KeyboardModifiers(Qt::ControlModifier) << 0x100u << 0x4u;
        QTest::newRow("Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0x200u << 0x1u;
        // The masks are sums of single bits. Carbon: 0x1000 + 0x800 + 0x200 + 0x100 = 0x1B00 for
        // Meta, Alt, Shift and Control. X: 0x40 + 0x8 + 0x1 + 0x4 = 0x4d in the same order.
        QTest::newRow("all four") << Qt::KeyboardModifiers(Qt::MetaModifier | Qt::AltModifier |
                                                           Qt::ShiftModifier | Qt::ControlModifier)
                                  << 0x1B00u << 0x4du;
        QTest::newRow("keypad and group switch dropped")
            << Qt::KeyboardModifiers(Qt::KeypadModifier | Qt::GroupSwitchModifier | Qt::MetaModifier)
            << 0x1000u << 0x40u;
    }
    void modifiers()
    {
        QFETCH(Qt::KeyboardModifiers, qt);
        QFETCH(quint32, carbon);
        QFETCH(quint32, x);
        QCOMPARE(MacKeyCodes::carbonModifiers(qt), carbon);
        // The X mask is made from the Carbon mask, not from the Qt one, so the two steps are
        // checked as a chain.
        QCOMPARE(MacKeyCodes::xModifiers(carbon), x);
    }

    // None of these bits is among 0x100, 0x200, 0x800 and 0x1000, the ones that translate; they
    // must vanish, not pass through.
    void unknownCarbonBitsHaveNoXModifier() { QCOMPARE(MacKeyCodes::xModifiers(0x400 | 0x80 | 0x4000), 0u); }
};

VANTOREL_TEST_MAIN(TestMacKeyCodes)
#include "tst_MacKeyCodes.moc"
