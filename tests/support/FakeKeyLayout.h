#pragma once

#include "Platform/KeyLayout.h"

#include <QHash>

// A keyboard layout in memory. Installs itself as the current layout while it exists.
class FakeKeyLayout : public KeyLayout {
public:
    FakeKeyLayout() { KeyLayout::setCurrent(this); }
    ~FakeKeyLayout() override { KeyLayout::setCurrent(nullptr); }
    FakeKeyLayout(const FakeKeyLayout&) = delete;
    FakeKeyLayout& operator=(const FakeKeyLayout&) = delete;

    std::optional<QString> characters(quint32 code) const override
    {
        asked.append(code);
        const auto found = m_characters.constFind(code);
        if (found == m_characters.cend())
            return std::nullopt;
        return *found;
    }

    void set(quint32 code, const QString& characters) { m_characters.insert(code, characters); }

    // The letters and digits of a US keyboard, lower case as the layout gives them.
    void setUsLetters()
    {
        const char* letters = "asdfhgzxcv?bqweryt";
        for (quint32 code = 0; letters[code]; ++code) {
            if (letters[code] != '?')
                set(code, QString(QLatin1Char(letters[code])));
        }
    }

    mutable QList<quint32> asked;

private:
    QHash<quint32, QString> m_characters;
};
