#include "tests/text/coverage/catalog_coverage.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <string_view>
#include <utility>

#include "text/text_catalog_data.h"
#include "text/web_hosts.h"

// The general messages come in id groups; each function below adds one group's ids and what is known of
// their texts, so that a new group is one more function.

namespace {

// The terms-of-use links of the sign-up form, around the service's terms page.
const char* const kesvMiscTermsJapanese = "Kestrovaの<a href=\"https://www.kestrova.example/terms/terms/\" "
                                          "style=\"color:rgb(38, 168, 219)\">利用規約</a>に同意します。";
const char* const kesvMiscTermsRussian = "Я соглашаюсь с <a href=\"https://www.kestrova.example/terms/terms/\" "
                                         "style=\"color:rgb(38, 168, 219)\">условиями использования</a> Kestrova.";

QString kesvMiscHost(std::string_view host)
{
    return QString::fromLatin1(host.data(), static_cast<qsizetype>(host.size()));
}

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
    kesvMiscAppend(coverage.englishIds,
                   idsJoined({idRange(0, 3), idRange(500, 502), idRange(1000, 1015), idRange(1100, 1113),
                              idRange(1200, 1202), idRange(1300, 1302), idRange(1400, 1411), idRange(1500, 1506),
                              idRange(1600, 1603), idRange(8000, 8006)}));
    // The font-change notice's name is missing from these languages, which show the English one.
    for (LanguageKind kind : {5, 7, 9, 10, 11, 12, 13, 14, 15, 8, 16})
        coverage.lacking.push_back({kind, {502}});
    // The Spanish crash report leaves out the sentence about the button.
    coverage.ownPlaceholders.push_back({6, {501}});
    for (LanguageKind kind : {3, 4, 9})
        coverage.quoted.push_back({kind, 1302, "DCI (Storvane)"});
    coverage.facts.push_back(
        {"has no placeholder", {6}, {501}, [](const QString& t) { return !t.contains(QLatin1Char('%')); }});
    coverage.facts.push_back(
        {"names the button in full-width brackets before a full-width comma", {0}, {501}, [](const QString& t) {
             return t.contains(QString::fromUtf8("「%1」button、")) && t.contains(QLatin1String("opens. \n\nThis"));
         }});
    coverage.relations.push_back({"say that no response data came", {1, 2, 3, 4}, {0, 1}, true});
}

