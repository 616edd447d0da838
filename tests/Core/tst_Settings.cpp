#include "Core/Settings.h"

#include "support/TestMain.h"

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    // The stored texts are a file format: every case, in order, with its raw value, reads
    // back from that text and shows it as its English title.
    void rawValuesRoundTrip()
    {
        const QList<AppAppearance> appearances = {AppAppearance::system, AppAppearance::light, AppAppearance::dark};
        const QStringList appearanceTexts = {"System", "Light", "Dark"};
        QCOMPARE(AppAppearances::allCases(), appearances);
        for (qsizetype i = 0; i < appearances.size(); ++i) {
            QCOMPARE(AppAppearances::rawValue(appearances[i]), appearanceTexts[i]);
            QCOMPARE(AppAppearances::fromRawValue(appearanceTexts[i]), appearances[i]);
            QCOMPARE(AppAppearances::title(appearances[i]), appearanceTexts[i]);
        }

        const QList<PanelPosition> positions = {PanelPosition::bottomLeft, PanelPosition::bottomCenter,
                                                PanelPosition::center, PanelPosition::nearPointer};
        const QStringList positionTexts = {"Bottom left", "Bottom center", "Center", "Near pointer"};
        QCOMPARE(PanelPositions::allCases(), positions);
        for (qsizetype i = 0; i < positions.size(); ++i) {
            QCOMPARE(PanelPositions::rawValue(positions[i]), positionTexts[i]);
            QCOMPARE(PanelPositions::fromRawValue(positionTexts[i]), positions[i]);
            QCOMPARE(PanelPositions::title(positions[i]), positionTexts[i]);
        }

        const QList<PinDisplayStyle> styles = {PinDisplayStyle::iconsAndLabels, PinDisplayStyle::iconsOnly};
        const QStringList styleTexts = {"Icons and labels", "Icons only"};
        QCOMPARE(PinDisplayStyles::allCases(), styles);
        for (qsizetype i = 0; i < styles.size(); ++i) {
            QCOMPARE(PinDisplayStyles::rawValue(styles[i]), styleTexts[i]);
            QCOMPARE(PinDisplayStyles::fromRawValue(styleTexts[i]), styles[i]);
            QCOMPARE(PinDisplayStyles::title(styles[i]), styleTexts[i]);
        }
    }

    void nearMissesAreNoChoice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("lower case") << "dark";
        QTest::newRow("upper case") << "NEAR POINTER";
        QTest::newRow("trailing blank") << "Center ";
        QTest::newRow("leading blank") << " Light";
        QTest::newRow("case name instead of text") << "iconsOnly";
        QTest::newRow("prefix") << "Icons";
        QTest::newRow("empty") << "";
    }
    void nearMissesAreNoChoice()
    {
        QFETCH(QString, text);
        QCOMPARE(AppAppearances::fromRawValue(text), std::nullopt);
        QCOMPARE(PanelPositions::fromRawValue(text), std::nullopt);
        QCOMPARE(PinDisplayStyles::fromRawValue(text), std::nullopt);
    }

    void colorSchemes()
    {
        QCOMPARE(AppAppearances::colorScheme(AppAppearance::system), std::nullopt);
        QCOMPARE(AppAppearances::colorScheme(AppAppearance::light), ColorScheme::light);
        QCOMPARE(AppAppearances::colorScheme(AppAppearance::dark), ColorScheme::dark);
    }
};

VANTOREL_TEST_MAIN(TestSettings)
#include "tst_Settings.moc"
