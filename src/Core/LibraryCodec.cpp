/*
 * Turns a library into JSON text and back. Decoding parses the bytes, then walks down from
 * decodeLibrary() through groups and pins, with small readers that check one value's type before
 * converting it. Each step carries a KeyPath, so that a wrong value ends the decoding with a
 * LibraryError that names its place. Encoding walks the same structure the other way and refuses
 * nothing but a date that is not finite. Optional members that are unset are left out of the text,
 * so they come back unset.
 */
#include "Core/LibraryCodec.h"

#include "Core/LibraryError.h"
#include "Core/ParallelFor.h"
#include "Core/UuidText.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <exception>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Free functions have no translation context of their own, so it is given here; the
// QT_TRANSLATE_NOOP marks below must name the same one, or their texts are not found.
QString tr(const char* text)
{
    return QCoreApplication::translate("LibraryCodec", text);
}

// Where a value sits in the document, kept as a chain on the stack and only spelled out
// ("groups[2].pins[0].kind") when something is wrong there.
struct KeyPath {
    // Points into the caller's stack: a parent has to outlive the paths made from it. A temporary
    // such as path / "id"_L1 lasts until its full expression ends, long enough for the call it is
    // passed to.
    const KeyPath* parent = nullptr;
    QLatin1StringView field;         // a member with a fixed name
    const QString* member = nullptr; // a member named by the file ("usage")
    qsizetype index = -1;            // an element of an array

    KeyPath operator/(QLatin1StringView name) const { return {this, name, nullptr, -1}; }
    KeyPath operator/(const QString& name) const { return {this, {}, &name, -1}; }
    KeyPath operator[](qsizetype i) const { return {this, {}, nullptr, i}; }

    // Builds the text from the root down by recursion. The root gives an empty text, then
    // groups[2].pins[0].kind grows as groups, groups[2], groups[2].pins, groups[2].pins[0] and
    // finally the whole.
    QString text() const
    {
        if (!parent)
            return QString();
        QString result = parent->text();
        if (index >= 0)
            return result + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
        if (member) {
            QString quoted = *member;
            // Backslashes go first; the other way round, the ones added before quotes would be
            // doubled too. A key a"b in the usage table is shown as usage["a\"b"].
            quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                .replace(QLatin1Char('"'), QLatin1String("\\\""));
            return result + QLatin1String("[\"") + quoted + QLatin1String("\"]");
        }
        if (!result.isEmpty())
            result += QLatin1Char('.');
        return result + field;
    }
};

QString typeName(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return tr("null");
    case QJsonValue::Bool:
        return tr("true or false");
    case QJsonValue::Double:
        return tr("a number");
    case QJsonValue::String:
        return tr("text");
    case QJsonValue::Array:
        return tr("a list");
    case QJsonValue::Object:
        return tr("an object");
    case QJsonValue::Undefined:
        break;
    }
    return tr("nothing");
}

[[noreturn]] void fail(const KeyPath& path, const QString& description)
{
    throw LibraryError::decoding(path.text(), description);
}

[[noreturn]] void wrongType(const KeyPath& path, const QJsonValue& value, const char* expected)
{
    // One arg() call with all the texts fills the places in a single pass, so a “%2” inside a key
    // from the file stays as it is.
    fail(path, tr("The value “%1” in the layout file is %2, but %3 was expected")
                   .arg(path.text(), typeName(value), tr(expected)));
}

// A required member: missing is an error of its own; null is a value of the wrong type.
QJsonValue required(const QJsonObject& object, const KeyPath& path)
{
    // Looks up only the last step of the path, so that step must be a fixed name and its parent
    // must be the path of `object`; the same holds for optional().
    const auto found = object.constFind(path.field);
    if (found == object.constEnd())
        fail(path, tr("The required value “%1” is missing from the layout file").arg(path.text()));
    return found.value();
}

// An optional member: missing and null both mean absent.
std::optional<QJsonValue> optional(const QJsonObject& object, const KeyPath& path)
{
    const auto found = object.constFind(path.field);
    if (found == object.constEnd() || found.value().isNull())
        return std::nullopt;
    return found.value();
}

