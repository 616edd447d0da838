/*
 * Fixes the texts by which the appearance, panel position and pin display choices are stored,
 * along with the order in which they are listed. One template checks the conversions in both
 * directions for all three types, a table of near misses shows that reading is exact, and a last
 * test maps appearances to colour schemes.
 */
#include "Core/Settings.h"

#include "support/TestMain.h"

// Takes the functions of one choice type as pointers, so the same checks serve each type. Cases
// and texts are matched by position, so texts needs an entry for each case.
template<typename Choice>
void checkChoices(const QList<Choice>& cases, const QStringList& texts, QList<Choice> (*allCases)(),
                  QString (*rawValue)(Choice), std::optional<Choice> (*fromRawValue)(const QString&),
                  QString (*title)(Choice))
{
    // Compares the whole list first, so a case that is added, missing or moved fails here before
    // any text is looked at.
    QCOMPARE(allCases(), cases);
    for (qsizetype i = 0; i < cases.size(); ++i) {
        QCOMPARE(rawValue(cases[i]), texts[i]);
        QCOMPARE(fromRawValue(texts[i]), cases[i]);
        QCOMPARE(title(cases[i]), texts[i]);
    }
}

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    // The stored texts are a file format: every case, in order, with its raw value, reads
    // back from that text and shows it as its English title.
    void rawValuesRoundTrip()
    {
        checkChoices<AppAppearance>({AppAppearance::system, AppAppearance::light, AppAppearance::dark},
                                    {"System", "Light", "Dark"}, &AppAppearances::allCases,
                                    &AppAppearances::rawValue, &AppAppearances::fromRawValue,
                                    &AppAppearances::title);
        checkChoices<PanelPosition>({PanelPosition::bottomLeft, PanelPosition::bottomCenter,
                                     PanelPosition::center, PanelPosition::nearPointer},
                                    {"Bottom left", "Bottom center", "Center", "Near pointer"},
                                    &PanelPositions::allCases, &PanelPositions::rawValue,
                                    &PanelPositions::fromRawValue, &PanelPositions::title);
        checkChoices<PinDisplayStyle>({PinDisplayStyle::iconsAndLabels, PinDisplayStyle::iconsOnly},
                                      {"Icons and labels", "Icons only"}, &PinDisplayStyles::allCases,
                                      &PinDisplayStyles::rawValue, &PinDisplayStyles::fromRawValue,
                                      &PinDisplayStyles::title);
    }

    void nearMissesAreNoChoice_data()
    {
        // Each text is tried against all three types, so it must be no valid choice of the other
        // two either. Reading neither trims, ignores case nor completes a prefix.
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
        // Following the system has no scheme of its own, which is reported as an empty optional
        // and not as light or dark.
        QCOMPARE(AppAppearances::colorScheme(AppAppearance::system), std::nullopt);
        QCOMPARE(AppAppearances::colorScheme(AppAppearance::light), ColorScheme::light);
        QCOMPARE(AppAppearances::colorScheme(AppAppearance::dark), ColorScheme::dark);
    }
};

VANTOREL_TEST_MAIN(TestSettings)
#include "tst_Settings.moc"
