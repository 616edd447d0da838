/*
 * Builds names by drawing words from fixed tables, or by gluing syllables together, and then
 * joining them in a randomly chosen shape. mixed() and nonLatin() pick a script for each name and
 * call name(), which picks the shape and asks wordIn() for the words. One generator, passed by
 * reference, runs through all of these, so each draw shifts what comes after it. Adding, removing
 * or reordering a draw therefore changes the names that a given seed produces.
 */
#include "support/RandomNames.h"

#include <array>
#include <iterator>

namespace {

using Words = std::initializer_list<const char*>;

// Entries are picked by index, so changing the order or length of a table also changes the names
// made from a seed. Several words here begin alike, such as Termin and Terminal or Edit and
// Editor.
const Words latinWords = {
    "Photo",   "Studio",  "Pro",      "Notes",    "Mail",    "Text",    "Edit",     "Music",    "Calendar",
    "Preview", "Termin",  "Terminal", "Finder",   "Maps",    "Books",   "Keynote",  "Pages",    "Numbers",
    "Safari",  "Chess",   "Clock",    "Weather",  "Stocks",  "Podcast", "Contact",  "Voice",    "Memo",
    "Disk",    "Utility", "Console",  "Monitor",  "Script",  "Editor",  "Archive",  "Font",     "Capture",
    "Image",   "Color",   "Sync",     "Screen",   "Share",   "Home",    "Wallet",   "Journal",  "Budget",
    "Invoice", "Report",  "Draft",    "Project",  "Travel",  "Recipe",  "Garden",   "Video",    "Audio",
    "Player",  "Code",    "Visual",   "Word",     "Office",  "Meeting", "Chat",     "Game",     "Server",
    "Backup",  "Cloud",   "Design",   "Sketch",   "Paint",   "Viewer",  "Reader",   "Writer",   "Manager",
    "Tools",   "Photos",  "System",   "Settings", "Network", "Browser", "Download", "Document", "Spread",
};
const Words latinSyllables = {"ka", "lo", "mi", "ne",  "ra",  "tu",  "vi",  "zo",  "ba",  "de",  "fi",
                              "go", "ha", "ju", "pe",  "qui", "sa",  "te",  "wo",  "xa",  "yu",  "bri",
                              "cl", "dr", "fl", "gru", "pla", "sto", "tra", "ver", "mon", "lin", "st"};
const Words accentedWords = {
    "Café",     "Crème",   "Brûlée", "Élan",   "Écran",   "Über",   "Straße", "Señor",
    "Niño",     "Mañana",  "Garçon", "Façade", "Déjà",    "Résumé", "Naïve",  "Øresund",
    "Ångström", "Smörgås", "Größe",  "Fête",   "Château", "Crêpe",  "Piñata", "Jalapeño",
    "Zoë",      "Málaga",  "Kraków", "Łódź",   "Škoda",   "Dvořák", "Ærø",    "Içel",
};
const Words accentedSyllables = {"cé", "rè", "mû", "nö", "fä", "lå", "pø", "sæ", "ñu", "çi", "žo", "ří"};
const Words cyrillicWords = {"Почта",  "Заметки", "Календарь", "Музыка", "Фото",   "Терминал", "Редактор",
                             "Погода", "Карты",   "Книги",     "Отчёт",  "Проект", "Бюджет",   "Счёт",
                             "Файлы",  "Игры",    "Видео",     "Аудио",  "Сервер", "Облако",   "Ёлка"};
const Words cyrillicSyllables = {"ка", "ло", "ми", "не", "ра", "ту", "ви", "зо",
                                 "бы", "де", "жи", "шу", "щё", "ёж", "ый", "пр"};
const Words greekWords = {"Αλληλογραφία", "Σημειώσεις", "Ημερολόγιο", "Μουσική", "Φωτογραφίες", "Τερματικό",
                          "Χάρτες",       "Βιβλία",     "Καιρός",     "Έργο",    "Αρχείο",      "Ρυθμίσεις",
                          "Ώρα",          "Ήχος",       "Ψηφία",      "Όψη"};
const Words greekSyllables = {"κα", "λο", "μι", "νε", "ρα", "τυ", "ζω", "φι", "χο", "ψυ", "ώ", "ή", "ΐ", "ς"};
const Words cjkWords = {
    "邮件",   "备忘录", "日历",   "音乐",   "照片",         "终端", "地图",       "图书",     "天气",
    "计算器", "設定",   "写真",   "メール", "カレンダー",   "音楽", "ターミナル", "ファイル", "プロジェクト",
    "报告",   "预算",   "ゲーム", "会議",   "ダウンロード", "文書", "표"};
const Words hangulWords = {"메일", "메모",   "캘린더",   "음악",     "사진", "터미널", "지도",
                           "도서", "날씨",   "계산기",   "설정",     "파일", "예산",   "게임",
                           "회의", "보고서", "다운로드", "프로젝트", "문서", "가"};
const Words thaiWords = {"อีเมล",    "บันทึก",   "ปฏิทิน",      "เพลง",       "รูปภาพ",   "เทอร์มินัล",
                         "แผนที่",    "หนังสือ",  "สภาพอากาศ", "เครื่องคิดเลข", "การตั้งค่า", "ไฟล์",
                         "โครงการ", "รายงาน", "งบประมาณ",  "เกม",        "ประชุม"};
// Punctuation that Latin names pick up from file names and typography.
const Words joiners = {" ", " ", " ", " ", " ",   " ",   " ",   " ",  " ", " ", " ", " ",
                       " ", " ", " ", " ", " - ", " – ", " & ", ": ", "_", "-", ".", " · "};
const Words extensions = {".pdf", ".txt", ".docx", ".png", ".key", ".md", ".tar.gz", ".mp3"};

// The table must not be empty, since bounded(n) yields 0 to n - 1. A braced list written in the
// call is fine too: its array lives until the full expression ends, and the result is a copy.
QString pick(QRandomGenerator& random, Words words)
{
    return QString::fromUtf8(*(words.begin() + random.bounded(int(words.size()))));
}

// A made-up word of two or three syllables, so that few names repeat, as in a real library.
QString madeUp(QRandomGenerator& random, Words syllables, bool capital)
{
    QString word;
    const int count = 2 + random.bounded(2);
    for (int i = 0; i < count; ++i)
        word += pick(random, syllables);
    // The count is at least 2, so there is a first letter to change: "bri" and "ka" give "Brika".
    // Only one UTF-16 unit is converted, which suits letters whose capital is a single unit too.
    if (capital)
        word[0] = word[0].toUpper();
    return word;
}

QString latinWord(QRandomGenerator& random)
{
    return random.bounded(3) == 0 ? madeUp(random, latinSyllables, true) : pick(random, latinWords);
}

QString accentedWord(QRandomGenerator& random)
{
    return random.bounded(3) == 0 ? madeUp(random, accentedSyllables, true) : pick(random, accentedWords);
}

QString wordIn(QRandomGenerator& random, RandomNames::Script script)
{
    using RandomNames::Script;
    switch (script) {
    case Script::latin:
        return latinWord(random);
    case Script::accented:
        // Half of the words are plain Latin, so an accented name can come out without a single
        // accented letter.
        return random.bounded(2) == 0 ? accentedWord(random) : latinWord(random);
    case Script::cyrillic:
        return random.bounded(3) == 0 ? madeUp(random, cyrillicSyllables, true) : pick(random, cyrillicWords);
    case Script::greek:
        // Made-up Greek words stay in lower case. The syllable "ΐ" has no single-character
        // capital, which madeUp() would need if it came first.
        return random.bounded(3) == 0 ? madeUp(random, greekSyllables, false) : pick(random, greekWords);
    case Script::cjk:
        return pick(random, cjkWords);
    case Script::hangul:
        return pick(random, hangulWords);
    case Script::thai:
        return pick(random, thaiWords);
    case Script::mixed:
        // Leaves the switch for the draw below, which is also where a script without a case of its
        // own would end up.
        break;
    }
    static const std::array others = {Script::latin, Script::accented, Script::cyrillic,
                                      Script::cjk,   Script::hangul,   Script::greek};
    // Each word of a mixed name draws its script anew. The list does not contain mixed itself, so
    // the recursion ends after one step; Thai is not in it either.
    return wordIn(random, others[size_t(random.bounded(int(others.size())))]);
}

QString number(QRandomGenerator& random)
{
    // The upper bound is exclusive, so the numbers run from 1 to 2029.
    return QString::number(random.bounded(1, 2030));
}

} // namespace

