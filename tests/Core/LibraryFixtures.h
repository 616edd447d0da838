/*
 * Builds pins, groups and libraries for tests, from single values up to a table of libraries that
 * must be refused. The builders nest: app() goes through pin(), group() takes pins and
 * libraryWith() takes groups. addInvalidLibraryRows() combines them into rows for the data
 * function that calls it. BracketTranslator stands apart and serves tests of translated text.
 */
#pragma once

#include "Core/Models.h"
#include "Core/UuidText.h"

#include <QMetaType>
#include <QTest>
#include <QTranslator>

#include <functional>

// Lets a Library be a test table column and be read back with QFETCH. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Library)

// Small builders shared by the library tests.
namespace Fixtures {

// A fixed identifier whose text ends in the given number, so tests can order identifiers.
inline QUuid uuid(int n)
{
    // Zeros pad the number to the twelve digits of the last block, so 7 ends in "000000000007" and
    // 10 sorts after 9 as text too.
    return *UuidText::parse(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

// Without an id each call makes a fresh random one, so two pins with equal fields still differ.
// Pass an id where a test needs duplicates or a known order.
inline Pin pin(const QString& name, PinKind kind, const QString& target,
               const QUuid& id = QUuid::createUuid())
{
    Pin p;
    p.id = id;
    p.name = name;
    p.kind = kind;
    p.target = target;
    return p;
}

inline Pin app(const QString& name, const QUuid& id = QUuid::createUuid())
{
    return pin(name, PinKind::application, QStringLiteral("/Applications/%1.app").arg(name), id);
}

inline PinGroup group(const QString& name, const QList<Pin>& pins = {}, const QUuid& id = QUuid::createUuid())
{
    PinGroup g;
    g.id = id;
    g.name = name;
    g.pins = pins;
    return g;
}

inline Library libraryWith(const QList<PinGroup>& groups)
{
    // Only the groups are replaced; the other fields keep the defaults of Library.
    Library library;
    library.groups = groups;
    return library;
}

// The default library changed by one step, for tables of libraries that break one rule each.
inline Library changed(const std::function<void(Library&)>& change)
{
    Library library;
    change(library);
    return library;
}

// Numbers start at 0: a count of 2 gives "Pin 0" at "/x/Pin/0" and "Pin 1" at "/x/Pin/1".
inline QList<Pin> numberedPins(int count, const QString& stem = QStringLiteral("Pin"))
{
    QList<Pin> pins;
    pins.reserve(count);
    for (int i = 0; i < count; ++i)
        pins.append(pin(QStringLiteral("%1 %2").arg(stem).arg(i), PinKind::file,
                        QStringLiteral("/x/%1/%2").arg(stem).arg(i)));
    return pins;
}

inline QList<PinGroup> numberedGroups(int count)
{
    QList<PinGroup> groups;
    for (int i = 0; i < count; ++i)
        groups.append(group(QStringLiteral("Group %1").arg(i)));
    return groups;
}

// Each row breaks exactly one rule of Library::validate().
inline void addInvalidLibraryRows()
{
    // The calling data function must first add one column of type Library. The rows can share this
    // id because each builds its own library, so it clashes only inside a row.
    const QUuid shared = QUuid::createUuid();
    QTest::newRow("version 2") << changed([](Library& l) { l.version = 2; });
    QTest::newRow("no groups") << changed([](Library& l) { l.groups.clear(); });
    // The generated groups have distinct ids and names that are not blank, which leaves their
    // number as the one thing to object to.
    QTest::newRow("101 groups") << libraryWith(numberedGroups(101));
    QTest::newRow("same group id") << libraryWith({group("A", {}, shared), group("B", {}, shared)});
    QTest::newRow("group name of blanks") << libraryWith({group("  ")});
    QTest::newRow("group name of a line break") << libraryWith({group("\n")});
    QTest::newRow("1001 pins") << libraryWith({group("A", numberedPins(1001))});
    QTest::newRow("same pin id in two groups")
        << libraryWith({group("A", {app("Mail", shared)}), group("B", {app("Notes", shared)})});
    QTest::newRow("same pin id in one group")
        << libraryWith({group("A", {app("Mail", shared), app("Notes", shared)})});
    QTest::newRow("empty pin name") << libraryWith({group("A", {app("")})});
    QTest::newRow("pin name of blanks") << libraryWith({group("A", {pin(" \t", PinKind::file, "/a")})});
    QTest::newRow("empty target") << libraryWith({group("A", {pin("A", PinKind::file, "")})});
    QTest::newRow("website without scheme")
        << libraryWith({group("A", {pin("A", PinKind::website, "example.com")})});
    QTest::newRow("website ftp") << libraryWith(
        {group("A", {pin("A", PinKind::website, "ftp://example.com")})});
    QTest::newRow("website without host")
        << libraryWith({group("A", {pin("A", PinKind::website, "https://")})});
    QTest::newRow("website that does not parse")
        << libraryWith({group("A", {pin("A", PinKind::website, "https://exa mple.com")})});
}

// Translates every text of the given contexts to "[text]", to tell translated texts from stored ones.
class BracketTranslator : public QTranslator {
public:
    explicit BracketTranslator(QStringList contexts) : m_contexts(std::move(contexts)) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override
    {
        // A null string tells Qt that this translator has no entry, so the lookup goes on and ends
        // at the source text.
        if (!m_contexts.contains(QLatin1String(context)))
            return QString();
        return QLatin1Char('[') + QString::fromUtf8(sourceText) + QLatin1Char(']');
    }

private:
    QStringList m_contexts;
};

} // namespace Fixtures