// New-illustration presets, cloud and annotation tool bars, cloud settings, permission notice and the
// keyboard-substitute tool bar.
void kesvMiscCloudBarsAndKeyHints(TCatalogCoverage& coverage)
{
    kesvMiscAppend(coverage.englishIds,
                   idsJoined({idRange(9000, 9001),
                              idRange(9100, 9117),
                              idRange(9200, 9202),
                              idRange(9300, 9301),
                              {9500},
                              idRange(9600, 9612),
                              idRange(9621, 9648)}));
    // What no check can see: every translation of 9100 is a command to open the network window, not the
    // service's name; 9604, 9607 and 9610 name the feature that needs a file saved in the cloud.
    coverage.quoted.push_back({7, 9100, "Netzwerkdialog öffnen"});
    coverage.quoted.push_back(
        {7, 9604,
         "Dieses Werk ist nicht in der Cloud gespeichert, weshalb das Versionsfenster nicht genutzt werden kann."});
    for (LanguageKind kind : {11, 12, 13, 14, 15}) {
        coverage.quoted.push_back(
            {kind, 9606,
             "After logging in a cloud saving, version management can be done.\n\nRegister an account?（free）"});
    }
    coverage.quoted.push_back({1, 9621, "状態をリセットする"});
    coverage.quoted.push_back({1, 9634, "リセット"});
    coverage.facts.push_back({"is the check mark", kesvMiscEveryKind(), {9500}, [](const QString& t) {
                                  return t == QString::fromUtf8("✔");
                              }});
    coverage.facts.push_back(
        {"ends by asking whether to register an account", {2, 3, 4, 5, 6, 7, 9, 8, 16}, {9606}, kesvMiscHoldsQuestion});
    coverage.facts.push_back(
        {"asks nothing", {1, 10}, {9606}, [](const QString& t) { return !kesvMiscHoldsQuestion(t); }});
    coverage.facts.push_back(
        {"keeps a blank before its first line break, full-width parentheses around its middle line "
         "and a blank at the start of its last line",
         {0},
         {9601, 9603},
         [](const QString& t) {
             const QStringList lines = t.split(QLatin1Char('\n'));
             return lines.size() == 3 && lines[0].endsWith(QLatin1Char(' ')) && lines[1].startsWith(QChar(0xFF08))
                 && lines[1].endsWith(QChar(0xFF09)) && lines[2].startsWith(QLatin1Char(' '));
         }});
    coverage.facts.push_back({"ends with one blank", {0}, {9610}, [](const QString& t) {
                                  return t.endsWith(QLatin1String(". ")) && !t.endsWith(QLatin1String("  "));
                              }});
    // The three locally-saved notices name the feature that cannot be used, except in English.
    coverage.relations.push_back(
        {"name three different features", kesvMiscTranslationsExcept({}), {9604, 9607, 9610}, false});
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
    coverage.facts.push_back(
        {"is two hash tags, the product's first", {2, 3, 4, 5, 9, 8}, {9725}, [](const QString& t) {
             return t.startsWith(QLatin1String("#KestrovaRedud #")) && t.count(QLatin1Char('#')) == 2;
         }});
    coverage.facts.push_back({"is the English hash tag", {1, 7, 10, 11, 12, 13, 14, 15}, {9725}, [](const QString& t) {
                                  return t == QLatin1String("#KesvNoiseFilter");
                              }});
    coverage.facts.push_back({"is the degree sign", kesvMiscEveryKind(), {10014}, [](const QString& t) {
                                  return t == QString::fromUtf8("°");
                              }});
    coverage.facts.push_back({"is the tilde", kesvMiscTranslationsExcept({1}), {10021}, [](const QString& t) {
                                  return t == QLatin1String("~");
                              }});
    coverage.facts.push_back(
        {"sets the program list between two empty lines", kesvMiscEveryKind(), {9703}, [](const QString& t) {
             return t.contains(QLatin1String("\n\n%2\n\n"));
         }});
    // The update notice joins the two into one button of two lines.
    coverage.facts.push_back({"is one line", kesvMiscEveryKind(), {9722, 9723}, [](const QString& t) {
                                  return !t.contains(QLatin1Char('\n'));
                              }});
    coverage.facts.push_back(
        {"begins every line after a line break with a blank", {0}, {9700, 9701, 9708}, [](const QString& t) {
             return t.contains(QLatin1Char('\n')) && !t.contains(QRegularExpression(QStringLiteral("\n[^ \n]")));
         }});
    coverage.facts.push_back({"keeps a blank before each line break", {0}, {9700, 9701}, [](const QString& t) {
                                  return !t.contains(QRegularExpression(QStringLiteral("[^ \n]\n")));
                              }});
    coverage.facts.push_back({"has a blank before its full stop and one at its end", {0}, {9707}, [](const QString& t) {
                                  return t.contains(QLatin1String("second[s] . "))
                                      && t.endsWith(QLatin1String("browser. "));
                              }});
    coverage.facts.push_back(
        {"ends with a blank", {0}, {9708}, [](const QString& t) { return t.endsWith(QLatin1String("again. ")); }});
}

// Posting, friends and teams, the main window's cloud actions, the cloud-save prompt, switched-off messages
// and age restrictions; 10191 belongs to the share with a friend. 10033 is a gap.
void kesvMiscPostingTeamsAndCloudActions(TCatalogCoverage& coverage)
{
    kesvMiscAppend(coverage.englishIds, idsJoined({idRange(10025, 10032), idRange(10034, 10083), {10191}}));
    coverage.facts.push_back({"names the team by its id", kesvMiscEveryKind(), {10191}, [](const QString& t) {
                                  return t.count(QLatin1String("%1")) == 1;
                              }});
    coverage.quoted.push_back({1, 10062, "クラウド(&O)"});
    coverage.quoted.push_back({9, 10062, "Облако(&O)"});
    coverage.quoted.push_back({15, 10062, "Cl&oud"});
    // Every translation of 10064 names what it opens, a network panel or dialog, not the service.
    coverage.quoted.push_back({1, 10064, "ネットワークパネルを表示..."});
    coverage.quoted.push_back({7, 10064, "Netzwerkdialog öffnen..."});
    coverage.quoted.push_back({7, 10068, "Anmerkungsmodus"});
    coverage.facts.push_back(
        {"carries no mnemonic", kesvMiscTranslationsExcept({1, 9, 15}), {10062}, [](const QString& t) {
             return !t.contains(QLatin1Char('&'));
         }});
    coverage.facts.push_back({"has a blank before its dots", {0}, {10040, 10041, 10042}, [](const QString& t) {
                                  return t.endsWith(QLatin1String(" ..."));
                              }});
    coverage.facts.push_back(
        {"has no blank before its dots", {0}, {10064, 10065, 10066, 10067, 10069}, [](const QString& t) {
             return t.endsWith(QLatin1String("...")) && !t.endsWith(QLatin1String(" ..."));
         }});
    coverage.facts.push_back({"begins its second and third lines with a blank", {0}, {10071}, [](const QString& t) {
                                  return t.count(QLatin1Char('\n')) == 2 && t.count(QLatin1String("\n ")) == 2;
                              }});
    coverage.facts.push_back({"begins with a lower-case letter", {0}, {10051}, [](const QString& t) {
                                  return t.startsWith(QLatin1Char('c'));
                              }});
    coverage.facts.push_back(
        {"begins with the reference mark", {0}, {10032}, [](const QString& t) { return t.startsWith(QChar(0x203B)); }});
    // The same English words as the network button's tool tip, told apart in every translation.
    coverage.relations.push_back(
        {"are a command and the service's name", kesvMiscTranslationsExcept({}), {9100, 10026}, false});
}