namespace RandomNames {

const QList<Script>& scripts()
{
    // A new Script value has to be added here by hand, as well as in scriptName() and wordIn().
    static const QList<Script> all = {Script::latin, Script::accented, Script::cyrillic, Script::greek,
                                      Script::cjk,   Script::hangul,   Script::thai,     Script::mixed};
    return all;
}

const char* scriptName(Script script)
{
    // There is no default case, so a compiler can warn when a Script value is not handled. The "?"
    // below is for values outside the enum.
    switch (script) {
    case Script::latin:
        return "latin";
    case Script::accented:
        return "accented";
    case Script::cyrillic:
        return "cyrillic";
    case Script::greek:
        return "greek";
    case Script::cjk:
        return "cjk";
    case Script::hangul:
        return "hangul";
    case Script::thai:
        return "thai";
    case Script::mixed:
        return "mixed";
    }
    return "?";
}

QString name(QRandomGenerator& random, Script script)
{
    // One draw from 0 to 9 decides the shape, so each value has a chance of one in ten. Shapes 0
    // and 1 apply to Latin and accented names only; in other scripts they fall through to plain
    // joined words, as 5 to 9 do everywhere.
    const int shape = random.bounded(10);
    if (script == Script::latin || script == Script::accented) {
        if (shape == 0) { // CamelCase
            return wordIn(random, script) + wordIn(random, script) +
                   (random.bounded(2) ? wordIn(random, script) : QString());
        }
        if (shape == 1) { // a file name
            // For example, "notes", "-" and "budget", then "_" and 2024, then ".pdf" give
            // "notes-budget_2024.pdf". The version part is present half of the time.
            QString file = wordIn(random, script).toLower() + pick(random, {"-", "_", " "}) +
                           wordIn(random, script).toLower();
            if (random.bounded(2))
                file += pick(random, {"_", "-", " v"}) + number(random);
            return file + pick(random, extensions);
        }
    }
    QString result;
    // One to three words for CJK and Hangul, one to four otherwise, so the result is never empty.
    const int count = 1 + random.bounded(script == Script::cjk || script == Script::hangul ? 3 : 4);
    for (int i = 0; i < count; ++i) {
        // The joiners table repeats the space in 16 of its 24 entries, so about two joins in three
        // are plain spaces. Other scripts get nothing but spaces.
        if (i > 0)
            result += script == Script::latin || script == Script::accented ? pick(random, joiners)
                                                                            : QStringLiteral(" ");
        result += wordIn(random, script);
    }
    // Shape 2 turns "Mail" into "Mail 7" and shape 3 into "Mail7". Quotation marks need shape 4,
    // Latin and a further one in four, so about one Latin name in forty has them.
    if (shape == 2)
        result += QLatin1Char(' ') + number(random);
    else if (shape == 3)
        result += number(random);
    else if (shape == 4 && script == Script::latin && random.bounded(4) == 0)
        result = QStringLiteral("“%1”").arg(result);
    return result;
}

// The count does not influence the draws, so with the same seed a shorter list is the beginning of
// a longer one.
QStringList mixed(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Per thousand: 790 Latin, 100 accented, 110 in other scripts.
        const int roll = random.bounded(1000);
        // The limits are running totals, and the first one above the roll wins: 900 is not below
        // 890 but is below 915, so it gives Cyrillic. To change one share, move all the limits
        // after it as well.
        const Script script = roll < 790   ? Script::latin
                              : roll < 890 ? Script::accented
                              : roll < 915 ? Script::cyrillic
                              : roll < 935 ? Script::greek
                              : roll < 960 ? Script::cjk
                              : roll < 980 ? Script::hangul
                              : roll < 995 ? Script::thai
                                           : Script::mixed;
        names.append(name(random, script));
    }
    return names;
}

QStringList nonLatin(int count, quint32 seed)
{
    // Mixed is left out because its words can be Latin.
    static const std::array others = {Script::cyrillic, Script::greek, Script::cjk, Script::hangul,
                                      Script::thai};
    QRandomGenerator random(seed);
    QStringList names;
    names.reserve(count);
    for (int i = 0; i < count; ++i)
        names.append(name(random, others[size_t(random.bounded(int(others.size())))]));
    return names;
}

} // namespace RandomNames
