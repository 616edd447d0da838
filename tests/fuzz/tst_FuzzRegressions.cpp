// The fuzzers' seeds and every input that once crashed a reader, run through the same functions
// the fuzzers call (FuzzTargets). A crash ends this process, so a row that passes is a reader
// that survived its input; beyond that, each seed must read as something, and each former crash
// as nothing when its name says ".unreadable.", as something otherwise.
#include "fuzz/FuzzTargets.h"

#include "support/HostilePlists.h"
#include "support/TestMain.h"

#include <QDirIterator>

#include <functional>

namespace {

using Target = std::function<qsizetype(QByteArrayView)>;

const QMap<QString, Target>& targets()
{
    static const QMap<QString, Target> all{
        {QStringLiteral("settingsFile"), FuzzTargets::settingsFile},
        {QStringLiteral("infoPlist"), FuzzTargets::infoPlist},
        {QStringLiteral("infoPlistStrings"), FuzzTargets::infoPlistStrings},
        {QStringLiteral("libraryFile"), FuzzTargets::libraryFile},
    };
    return all;
}

const QString fuzzFolder = QStringLiteral(VANTOREL_SOURCE_DIR "/tests/fuzz");

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One row per file in <folder>/<target>/.
void addFileRows(const QString& folder)
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("data");
    for (auto it = targets().cbegin(); it != targets().cend(); ++it) {
        QDirIterator files(fuzzFolder + QLatin1Char('/') + folder + QLatin1Char('/') + it.key(), QDir::Files);
        while (files.hasNext()) {
            const QString path = files.next();
            QTest::addRow("%s/%s", qPrintable(it.key()), qPrintable(QFileInfo(path).fileName()))
                << it.key() << contentsOf(path);
        }
    }
}

} // namespace

class TestFuzzRegressions : public QObject {
    Q_OBJECT

private slots:
    void everyTargetHasSeeds()
    {
        for (auto it = targets().cbegin(); it != targets().cend(); ++it) {
            const QDir seeds(fuzzFolder + QStringLiteral("/corpus/") + it.key());
            QVERIFY2(!seeds.entryList(QDir::Files).isEmpty(), qPrintable(it.key()));
        }
    }

    void seedsRead_data() { addFileRows(QStringLiteral("corpus")); }
    void seedsRead()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, data);
        QVERIFY(targets().value(target)(data) > 0);
    }

    void formerCrashes_data()
    {
        addFileRows(QStringLiteral("crashes"));
        // Too large to keep as files: made here.
        const QList<std::pair<const char*, QByteArray>> large{
            {"a million levels, binary", HostilePlists::deepBinary()},
            {"a million levels, XML", HostilePlists::deepXml(true)},
            {"a million levels, XML never closed", HostilePlists::deepXml(false)},
        };
        for (const QString& target : {QStringLiteral("settingsFile"), QStringLiteral("infoPlist"),
                                      QStringLiteral("infoPlistStrings")}) {
            for (const auto& [name, data] : large)
                QTest::addRow("%s/%s.unreadable", qPrintable(target), name) << target << data;
        }
    }
    void formerCrashes()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, data);
        const qsizetype read = targets().value(target)(data);
        if (QString::fromUtf8(QTest::currentDataTag()).contains(QLatin1String(".unreadable")))
            QCOMPARE(read, target == QLatin1String("libraryFile") ? -1 : 0);
        else
            QVERIFY(read > 0);
    }
};

VANTOREL_TEST_MAIN(TestFuzzRegressions)
#include "tst_FuzzRegressions.moc"