QString text(const QJsonValue& value, const KeyPath& path)
{
    if (!value.isString())
        wrongType(path, value, QT_TRANSLATE_NOOP("LibraryCodec", "text"));
    return value.toString();
}

bool boolean(const QJsonValue& value, const KeyPath& path)
{
    if (!value.isBool())
        wrongType(path, value, QT_TRANSLATE_NOOP("LibraryCodec", "true or false"));
    return value.toBool();
}

double number(const QJsonValue& value, const KeyPath& path)
{
    if (!value.isDouble())
        wrongType(path, value, QT_TRANSLATE_NOOP("LibraryCodec", "a number"));
    return value.toDouble();
}

// The parser keeps every integral number that fits 64 bits as an integer (also 1.0 and 1e3);
// a fraction or a magnitude beyond that is no integer.
qint64 integer(const QJsonValue& value, const KeyPath& path)
{
    // Text, lists and the rest give other variant types too, so this one test covers wrong types
    // as well as fractions: 2.5 is stored as a double and is reported as a number where a whole
    // number was expected.
    const QVariant stored = value.toVariant();
    if (stored.typeId() != QMetaType::LongLong)
        wrongType(path, value, QT_TRANSLATE_NOOP("LibraryCodec", "a whole number"));
    return stored.toLongLong();
}

QJsonArray array(const QJsonValue& value, const KeyPath& path)
{
    if (!value.isArray())
        wrongType(path, value, QT_TRANSLATE_NOOP("LibraryCodec", "a list"));
    return value.toArray();
}

QJsonObject object(const QJsonValue& value, const KeyPath& path)
{
    if (!value.isObject())
        wrongType(path, value, QT_TRANSLATE_NOOP("LibraryCodec", "an object"));
    return value.toObject();
}

QUuid identifier(const QJsonValue& value, const KeyPath& path)
{
    const std::optional<QUuid> id = UuidText::parse(text(value, path));
    if (!id)
        fail(path, tr("The value “%1” in the layout file is not an identifier (UUID)").arg(path.text()));
    return *id;
}

// Standard Base64 with its padding and nothing else: no blanks, no line breaks, no URL alphabet.
QByteArray base64(const QJsonValue& value, const KeyPath& path)
{
    const QByteArray encoded = text(value, path).toLatin1();
    auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    // The decoder accepts text without padding, so the length is checked as well: “QUI” would
    // decode to two bytes but has 3 characters and is refused, while “QUI=” passes. Empty text
    // passes as empty data.
    if (encoded.size() % 4 != 0 || !decoded)
        fail(path, tr("The value “%1” in the layout file is not Base64 data").arg(path.text()));
    return std::move(decoded.decoded);
}

PinKind kind(const QJsonValue& value, const KeyPath& path)
{
    const QString raw = text(value, path);
    const std::optional<PinKind> kind = PinKinds::fromRawValue(raw);
    // Only the first 80 characters of an unknown kind go into the message, so a huge text in the
    // file does not fill it.
    if (!kind)
        fail(path, tr("The value “%1” in the layout file is “%2”, which is none of "
                      "“application”, “file”, “folder” and “website”")
                       .arg(path.text(), raw.left(80)));
    return *kind;
}

Date date(const QJsonValue& value, const KeyPath& path)
{
    return {number(value, path)};
}

// Braced initializers run in their written order, so a pin with several wrong members is reported
// for the first of id, name, kind and target; the bookmark is looked at last.
Pin decodePin(const QJsonValue& value, const KeyPath& path)
{
    const QJsonObject fields = object(value, path);
    // Every field named, so that no random identifier is drawn only to be replaced.
    Pin pin{.id = identifier(required(fields, path / "id"_L1), path / "id"_L1),
            .name = text(required(fields, path / "name"_L1), path / "name"_L1),
            .kind = kind(required(fields, path / "kind"_L1), path / "kind"_L1),
            .target = text(required(fields, path / "target"_L1), path / "target"_L1),
            .bookmark = std::nullopt};
    if (const auto bookmark = optional(fields, path / "bookmark"_L1))
        pin.bookmark = base64(*bookmark, path / "bookmark"_L1);
    return pin;
}