// Page numbers of comic export, the locked artwork, contests, editorial submission and unsaved shortcut
// changes. 10107 and the editorial submission texts hold a text only in Japanese.
void kesvMiscPageNumbersAndContests(TCatalogCoverage& coverage)
{
    kesvMiscAppend(coverage.englishIds, idRange(10084, 10150));
    const std::vector<int> japaneseOnly = {10107, 10146, 10147, 10148, 10149};
    coverage.empty.push_back({0, japaneseOnly});
    for (LanguageKind kind : kesvMiscTranslationsExcept({1}))
        coverage.empty.push_back({kind, japaneseOnly});
    coverage.quoted.push_back({1, 10107, "Kestrovaファクトリーを開く"});
    coverage.quoted.push_back({1, 10146, "編集部に持ち込む作品を選んで「%1」を押してください。"});
    coverage.quoted.push_back({1, 10147, "マンガを編集部にWeb持ち込み"});
    coverage.quoted.push_back({1, 10148, "編集部にWeb持ち込み"});
    coverage.quoted.push_back({1, 10149, "DrawmereのWebサイトで持ち込み情報を入力し、持ち込みを完了させてください。"});
    coverage.quoted.push_back({1, 10114, "応募"});
    coverage.quoted.push_back({1, 10121, "応募する"});
    // The hint names the submit button, whose text only Japanese has.
    coverage.ownPlaceholders.push_back({1, {10146}});
    coverage.facts.push_back({"keeps the full-width wave dash with one blank on each side",
                              kesvMiscEveryKind(),
                              {10142},
                              [](const QString& t) { return t.contains(QString::fromUtf8(" ～ ")); }});
    coverage.facts.push_back({"names the page kind in double quotes", {0}, {10101}, [](const QString& t) {
                                  return t.contains(QLatin1String("\"Page\""));
                              }});
    coverage.facts.push_back({"begins with the reference mark", {0, 1}, {10123}, [](const QString& t) {
                                  return t.startsWith(QChar(0x203B));
                              }});
    coverage.facts.push_back(
        {"begins with the down-pointing triangle", kesvMiscEveryKind(), {10111}, [](const QString& t) {
             return t.startsWith(QChar(0x25BC));
         }});
    coverage.facts.push_back(
        {"is a question after an empty line", kesvMiscEveryKind(), {10141, 10145}, [](const QString& t) {
             return t.contains(QLatin1String("\n\n")) && kesvMiscHoldsQuestion(t.section(QLatin1String("\n\n"), -1));
         }});
    // The contest entry's Apply and the form's Apply are a choice and a command in Japanese.
    coverage.relations.push_back({"are the entry's and the form's button", {1}, {10114, 10121}, false});
    // A sort order names its key and its direction.
    coverage.relations.push_back({"are four sort orders", kesvMiscEveryKind(), {10133, 10134, 10135, 10136}, false});
    coverage.relations.push_back({"are six positions", kesvMiscEveryKind(), idRange(10086, 10091), false});
}

