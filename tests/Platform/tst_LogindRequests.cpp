// What the logind channel would ask for. Only the pure translation is exercised: no test may
// reach logind, which would really suspend or power off the machine.
#include "Platform/Linux/LogindRequests.h"

#include "support/TestMain.h"

#include <cstring>

using Kind = LogindRequests::Request::Kind;
// Registers the enum with Qt's meta-type system so that addColumn and QFETCH can carry it as a
// table value. The macro has to stay at global scope, ahead of the first use in the test class.
Q_DECLARE_METATYPE(Kind)

namespace {
// Builds an event that requestFor accepts when the ID is a known one; tests then vary the ID, the
// options or a single field. The default options are those of the rows that expect an interactive
// request.
PowerEvent powerEvent(quint32 eventID, quint32 options = 0x21)
{
    const PowerEvent::ProcessSerialNumber system{0, 1};
    PowerEvent event;
    event.eventClass = PowerEvent::coreEventClass;
    event.eventID = eventID;
    event.targetType = PowerEvent::processSerialNumberType;
    // The target travels as the raw bytes of the struct, in host byte order. QByteArray copies
    // them here, so the event doesn't depend on the local variable after the return.
    event.targetData = QByteArray(reinterpret_cast<const char*>(&system), sizeof system);
    event.sendOptions = options;
    return event;
}
} // namespace

class TestLogindRequests : public QObject {
    Q_OBJECT
private slots:
    // Each row streams its values in column order and with the exact column type, hence the u
    // suffix for quint32; string literals become QString.
    void requests_data()
    {
        QTest::addColumn<quint32>("eventID");
        QTest::addColumn<quint32>("options");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("interactive");
        QTest::newRow("sleep") << 0x736C6570u << 0x21u << Kind::manager << "Suspend" << true;
        QTest::newRow("restart") << 0x72727374u << 0x21u << Kind::manager << "Reboot" << true;
        QTest::newRow("shut down") << 0x7273646Eu << 0x21u << Kind::manager << "PowerOff" << true;
        // Logging out is told apart by its kind alone, so no method name is expected.
        QTest::newRow("log out") << 0x6C6F676Fu << 0x21u << Kind::terminateSession << "" << true;
        // Same event as the first row, but 0x1 lacks the 0x20 bit of 0x21: the method stays
        // Suspend and only the interactive flag turns false.
        QTest::newRow("no interaction allowed") << 0x736C6570u << 0x1u << Kind::manager << "Suspend" << false;
        // Although 0x21 would permit interaction, an unsupported request keeps the flag false.
        QTest::newRow("unknown event") << 0x71756974u << 0x21u << Kind::unsupported << "" << false;
    }
    void requests()
    {
        QFETCH(quint32, eventID);
        QFETCH(quint32, options);
        QFETCH(Kind, kind);
        QFETCH(QString, method);
        QFETCH(bool, interactive);
        const LogindRequests::Request request = LogindRequests::requestFor(powerEvent(eventID, options));
        QCOMPARE(request.kind, kind);
        QCOMPARE(request.method, method);
        QCOMPARE(request.interactive, interactive);
    }

    void onlyTheSystemProcessIsAddressed()
    {
        // Each case starts from the sleep event that the table above expects to map to Suspend and
        // spoils one field, so a refusal can only come from that field.
        PowerEvent otherClass = powerEvent(0x736C6570);
        otherClass.eventClass = 0x6D697363; // 'misc'
        QCOMPARE(LogindRequests::requestFor(otherClass).kind, Kind::unsupported);

        PowerEvent otherProcess = powerEvent(0x736C6570);
        // Differs from the accepted target {0, 1} in the second number alone.
        const PowerEvent::ProcessSerialNumber someone{0, 2};
        otherProcess.targetData = QByteArray(reinterpret_cast<const char*>(&someone), sizeof someone);
        QCOMPARE(LogindRequests::requestFor(otherProcess).kind, Kind::unsupported);

        PowerEvent shortTarget = powerEvent(0x736C6570);
        // One byte short of the struct: a truncated target must be refused as well, not read as a
        // serial number.
        shortTarget.targetData.chop(1);
        QCOMPARE(LogindRequests::requestFor(shortTarget).kind, Kind::unsupported);
    }

    void errors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("description");
        QTest::newRow("access denied") << "org.freedesktop.DBus.Error.AccessDenied"
                                       << "Access denied" << -1743 << "Access denied";
        QTest::newRow("interactive authorisation needed")
            << "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"
            << "Interactive authentication required." << -1743 << "Interactive authentication required.";
        // With an empty message the error name serves as the description, so the caller still gets
        // some text; the other rows expect the message unchanged.
        QTest::newRow("polkit refusal") << "org.freedesktop.PolicyKit1.Error.NotAuthorized"
                                        << "" << -1743 << "org.freedesktop.PolicyKit1.Error.NotAuthorized";
        // A missing service gets a code of its own, distinct from the -1743 shared by the three
        // refusals above.
        QTest::newRow("no logind") << "org.freedesktop.DBus.Error.ServiceUnknown"
                                   << "The name org.freedesktop.login1 was not provided" << -600
                                   << "The name org.freedesktop.login1 was not provided";
        QTest::newRow("inhibited") << "org.freedesktop.login1.OperationInProgress"
                                   << "There's already a shutdown or sleep operation in progress" << -10000
                                   << "There's already a shutdown or sleep operation in progress";
    }
    void errors()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(int, code);
        QFETCH(QString, description);
        const PowerEventError error = LogindRequests::errorFor(name, message);
        QCOMPARE(error.code, code);
        QCOMPARE(error.description, description);
    }

    // NoReply and Timeout mean that no answer came, which leaves the outcome open; AccessDenied is
    // an actual answer and must not be counted among them.
    void lateRepliesAreNotFailures()
    {
        QVERIFY(LogindRequests::isUnanswered(QStringLiteral("org.freedesktop.DBus.Error.NoReply")));
        QVERIFY(LogindRequests::isUnanswered(QStringLiteral("org.freedesktop.DBus.Error.Timeout")));
        QVERIFY(!LogindRequests::isUnanswered(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied")));
    }
};

VANTOREL_TEST_MAIN(TestLogindRequests)
#include "tst_LogindRequests.moc"
