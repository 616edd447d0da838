/*
 * Checks the translation of Qt keys and modifiers into Carbon key codes and modifier bits. The
 * first slot walks the whole key table and compares it with the lookup; the data-driven ones use
 * literal numbers, which a table that is consistent but wrong would not match. A key without a
 * code gives an empty optional and not 0, since 0 is the code of A.
 */
#include "Core/KeyCodes.h"

#include "support/TestMain.h"

#include <QSet>

class TestKeyCodes : public QObject {
    Q_OBJECT
private slots:
    void everyKeyTranslatesBack()
    {
        QSet<quint16> codes;
        QSet<int> qtKeys;
        for (const KeyCodes::Key& key : KeyCodes::usAnsiKeys()) {
            QVERIFY2(!codes.contains(key.code), qPrintable(QString::number(key.code)));
            codes.insert(key.code);
            for (int qtKey : {key.qtKey, key.shiftedQtKey}) {
                // A key whose shifted value equals its base value comes through here twice, which
                // the first half allows; a different shifted value must be new. A base key used by
                // two entries fails at the QCOMPARE below, since the lookup cannot return two
                // different codes for it.
                QVERIFY2(qtKey == key.qtKey || !qtKeys.contains(qtKey),
                         qPrintable(QString::number(qtKey, 16)));
                qtKeys.insert(qtKey);
                QCOMPARE(KeyCodes::codeForQtKey(qtKey), std::optional(key.code));
            }
        }
        // 26 letters, 10 digits, 11 punctuation keys, Return, Tab, Space, Delete, Escape, F1-F20,
        // four arrows, Home, End, Page Up and Page Down.
        QCOMPARE(codes.size(), 26 + 10 + 11 + 5 + 20 + 4 + 4);
    }

    void knownKeys_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<int>("qtKey");
        QTest::newRow("A") << 0u << int(Qt::Key_A);
        QTest::newRow("Z") << 6u << int(Qt::Key_Z);
        QTest::newRow("1") << 18u << int(Qt::Key_1);
        // The codes do not follow the order of the digits: counting up from 18 for 1 would give 22
        // to 5.
        QTest::newRow("6 before 5") << 22u << int(Qt::Key_6);
        QTest::newRow("grave") << 50u << int(Qt::Key_QuoteLeft);
        QTest::newRow("Return") << 36u << int(Qt::Key_Return);
        QTest::newRow("Tab") << 48u << int(Qt::Key_Tab);
        QTest::newRow("Space") << 49u << int(Qt::Key_Space);
        QTest::newRow("Delete is BackSpace") << 51u << int(Qt::Key_Backspace);
        QTest::newRow("Escape") << 53u << int(Qt::Key_Escape);
        QTest::newRow("F1") << 122u << int(Qt::Key_F1);
        QTest::newRow("F17") << 64u << int(Qt::Key_F17);
        QTest::newRow("F20") << 90u << int(Qt::Key_F20);
        QTest::newRow("Home") << 115u << int(Qt::Key_Home);
        QTest::newRow("Page Up") << 116u << int(Qt::Key_PageUp);
        QTest::newRow("End") << 119u << int(Qt::Key_End);
        QTest::newRow("Page Down") << 121u << int(Qt::Key_PageDown);
        QTest::newRow("Left") << 123u << int(Qt::Key_Left);
        QTest::newRow("Up") << 126u << int(Qt::Key_Up);
    }
    void knownKeys()
    {
        QFETCH(quint32, code);
        QFETCH(int, qtKey);
        // The column is 32 bits wide and the codes are 16; without the cast the optional would
        // have another type.
        QCOMPARE(KeyCodes::codeForQtKey(qtKey), std::optional(quint16(code)));
    }

    void shiftedKeys_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<quint32>("code");
        QTest::newRow("!") << int(Qt::Key_Exclam) << 18u;
        QTest::newRow("~") << int(Qt::Key_AsciiTilde) << 50u;
        QTest::newRow("\"") << int(Qt::Key_QuoteDbl) << 39u;
        // Qt reports Shift+Tab as a key of its own, so it has to lead back to the 48 of Tab, just
        // as ! leads back to the 18 of 1.
        QTest::newRow("backtab") << int(Qt::Key_Backtab) << 48u;
    }
    void shiftedKeys()
    {
        QFETCH(int, qtKey);
        QFETCH(quint32, code);
        QCOMPARE(KeyCodes::codeForQtKey(qtKey), std::optional(quint16(code)));
    }

    void keysWithoutCode()
    {
        // In Qt this is the Enter of the keypad, distinct from Key_Return, so it must not come out
        // as 36.
        QCOMPARE(KeyCodes::codeForQtKey(Qt::Key_Enter), std::nullopt);
        QCOMPARE(KeyCodes::codeForQtKey(Qt::Key_Udiaeresis), std::nullopt);
    }

    void modifiers_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("qt");
        QTest::addColumn<quint32>("carbon");
        QTest::newRow("none") << Qt::KeyboardModifiers() << 0u;
        QTest::newRow("default: Super+Alt")
            << Qt::KeyboardModifiers(Qt::MetaModifier | Qt::AltModifier) << 0x1800u;
        QTest::newRow("Ctrl is Command") << Qt::KeyboardModifiers(Qt::ControlModifier) << 0x100u;
        QTest::newRow("Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0x200u;
        // The bits add up: 0x1000 for Meta, 0x800 for Alt, 0x200 for Shift and 0x100 for Control.
        QTest::newRow("all four") << Qt::KeyboardModifiers(Qt::MetaModifier | Qt::AltModifier |
                                                           Qt::ShiftModifier | Qt::ControlModifier)
                                  << 0x1B00u;
        QTest::newRow("keypad and group switch dropped")
            << Qt::KeyboardModifiers(Qt::KeypadModifier | Qt::GroupSwitchModifier | Qt::MetaModifier)
            << 0x1000u;
    }
    void modifiers()
    {
        QFETCH(Qt::KeyboardModifiers, qt);
        QFETCH(quint32, carbon);
        QCOMPARE(KeyCodes::carbonModifiers(qt), carbon);
    }
};

VANTOREL_TEST_MAIN(TestKeyCodes)
#include "tst_KeyCodes.moc"
