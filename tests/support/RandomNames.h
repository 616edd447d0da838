#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

// Names as people give applications and shortcuts, made up from a seed: plain words, CamelCase
// ("TextEdit"), file names ("report-2024_v2.pdf"), accented Latin and names in other scripts,
// with numbers now and then. The same seed always gives the same names.
namespace RandomNames {

enum class Script { latin, accented, cyrillic, greek, cjk, hangul, thai, mixed };

// Every script a name can be written in (mixed: words of several scripts in one name).
const QList<Script>& scripts();
const char* scriptName(Script script);

// One name in the script.
QString name(QRandomGenerator& random, Script script);

// A list like a real launcher's: mostly plain Latin names, about 10 % accented Latin and about
// 11 % in other scripts, a few per cent each.
QStringList mixed(int count, quint32 seed);
// Names in scripts other than Latin only, the scripts in about equal parts.
QStringList nonLatin(int count, quint32 seed);

} // namespace RandomNames
