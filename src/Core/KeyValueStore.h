#pragma once

#include <QLocale>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <cmath>
#include <optional>

// The per-user settings store: typed values under text keys in the application's own domain,
// and read access to other domains by name (the previous product's settings).
//
// Values are QVariants of exactly these types: bool, qint64, double, QString, QByteArray,
// QVariantList and QVariantMap (whose elements are again such values). An absent key reads
// as an invalid QVariant. Reads never fail; writes take effect at once.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual QVariant object(const QString& key) const = 0;
    virtual void set(const QString& key, const QVariant& value) = 0;
    virtual void remove(const QString& key) = 0;

    // The whole dictionary of a named domain, or none when that domain does not exist.
    virtual std::optional<QVariantMap> persistentDomain(const QString& domain) const = 0;

    // A text, or a number as its text; none for anything else.
    std::optional<QString> string(const QString& key) const { return stringValue(object(key)); }
    // Numbers: non-zero. Texts: the first significant character is Y, y, T, t or a digit 1-9
    // ("YES", "true", "1", " 07"). Everything else, absent included, is false.
    bool boolean(const QString& key) const { return booleanValue(object(key)); }
    // An array whose elements are all texts; none otherwise.
    std::optional<QStringList> stringArray(const QString& key) const { return stringArrayValue(object(key)); }

    static std::optional<QString> stringValue(const QVariant& value)
    {
        switch (value.typeId()) {
        case QMetaType::QString:
            return value.toString();
        case QMetaType::Bool:
            return QString::number(value.toBool() ? 1 : 0);
        case QMetaType::LongLong:
            return QString::number(value.toLongLong());
        case QMetaType::Double: {
            // Whole numbers read without an exponent (1000000, not "1e+06"), as the platform's
            // number text does, as far as a double still counts every unit.
            const double number = value.toDouble();
            if (std::trunc(number) == number && std::abs(number) < 1e15)
                return QString::number(qint64(number));
            return QString::number(number, 'g', QLocale::FloatingPointShortest);
        }
        default:
            return std::nullopt;
        }
    }

    static bool booleanValue(const QVariant& value)
    {
        switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool();
        case QMetaType::LongLong:
            return value.toLongLong() != 0;
        case QMetaType::Double:
            return value.toDouble() != 0;
        case QMetaType::QString: {
            const QString text = value.toString();
            qsizetype i = 0;
            while (i < text.size() && text.at(i).isSpace())
                ++i;
            if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
                ++i;
            while (i < text.size() && text.at(i) == QLatin1Char('0'))
                ++i;
            if (i == text.size())
                return false;
            const QChar c = text.at(i);
            return c == QLatin1Char('Y') || c == QLatin1Char('y') || c == QLatin1Char('T') ||
                   c == QLatin1Char('t') || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
        }
        default:
            return false;
        }
    }

    static std::optional<QStringList> stringArrayValue(const QVariant& value)
    {
        if (value.typeId() != QMetaType::QVariantList)
            return std::nullopt;
        QStringList texts;
        for (const QVariant& element : value.toList()) {
            if (element.typeId() != QMetaType::QString)
                return std::nullopt;
            texts.append(element.toString());
        }
        return texts;
    }
};