// Login and sign-up, the sign-up confirmation, home dialog and app-link notices and the tutorial library.
// 10165 is a gap.
void kesvMiscSignUpAndLibrary(TCatalogCoverage& coverage)
{
    kesvMiscAppend(coverage.englishIds, idsJoined({idRange(10151, 10164), idRange(10166, 10190)}));
    coverage.quoted.push_back({1, 10153,
                               "確認メールが届かない場合がありますので、docomo、au、softbankのキャリアメール及びHotmail"
                               "以外のメールアドレスをご入力ください。"});
    coverage.quoted.push_back({1, 10154, kesvMiscTermsJapanese});
    coverage.quoted.push_back({9, 10154, kesvMiscTermsRussian});
    coverage.quoted.push_back(
        {1, 10185,
         "Kestrovaライブラリで使用するフォルダーを指定してください。\nここにデータファイルをダウンロードします。"});
    coverage.facts.push_back(
        {"links the terms of use on the service's web host", {1, 9}, {10154}, [](const QString& t) {
             return t.contains(QLatin1String("<a href=\"https://") + kesvMiscHost(serviceWebHost)
                               + QLatin1String("/terms/terms/\""));
         }});
    coverage.facts.push_back(
        {"is a plain sentence without a link", kesvMiscTranslationsExcept({1, 9}), {10154}, [](const QString& t) {
             return !t.contains(QLatin1Char('<'));
         }});
    coverage.facts.push_back({"names the same mail carriers", {6, 8}, {10153}, [](const QString& t) {
                                  return t.contains(QLatin1String("docomo")) && t.contains(QLatin1String("au"))
                                      && t.contains(QLatin1String("softbank"));
                              }});
    // The blanks are the gap between the provider's icon and the button text.
    const std::pair<int, int> socialButtons[] = {{10162, 2}, {10163, 3}, {10164, 2}};
    for (const auto& [id, blanks] : socialButtons) {
        coverage.facts.push_back({"begins with the English text's blanks",
                                  kesvMiscTranslationsExcept({9}),
                                  {id},
                                  [blanks = blanks](const QString& t) {
                                      return t.size() > blanks && t.first(blanks).trimmed().isEmpty()
                                          && !t[blanks].isSpace();
                                  }});
    }
    coverage.facts.push_back({"begins with its first letter", {9}, {10162, 10163, 10164}, [](const QString& t) {
                                  return !t.isEmpty() && !t[0].isSpace();
                              }});
    coverage.facts.push_back(
        {"adds a second line about the downloads", {1, 2, 3, 4, 6, 9}, {10185}, [](const QString& t) {
             return t.count(QLatin1Char('\n')) == 1;
         }});
    coverage.facts.push_back(
        {"is one line", kesvMiscTranslationsExcept({1, 2, 3, 4, 6, 9}), {10185}, [](const QString& t) {
             return !t.contains(QLatin1Char('\n'));
         }});
    coverage.facts.push_back({"holds the full-width parentheses and the wave dash", {0}, {10160}, [](const QString& t) {
                                  return t.contains(QChar(0xFF08)) && t.contains(QChar(0xFF09))
                                      && t.contains(QChar(0x301C));
                              }});
    coverage.facts.push_back(
        {"holds the typographic apostrophe", {0}, {10170}, [](const QString& t) { return t.contains(QChar(0x2019)); }});
    // The three library tags are told apart, as are the login and the sign-up titles.
    coverage.relations.push_back({"are three tags", kesvMiscEveryKind(), {10176, 10177, 10178}, false});
    coverage.relations.push_back({"are the sign-up and the login title", kesvMiscEveryKind(), {10151, 10152}, false});
}

// Timelapse list, menu, player and video creation, the layer folder option and the gradient map. Only
// Japanese holds the gradient map's texts besides English.
void kesvMiscTimelapseAndGradientMap(TCatalogCoverage& coverage)
{
    const std::vector<int> gradientMap = idRange(11080, 11106);
    kesvMiscAppend(coverage.englishIds,
                   idsJoined({idRange(11000, 11003), idRange(11050, 11064), idRange(11070, 11071), gradientMap}));
    for (LanguageKind kind : kesvMiscTranslationsExcept({1}))
        coverage.lacking.push_back({kind, gradientMap});
    coverage.facts.push_back({"is the English text", {1}, {11003}, [](const QString& t) {
                                  return t == QLatin1String("It will be a %2-second video at %1 fps.");
                              }});
    coverage.facts.push_back({"keeps the brackets whatever the number", {0}, {11002}, [](const QString& t) {
                                  return t == QLatin1String("%1 Sheet[s]");
                              }});
    // The list draws three lines under each thumbnail.
    coverage.facts.push_back({"is one line", kesvMiscEveryKind(), idRange(11000, 11002),
                              [](const QString& t) { return !t.contains(QLatin1Char('\n')); }});
    coverage.relations.push_back({"are the start and the end", kesvMiscEveryKind(), {11000, 11001}, false});
    coverage.relations.push_back({"are five interpolations", {0, 1}, idRange(11080, 11084), false});
    // The same English word as the kind name "Medium"; each keeps its own translations.
    coverage.relations.push_back({"are an interpolation and a kind name", {1}, {11083, 10004}, false});
}

