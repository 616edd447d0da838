#pragma once

#include "Core/KeyValueStore.h"

#include <QHash>
#include <QList>

// The settings store in memory. Records every write so tests can see what was written, also
// when the value did not change.
class FakeKeyValueStore : public KeyValueStore {
public:
    struct Write {
        QString key;
        QVariant value; // invalid for a removal
        bool removal = false;
    };

    QVariant object(const QString& key) const override { return m_values.value(key); }
    void set(const QString& key, const QVariant& value) override
    {
        m_values.insert(key, value);
        m_writes.append({key, value, false});
    }
    void remove(const QString& key) override
    {
        m_values.remove(key);
        m_writes.append({key, {}, true});
    }
    std::optional<QVariantMap> persistentDomain(const QString& domain) const override
    {
        if (!m_domains.contains(domain))
            return std::nullopt;
        return m_domains.value(domain);
    }

    // Setting up a test: values and domains put in place without counting as writes.
    void preset(const QString& key, const QVariant& value) { m_values.insert(key, value); }
    void presetDomain(const QString& domain, const QVariantMap& values) { m_domains.insert(domain, values); }

    const QVariantMap& values() const { return m_values; }
    const QList<Write>& writes() const { return m_writes; }
    void clearWrites() { m_writes.clear(); }

private:
    QVariantMap m_values;
    QHash<QString, QVariantMap> m_domains;
    QList<Write> m_writes;
};
