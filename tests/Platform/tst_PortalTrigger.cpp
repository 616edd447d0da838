/*
 * Checks the translation between a stored shortcut, which is a key code with a modifier mask, and
 * the trigger text used with desktops. Each function ending in _data fills a table, and the
 * function it is named after runs once per row, fetching the columns by name and type. Texts
 * written from a shortcut must also read back as the same pair. Texts in the desktops' own
 * spellings are only read, and those that name no usable shortcut must give nullopt.
 */
#include "Platform/Linux/PortalTrigger.h"

#include "support/TestMain.h"

using PortalTrigger::Shortcut;

class TestPortalTrigger : public QObject {
    Q_OBJECT
private slots:
    void triggersForShortcuts_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<quint32>("modifiers");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("default: Control-Option-Space") << 49u << 0x1800u << "LOGO+ALT+space";
        QTest::newRow("Command is Ctrl") << 0u << 0x100u << "CTRL+a";
        // The mask is a sum of bits: 0x1B00 = 0x1000 (LOGO) + 0x800 (ALT) + 0x200 (SHIFT) + 0x100
        // (CTRL). The words must come in just this order, because the text is compared as a whole.
        QTest::newRow("all four in label order") << 0u << 0x1B00u << "LOGO+ALT+SHIFT+CTRL+a";
        QTest::newRow("F1") << 122u << 0x800u << "ALT+F1";
        QTest::newRow("Return") << 36u << 0x100u << "CTRL+Return";
        QTest::newRow("punctuation by its name") << 43u << 0x100u << "CTRL+comma";
        QTest::newRow("arrow") << 126u << 0x1000u << "LOGO+Up";
    }
    void triggersForShortcuts()
    {
        QFETCH(quint32, code);
        QFETCH(quint32, modifiers);
        QFETCH(QString, trigger);
        QCOMPARE(PortalTrigger::fromShortcut(code, modifiers), std::optional(trigger));
        // What we ask for reads back as the same pair.
        QCOMPARE(PortalTrigger::toShortcut(trigger), std::optional(Shortcut{code, modifiers}));
    }

    void aKeyWithoutKeysymHasNoTrigger()
    {
        QCOMPARE(PortalTrigger::fromShortcut(10, 0x100), std::nullopt); // the ISO key left of 1
        // 70000 does not fit in 16 bits: a lookup that narrowed it would see 4464 instead.
        QCOMPARE(PortalTrigger::fromShortcut(70000, 0x100), std::nullopt);
    }

    void whatDesktopsShow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("code");
        QTest::addColumn<quint32>("modifiers");
        QTest::newRow("capitalized words") << "Super+Alt+Space" << 49u << 0x1800u;
        QTest::newRow("Meta is Super") << "Meta+Alt+Space" << 49u << 0x1800u;
        QTest::newRow("accelerator form") << "<Super><Alt>space" << 49u << 0x1800u;
        QTest::newRow("lower case") << "ctrl+shift+a" << 0u << 0x300u;
        QTest::newRow("upper-case letter") << "Ctrl+K" << 40u << 0x100u;
        QTest::newRow("Control word") << "Control+Alt+k" << 40u << 0x900u;
        QTest::newRow("spaces around") << " CTRL + a " << 0u << 0x100u;
        // The first plus separates and the second is the key, so splitting at each plus would lose
        // it. No SHIFT bit is expected. "CTRL+" below has no key left and is refused.
        QTest::newRow("plus key") << "CTRL++" << 24u << 0x100u;
    }
    void whatDesktopsShow()
    {
        QFETCH(QString, text);
        QFETCH(quint32, code);
        QFETCH(quint32, modifiers);
        QCOMPARE(PortalTrigger::toShortcut(text), std::optional(Shortcut{code, modifiers}));
    }

    void textsThatNameNoStorableShortcut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("unset") << "unset";
        QTest::newRow("unknown modifier") << "HYPER+a";
        QTest::newRow("keypad key") << "CTRL+KP_Enter";
        QTest::newRow("modifier only") << "CTRL+";
        QTest::newRow("unclosed bracket") << "<Super space";
    }
    void textsThatNameNoStorableShortcut()
    {
        QFETCH(QString, text);
        QCOMPARE(PortalTrigger::toShortcut(text), std::nullopt);
    }
};

VANTOREL_TEST_MAIN(TestPortalTrigger)
#include "tst_PortalTrigger.moc"