// Works only on its arguments and locals, which lets decodeLibrary() run it for several groups at
// once; a shared cache or counter added here or in decodePin() would need synchronization.
PinGroup decodeGroup(const QJsonValue& value, const KeyPath& path)
{
    const QJsonObject fields = object(value, path);
    PinGroup group{.id = identifier(required(fields, path / "id"_L1), path / "id"_L1),
                   .name = text(required(fields, path / "name"_L1), path / "name"_L1),
                   .pins = {},
                   .isCollapsed = false};
    if (const auto collapsed = optional(fields, path / "isCollapsed"_L1))
        group.isCollapsed = boolean(*collapsed, path / "isCollapsed"_L1);
    const KeyPath pinsPath = path / "pins"_L1;
    const QJsonArray pins = array(required(fields, pinsPath), pinsPath);
    group.pins.reserve(pins.size());
    for (qsizetype i = 0; i < pins.size(); ++i)
        group.pins.append(decodePin(pins.at(i), pinsPath[i]));
    return group;
}

LaunchRecord decodeRecord(const QJsonValue& value, const KeyPath& path)
{
    const QJsonObject fields = object(value, path);
    LaunchRecord record;
    record.date = date(required(fields, path / "date"_L1), path / "date"_L1);
    record.key = text(required(fields, path / "key"_L1), path / "key"_L1);
    record.name = text(required(fields, path / "name"_L1), path / "name"_L1);
    return record;
}

LaunchUsage decodeUsage(const QJsonValue& value, const KeyPath& path)
{
    const QJsonObject fields = object(value, path);
    LaunchUsage usage;
    usage.count = integer(required(fields, path / "count"_L1), path / "count"_L1);
    usage.lastOpened = date(required(fields, path / "lastOpened"_L1), path / "lastOpened"_L1);
    return usage;
}

Library decodeLibrary(const QJsonObject& fields)
{
    const KeyPath root;
    Library library;
    // Clamped, as a plain conversion would wrap: 5000000000 would become 705032704, which looks
    // like any other version number; clamped it is 2147483647.
    library.version =
        int(std::clamp<qint64>(integer(required(fields, root / "version"_L1), root / "version"_L1),
                               std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));

    const KeyPath groupsPath = root / "groups"_L1;
    const QJsonArray groups = array(required(fields, groupsPath), groupsPath);
    // A large library's groups are decoded a thread each. What fails is reported as one after
    // the other would: the first group in the file that fails.
    const QList<QJsonValue> values(groups.cbegin(), groups.cend());
    // Has its full size from the start, and data() below is called once, before the threads: each
    // index then writes only its own slot, with no lock and nothing that moves.
    QList<PinGroup> decoded(values.size());
    std::vector<std::exception_ptr> failures(size_t(values.size()));
    PinGroup* const each = decoded.data();
    parallelFor(values.size(), [&](qsizetype i) {
        // An exception is kept in its group's slot rather than leaving the loop body, so the other
        // groups still get decoded and the choice of error waits until the loop is done.
        try {
            each[i] = decodeGroup(values.at(i), groupsPath[i]);
        } catch (...) {
            failures[size_t(i)] = std::current_exception();
        }
    });
    // Walks the slots in file order: if groups 5 and 2 both fail, the error of group 2 is thrown,
    // whichever thread was faster.
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
    library.groups = std::move(decoded);

    const KeyPath historyPath = root / "history"_L1;
    const QJsonArray history = array(required(fields, historyPath), historyPath);
    library.history.reserve(history.size());
    for (qsizetype i = 0; i < history.size(); ++i)
        library.history.append(decodeRecord(history.at(i), historyPath[i]));

    const KeyPath usagePath = root / "usage"_L1;
    // Without the member usage stays unset, while an empty object gives a set but empty table;
    // encodeLibrary() keeps the two apart.
    if (const auto usage = optional(fields, usagePath)) {
        const QJsonObject entries = object(*usage, usagePath);
        QHash<QString, LaunchUsage> counts;
        counts.reserve(entries.size());
        for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
            // The iterator gives the key by value and the path keeps only a pointer to it, so the
            // key needs a name that lives through decodeUsage().
            const QString key = it.key();
            counts.insert(key, decodeUsage(it.value(), usagePath / key));
        }
        library.usage = std::move(counts);
    }

    if (const auto manualOrder = optional(fields, root / "manualOrder"_L1))
        library.manualOrder = boolean(*manualOrder, root / "manualOrder"_L1);
    return library;
}