// The partner edition: challenges, tutorials, submission to the partner's site, the challenge gallery, the
// refusals for gallery canvases and the version check. 50014 is a gap.
void kesvMiscPartnerChallenges(TCatalogCoverage& coverage)
{
    kesvMiscAppend(coverage.englishIds, idsJoined({idRange(50000, 50013), idRange(50015, 50051)}));
    const std::vector<LanguageKind> eastAndIberian = {1, 2, 3, 4, 5, 6, 9};
    // The word for "right" in each language that places the submit button at the top right.
    const std::pair<LanguageKind, const char*> rightWords[] = {{1, "右上"},   {2, "右上"},   {3, "右上"}, {4, "오른쪽"},
                                                               {5, "direit"}, {6, "derech"}, {9, "прав"}};
    for (const auto& [kind, word] : rightWords) {
        coverage.facts.push_back(
            {"places the button at the top right", {kind}, {50012}, [word = word](const QString& t) {
                 return t.contains(QString::fromUtf8(word), Qt::CaseInsensitive);
             }});
    }
    coverage.facts.push_back({"places the button at the top left", {0}, {50012}, [](const QString& t) {
                                  return t.endsWith(QLatin1String("to the top-left."));
                              }});
    coverage.facts.push_back({"is the gallery's name and, on a second line, where the works are",
                              eastAndIberian,
                              {50034},
                              [](const QString& t) { return t.count(QLatin1Char('\n')) == 1; }});
    coverage.facts.push_back(
        {"is one line", {0}, {50034}, [](const QString& t) { return !t.contains(QLatin1Char('\n')); }});
    coverage.facts.push_back({"keeps a blank on each side of its line break", {0, 1}, {50043}, [](const QString& t) {
                                  return t.count(QLatin1Char('\n')) == 1 && t.contains(QLatin1String(" \n "));
                              }});
    coverage.facts.push_back({"begins its second line with a blank", {0, 1}, {50047, 50049}, [](const QString& t) {
                                  return t.contains(QLatin1String("\n ")) && !t.contains(QLatin1String(" \n"));
                              }});
    // What no check can see: 50030 says in those languages that the submission is completed on the partner's
    // site, and every translation of 50009 asks to draw (or create) a manga.
    // The contest list and the contest information share their English text only.
    coverage.relations.push_back(
        {"are a list of contests and contest information", {1, 2, 3, 4, 5, 6, 9, 8}, {50004, 50023}, false});
    // The two "Submit to Drawmere" commands are looked up by id, never by their English text.
    coverage.relations.push_back(
        {"are the cloud action and the browser's button", kesvMiscTranslationsExcept({}), {10063, 50010}, false});
    coverage.relations.push_back({"are four refusals", kesvMiscEveryKind(), idRange(50035, 50038), false});
}

