#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

#include "app/app_context.h"
#include "engine/base/text_helpers.h"
#include "ui/opening/open_problem_text.h"

namespace {

// A damaged file can name its layers with megabytes, and many of them: the open message names the
// first ten of each list, each cut to what a name shows, and counts the rest through the catalog.
TEST(OpenProblemText, DamagedLayerListsAreCutToWhatAMessageShows)
{
    AppContext::instance().setLanguageFromName(QStringLiteral("English"));
    const std::u16string huge(4u << 20, u'N');
    const std::string shown = std::string(tolv::kShownNameUnits, 'N') + "\xE2\x80\xA6";
    tolv::TLoadOption report;
    report.unreadableLayers = {huge};
    EXPECT_EQ(damagedLayersText(AppContext::instance(), report).toStdString(),
              "These damaged layers could not be read and were left empty: " + shown);

    report.unreadableLayers.clear();
    std::string names;
    for (int i = 0; i < 64; ++i) {
        report.unreadableLayers.push_back(std::u16string(64u << 10, u'N') + std::u16string(1, char16_t(0x4E00 + i)));
        if (i < 10)
            names += shown + ", ";
    }
    report.partlyReadLayers = {report.unreadableLayers[0]};
    // The first layer read in part; of the other 63 left empty ten are named and 53 counted.
    const std::string text = damagedLayersText(AppContext::instance(), report).toStdString();
    EXPECT_EQ(text,
              "These damaged layers could not be read and were left empty: " + names
                  + "and 53 more\n"
                    "These damaged layers were recovered in part, up to where they are damaged: "
                  + shown);
    EXPECT_LT(text.size(), size_t(8) << 10);

    AppContext::instance().setLanguageFromName(QStringLiteral("German"));
    AppContext::instance().setTranslationEnabled(true);
    EXPECT_NE(damagedLayersText(AppContext::instance(), report).toStdString().find("und 53 weitere"),
              std::string::npos);
    AppContext::instance().setLanguageFromName(QStringLiteral("English"));
}

// One box names every file a command could not read, each path followed by its reason when there is one;
// a command given hundreds of files names the first ten and counts the rest, in the UI language.
TEST(OpenProblemText, RefusedFilesAreNamedWithTheirReasonsAndALongListIsCounted)
{
    AppContext::instance().setLanguageFromName(QStringLiteral("English"));
    tolv::TOpenProblem large;
    large.fail(tolv::TOpenFailure::tooLarge);
    tolv::TOpenProblem cut;
    cut.damage(634);
    EXPECT_EQ(openFailureText(AppContext::instance(),
                              {{QStringLiteral("/p/a.png"), large},
                               {QStringLiteral("/p/b.kzp"), tolv::TOpenProblem()},
                               {QStringLiteral("/p/c.jpg"), cut}})
                  .toStdString(),
              "Failed to open\n\n/p/a.png\n\nThe image is larger than can be opened.\n\n/p/b.kzp\n\n/p/c.jpg\n\n"
              "The file is damaged at byte 634.");

    tolv::TOpenProblem kind;
    kind.fail(tolv::TOpenFailure::notTaken);
    std::vector<TOpenRefusal> many;
    std::string expected = "Failed to open";
    for (int i = 0; i < 300; ++i) {
        many.push_back({QStringLiteral("/p/%1.tif").arg(i), kind});
        if (i < 10)
            expected += "\n\n/p/" + std::to_string(i) + ".tif\n\nThis kind of file cannot be used here.";
    }
    EXPECT_EQ(openFailureText(AppContext::instance(), many).toStdString(), expected + "\n\nand 290 more");

    AppContext::instance().setLanguageFromName(QStringLiteral("German"));
    AppContext::instance().setTranslationEnabled(true);
    const QString german = openFailureText(AppContext::instance(), {{QStringLiteral("/p/a.webp"), kind}});
    EXPECT_TRUE(german.endsWith(QStringLiteral("/p/a.webp\n\nDiese Art von Datei kann hier nicht verwendet werden.")))
        << german.toStdString();
    AppContext::instance().setLanguageFromName(QStringLiteral("English"));
}

} // namespace