// JSON has no infinity or NaN; writing one as null would make the whole file unreadable.
QJsonValue encodeDate(const Date& date, const KeyPath& path)
{
    if (!std::isfinite(date.secondsSinceReference)) {
        throw LibraryError::encoding(
            path.text(), tr("The value “%1” cannot be saved: it is not a finite number").arg(path.text()));
    }
    return date.secondsSinceReference;
}

QJsonObject encodePin(const Pin& pin)
{
    QJsonObject fields;
    // An unset bookmark gets no member at all; toBase64() pads by default, as base64() demands
    // when the file is read back.
    if (pin.bookmark)
        fields.insert("bookmark"_L1, QString::fromLatin1(pin.bookmark->toBase64()));
    fields.insert("id"_L1, UuidText::text(pin.id));
    fields.insert("kind"_L1, PinKinds::rawValue(pin.kind));
    fields.insert("name"_L1, pin.name);
    fields.insert("target"_L1, pin.target);
    return fields;
}

QJsonObject encodeGroup(const PinGroup& group)
{
    QJsonArray pins;
    for (const Pin& pin : group.pins)
        pins.append(encodePin(pin));
    QJsonObject fields;
    fields.insert("id"_L1, UuidText::text(group.id));
    // Written also when false, though decodeGroup() would take a missing member for that.
    fields.insert("isCollapsed"_L1, group.isCollapsed);
    fields.insert("name"_L1, group.name);
    fields.insert("pins"_L1, pins);
    return fields;
}

QJsonObject encodeLibrary(const Library& library)
{
    QJsonArray groups;
    for (const PinGroup& group : library.groups)
        groups.append(encodeGroup(group));

    const KeyPath root;
    // The paths serve only encodeDate(), which names the place of a date it refuses, such as
    // history[3].date.
    const KeyPath historyPath = root / "history"_L1;
    QJsonArray history;
    for (qsizetype i = 0; i < library.history.size(); ++i) {
        const LaunchRecord& record = library.history.at(i);
        QJsonObject fields;
        fields.insert("date"_L1, encodeDate(record.date, historyPath[i] / "date"_L1));
        fields.insert("key"_L1, record.key);
        fields.insert("name"_L1, record.name);
        history.append(fields);
    }

    QJsonObject fields;
    fields.insert("groups"_L1, groups);
    fields.insert("history"_L1, history);
    if (library.manualOrder)
        fields.insert("manualOrder"_L1, *library.manualOrder);
    if (library.usage) {
        const KeyPath usagePath = root / "usage"_L1;
        QJsonObject usage;
        // The hash has no fixed order, which the sorted object hides in the file; with several
        // dates that are not finite, though, the one reported may differ from run to run.
        for (auto it = library.usage->cbegin(); it != library.usage->cend(); ++it) {
            QJsonObject entry;
            entry.insert("count"_L1, it->count);
            const KeyPath entryPath = usagePath / it.key();
            entry.insert("lastOpened"_L1, encodeDate(it->lastOpened, entryPath / "lastOpened"_L1));
            usage.insert(it.key(), entry);
        }
        fields.insert("usage"_L1, usage);
    }
    fields.insert("version"_L1, library.version);
    return fields;
}

} // namespace

namespace LibraryCodec {

QByteArray encode(const Library& library)
{
    // QJsonObject keeps its keys in order, so the document comes out with sorted keys.
    return QJsonDocument(encodeLibrary(library)).toJson(QJsonDocument::Indented);
}

Library decode(const QByteArray& data)
{
    // Errors about the document as a whole carry an empty key path, the same text that the root
    // KeyPath gives.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError)
        throw LibraryError::decoding(QString(), tr("The layout file is not valid JSON: %1 at byte %2")
                                                    .arg(error.errorString())
                                                    .arg(error.offset));
    if (!document.isObject())
        throw LibraryError::decoding(QString(),
                                     tr("The layout file does not hold an object at its top level"));
    return decodeLibrary(document.object());
}

} // namespace LibraryCodec