// Page import into comic projects, the partner-material confirmation, comic export and texts without a reader.
void kesvMiscPageImportAndComicExport(TCatalogCoverage& coverage)
{
    kesvMiscAppend(coverage.englishIds, idRange(50053, 50133));
    // The partner's credit lines exist in English, Japanese, both Chinese, Korean and Russian.
    for (LanguageKind kind : {5, 6, 7, 10, 11, 12, 13, 14, 15, 8, 16})
        coverage.lacking.push_back({kind, {50078}});
    coverage.facts.push_back(
        {"ends with a blank after the resolution", kesvMiscEveryKind(), {50111}, [](const QString& t) {
             return t.endsWith(QLatin1String("dpi "));
         }});
    coverage.facts.push_back({"has two blanks between \"number\" and \"of\"", {0}, {50126}, [](const QString& t) {
                                  return t.contains(QLatin1String("number  of"));
                              }});
    coverage.facts.push_back(
        {"ends with a line break", {0, 1}, {50110}, [](const QString& t) { return t.endsWith(QLatin1Char('\n')); }});
    coverage.facts.push_back(
        {"has a blank on each side of its inner line breaks", {0}, {50095, 50096, 50110, 50121}, [](const QString& t) {
             const QString inner = t.endsWith(QLatin1Char('\n')) ? t.chopped(1) : t;
             return inner.contains(QLatin1Char('\n'))
                 && inner.count(QLatin1Char('\n')) == inner.count(QLatin1String(" \n "));
         }});
    coverage.facts.push_back({"names the partner", kesvMiscEveryKind(), {50080, 50081}, [](const QString& t) {
                                  return t.contains(QLatin1String("ZUVO"), Qt::CaseInsensitive);
                              }});
    // What no check can see: 50126 speaks of the digits of the serial number in Japanese, both Chinese,
    // Korean, Portuguese, Spanish, Russian and French, and 50110 names materials besides text layers in
    // Japanese and Russian.
    coverage.facts.push_back({"names the materials too", {1}, {50110}, [](const QString& t) {
                                  return t.contains(QString::fromUtf8("素材"));
                              }});
    // The same English words in two places of the wizard; each keeps its translations.
    coverage.relations.push_back({"are a page heading and a summary heading", {1}, {50083, 50098}, false});
    coverage.relations.push_back({"are a check box and a summary line", {1}, {50094, 50108}, false});
    // The partner's newcomer manga, not the library's tags.
    coverage.relations.push_back({"are a partner list and a library tag", {1}, {50118, 10176}, false});
    coverage.relations.push_back({"are a partner list and a library tag", {1}, {50119, 10178}, false});
    coverage.relations.push_back(
        {"are six row states", kesvMiscEveryKind(), {50065, 50066, 50067, 50068, 50069, 50074}, false});
}

// The second partner's challenge and materials, the product web site per language and the processing notice.
void kesvMiscSecondPartnerAndWebSite(TCatalogCoverage& coverage)
{
    kesvMiscAppend(coverage.englishIds, idsJoined({idRange(51102, 51107), idRange(99998, 99999)}));
    for (LanguageKind kind : {4, 12, 13, 14})
        coverage.lacking.push_back({kind, {51106}});
    for (LanguageKind kind : {5, 7, 9, 10, 11, 12, 13, 14, 15, 16})
        coverage.lacking.push_back({kind, {51107}});
    coverage.facts.push_back({"names the ORLET set", kesvMiscEveryKind(), idRange(51102, 51105),
                              [](const QString& t) { return t.contains(QLatin1String("ORLET")); }});
    coverage.facts.push_back(
        {"holds the typographic apostrophe", {0}, {51107}, [](const QString& t) { return t.contains(QChar(0x2019)); }});
    // One host in every language; only the path after it differs.
    const std::pair<std::vector<LanguageKind>, const char*> sitePaths[] = {
        {{0, 5, 7, 10, 11, 12, 13, 14, 15, 16}, "/en/"},
        {{1}, "/"},
        {{2}, "/zh_CN/"},
        {{3}, "/zh_TW/"},
        {{4}, "/ko/"},
        {{6}, "/es/"},
        {{9}, "/ru/"},
        {{8}, "/fr/"}};
    for (const auto& [kinds, path] : sitePaths) {
        coverage.facts.push_back(
            {"is the product web site's address for the language", kinds, {99998}, [path = path](const QString& t) {
                 return t == QLatin1String("https://") + kesvMiscHost(productSiteHost) + QLatin1String(path);
             }});
    }
    coverage.quoted.push_back({1, 99998, "https://redud.kestrova.example/"});
    const std::pair<LanguageKind, const char*> ownSites[] = {
        {2, "https://redud.kestrova.example/zh_CN/"}, {3, "https://redud.kestrova.example/zh_TW/"},
        {4, "https://redud.kestrova.example/ko/"},    {6, "https://redud.kestrova.example/es/"},
        {9, "https://redud.kestrova.example/ru/"},    {8, "https://redud.kestrova.example/fr/"}};
    for (const auto& [kind, address] : ownSites)
        coverage.quoted.push_back({kind, 99998, address});
    // The number of ids each language holds once its file is complete.
    coverage.totals = {{0, 545},  {1, 545},  {2, 518},  {3, 518},  {4, 517},  {5, 515},  {6, 517}, {7, 515}, {9, 516},
                       {10, 515}, {11, 515}, {12, 514}, {13, 514}, {14, 514}, {15, 515}, {8, 516}, {16, 515}};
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
    kesvMiscPageNumbersAndContests(coverage);
    kesvMiscSignUpAndLibrary(coverage);
    kesvMiscTimelapseAndGradientMap(coverage);
    kesvMiscPartnerChallenges(coverage);
    kesvMiscPageImportAndComicExport(coverage);
    kesvMiscSecondPartnerAndWebSite(coverage);
    return coverage;
}
