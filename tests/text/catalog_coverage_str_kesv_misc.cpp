#include "tests/text/catalog_coverage.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <utility>

#include "text/text_catalog_data.h"

// The general messages come in id groups; each function below adds one group's ids and what is known of
// their texts, so that a new group is one more function.

namespace {

// Every language, English included.
std::vector<LanguageKind> kesvMiscEveryKind()
{
    std::vector<LanguageKind> kinds;
    for (LanguageKind kind = 0; kind < languageKindCount; ++kind)
        kinds.push_back(kind);
    return kinds;
}

// Every translating language but the given ones.
std::vector<LanguageKind> kesvMiscTranslationsExcept(std::initializer_list<LanguageKind> excluded)
{
    std::vector<LanguageKind> kinds;
    for (LanguageKind kind = 1; kind < languageKindCount; ++kind) {
        if (std::find(excluded.begin(), excluded.end(), kind) == excluded.end())
            kinds.push_back(kind);
    }
    return kinds;
}

void kesvMiscAppend(std::vector<int>& to, const std::vector<int>& ids)
{
    to.insert(to.end(), ids.begin(), ids.end());
}

bool kesvMiscHoldsQuestion(const QString& text)
{
    return text.contains(QLatin1Char('?')) || text.contains(QChar(0xFF1F));
}

// Error titles, crash report and font-change notices, kind names and relative times.
void kesvMiscErrorsKindsAndTimes(TCatalogCoverage& coverage)
{
    kesvMiscAppend(coverage.englishIds, idsJoined({idRange(0, 3), idRange(500, 502), idRange(1000, 1015),
        idRange(1100, 1113), idRange(1200, 1202), idRange(1300, 1302), idRange(1400, 1411), idRange(1500, 1506),
        idRange(1600, 1603), idRange(8000, 8006)}));
    // The font-change notice's name is missing from these languages, which show the English one.
    for (LanguageKind kind : {5, 7, 9, 10, 11, 12, 13, 14, 15, 8, 16})
        coverage.lacking.push_back({kind, {502}});
    // The Spanish crash report leaves out the sentence about the button.
    coverage.ownPlaceholders.push_back({6, {501}});
    for (LanguageKind kind : {3, 4, 9})
        coverage.quoted.push_back({kind, 1302, "DCI (Storvane)"});
    coverage.facts.push_back({"has no placeholder", {6}, {501}, [](const QString& t) { return !t.contains(QLatin1Char('%')); }});
    coverage.facts.push_back({"names the button in full-width brackets before a full-width comma", {0}, {501},
        [](const QString& t) { return t.contains(QString::fromUtf8("「%1」button、")) && t.contains(QLatin1String("opens. \n\nThis")); }});
    coverage.relations.push_back({"say that no response data came", {1, 2, 3, 4}, {0, 1}, true});
}

// New-illustration presets, cloud and annotation tool bars, cloud settings, permission notice and the
// keyboard-substitute tool bar.
void kesvMiscCloudBarsAndKeyHints(TCatalogCoverage& coverage)
{
    kesvMiscAppend(coverage.englishIds, idsJoined({idRange(9000, 9001), idRange(9100, 9117), idRange(9200, 9202),
        idRange(9300, 9301), {9500}, idRange(9600, 9612), idRange(9621, 9648)}));
    // What no check can see: every translation of 9100 is a command to open the network window, not the
    // service's name; 9604, 9607 and 9610 name the feature that needs a file saved in the cloud.
    coverage.quoted.push_back({7, 9100, "Netzwerkdialog öffnen"});
    coverage.quoted.push_back({7, 9604, "Dieses Werk ist nicht in der Cloud gespeichert, weshalb das Versionsfenster nicht genutzt werden kann."});
    for (LanguageKind kind : {11, 12, 13, 14, 15}) {
        coverage.quoted.push_back({kind, 9606,
            "After logging in a cloud saving, version management can be done.\n\nRegister an account?（free）"});
    }
    coverage.quoted.push_back({1, 9621, "状態をリセットする"});
    coverage.quoted.push_back({1, 9634, "リセット"});
    coverage.facts.push_back({"is the check mark", kesvMiscEveryKind(), {9500},
        [](const QString& t) { return t == QString::fromUtf8("✔"); }});
    coverage.facts.push_back({"ends by asking whether to register an account", {2, 3, 4, 5, 6, 7, 9, 8, 16}, {9606},
        kesvMiscHoldsQuestion});
    coverage.facts.push_back({"asks nothing", {1, 10}, {9606}, [](const QString& t) { return !kesvMiscHoldsQuestion(t); }});
    coverage.facts.push_back({"keeps a blank before its first line break, full-width parentheses around its middle line "
                              "and a blank at the start of its last line",
        {0}, {9601, 9603}, [](const QString& t) {
            const QStringList lines = t.split(QLatin1Char('\n'));
            return lines.size() == 3 && lines[0].endsWith(QLatin1Char(' ')) && lines[1].startsWith(QChar(0xFF08))
                && lines[1].endsWith(QChar(0xFF09)) && lines[2].startsWith(QLatin1Char(' '));
        }});
    coverage.facts.push_back({"ends with one blank", {0}, {9610},
        [](const QString& t) { return t.endsWith(QLatin1String(". ")) && !t.endsWith(QLatin1String("  ")); }});
    // The three locally-saved notices name the feature that cannot be used, except in English.
    coverage.relations.push_back({"name three different features", kesvMiscTranslationsExcept({}), {9604, 9607, 9610}, false});
    // A tool tip and the caption of the same button are told apart.
    const std::pair<int, int> buttons[] = {{9621, 9634}, {9623, 9636}, {9625, 9638}, {9627, 9640}, {9628, 9641},
        {9629, 9642}, {9630, 9643}, {9631, 9644}, {9632, 9645}};
    for (const auto& [tip, caption] : buttons)
        coverage.relations.push_back({"are a tool tip and a caption", {1}, {tip, caption}, false});
}

// Uploads pending at closing, locked files, home dialog, update notice, text preview and palette generator.
void kesvMiscUploadsLocksHomeAndPalette(TCatalogCoverage& coverage)
{
    kesvMiscAppend(coverage.englishIds, idsJoined({idRange(9700, 9726), idRange(10000, 10024)}));
    // Only Japanese gives the preview sample a text.
    coverage.empty.push_back({0, {10000}});
    for (LanguageKind kind : kesvMiscTranslationsExcept({1}))
        coverage.empty.push_back({kind, {10000}});
    coverage.quoted.push_back({1, 10000, "Kestrovaペイントは楽しい。\nABCDefgh12345!?"});
    // 9713 is a backup of the favourites in Chinese, Korean, Portuguese, Spanish, Russian and French too;
    // the other languages translate "Save Settings".
    coverage.quoted.push_back({1, 9713, "「お気に入り」のバックアップ"});
    coverage.quoted.push_back({1, 10021, "～"});
    coverage.quoted.push_back({5, 9725, "#KestrovaRedud #NoiseFilter"});
    coverage.quoted.push_back({2, 9725, "#KestrovaRedud #消除杂色"});
    coverage.quoted.push_back({6, 9725, "#KesvFiltro de ruido"});
    coverage.quoted.push_back({16, 9725, "#KesvGürültü Filtresi"});
    coverage.facts.push_back({"is two hash tags, the product's first", {2, 3, 4, 5, 9, 8}, {9725}, [](const QString& t) {
        return t.startsWith(QLatin1String("#KestrovaRedud #")) && t.count(QLatin1Char('#')) == 2;
    }});
    coverage.facts.push_back({"is the English hash tag", {1, 7, 10, 11, 12, 13, 14, 15}, {9725},
        [](const QString& t) { return t == QLatin1String("#KesvNoiseFilter"); }});
    coverage.facts.push_back({"is the degree sign", kesvMiscEveryKind(), {10014},
        [](const QString& t) { return t == QString::fromUtf8("°"); }});
    coverage.facts.push_back({"is the tilde", kesvMiscTranslationsExcept({1}), {10021},
        [](const QString& t) { return t == QLatin1String("~"); }});
    coverage.facts.push_back({"sets the program list between two empty lines", kesvMiscEveryKind(), {9703},
        [](const QString& t) { return t.contains(QLatin1String("\n\n%2\n\n")); }});
    // The update notice joins the two into one button of two lines.
    coverage.facts.push_back({"is one line", kesvMiscEveryKind(), {9722, 9723},
        [](const QString& t) { return !t.contains(QLatin1Char('\n')); }});
    coverage.facts.push_back({"begins every line after a line break with a blank", {0}, {9700, 9701, 9708}, [](const QString& t) {
        return t.contains(QLatin1Char('\n')) && !t.contains(QRegularExpression(QStringLiteral("\n[^ \n]")));
    }});
    coverage.facts.push_back({"keeps a blank before each line break", {0}, {9700, 9701},
        [](const QString& t) { return !t.contains(QRegularExpression(QStringLiteral("[^ \n]\n"))); }});
    coverage.facts.push_back({"has a blank before its full stop and one at its end", {0}, {9707},
        [](const QString& t) { return t.contains(QLatin1String("second[s] . ")) && t.endsWith(QLatin1String("browser. ")); }});
    coverage.facts.push_back({"ends with a blank", {0}, {9708}, [](const QString& t) { return t.endsWith(QLatin1String("again. ")); }});
}

// Posting, friends and teams, the main window's cloud actions, the cloud-save prompt, switched-off messages
// and age restrictions. 10033 is a gap.
void kesvMiscPostingTeamsAndCloudActions(TCatalogCoverage& coverage)
{
    kesvMiscAppend(coverage.englishIds, idsJoined({idRange(10025, 10032), idRange(10034, 10083)}));
    coverage.quoted.push_back({1, 10062, "クラウド(&O)"});
    coverage.quoted.push_back({9, 10062, "Облако(&O)"});
    coverage.quoted.push_back({15, 10062, "Cl&oud"});
    // Every translation of 10064 names what it opens, a network panel or dialog, not the service.
    coverage.quoted.push_back({1, 10064, "ネットワークパネルを表示..."});
    coverage.quoted.push_back({7, 10064, "Netzwerkdialog öffnen..."});
    coverage.quoted.push_back({7, 10068, "Anmerkungsmodus"});
    coverage.facts.push_back({"carries no mnemonic", kesvMiscTranslationsExcept({1, 9, 15}), {10062},
        [](const QString& t) { return !t.contains(QLatin1Char('&')); }});
    coverage.facts.push_back({"has a blank before its dots", {0}, {10040, 10041, 10042},
        [](const QString& t) { return t.endsWith(QLatin1String(" ...")); }});
    coverage.facts.push_back({"has no blank before its dots", {0}, {10064, 10065, 10066, 10067, 10069},
        [](const QString& t) { return t.endsWith(QLatin1String("...")) && !t.endsWith(QLatin1String(" ...")); }});
    coverage.facts.push_back({"begins its second and third lines with a blank", {0}, {10071},
        [](const QString& t) { return t.count(QLatin1Char('\n')) == 2 && t.count(QLatin1String("\n ")) == 2; }});
    coverage.facts.push_back({"begins with a lower-case letter", {0}, {10051}, [](const QString& t) { return t.startsWith(QLatin1Char('c')); }});
    coverage.facts.push_back({"begins with the reference mark", {0}, {10032}, [](const QString& t) { return t.startsWith(QChar(0x203B)); }});
    // The same English words as the network button's tool tip, told apart in every translation.
    coverage.relations.push_back({"are a command and the service's name", kesvMiscTranslationsExcept({}), {9100, 10026}, false});
}

} // namespace

TCatalogCoverage strKesvMiscCoverage()
{
    TCatalogCoverage coverage;
    coverage.catalog = &textCatalogStrKesvMisc;
    kesvMiscErrorsKindsAndTimes(coverage);
    kesvMiscCloudBarsAndKeyHints(coverage);
    kesvMiscUploadsLocksHomeAndPalette(coverage);
    kesvMiscPostingTeamsAndCloudActions(coverage);
    return coverage;
}
