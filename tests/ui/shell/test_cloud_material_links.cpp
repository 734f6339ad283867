/*
 * Installs cloud materials and opens library pages by their ids, as an application link does,
 * against a fake server that holds canned replies. Each test registers the JSON or file a request
 * should get, calls the link command and then looks at the panel models, the brush list or the
 * recorded error boxes. The fixture points the window's service settings at the server in SetUp
 * and resets them in TearDown, along with the global dialog hooks. Replies stay registered within
 * a test, so the order of cases matters.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTabBar>

#include <vector>

#include "app/service_endpoints.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "tests/ui/shell/main_window_parts.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/cloud/cloud_sync_dialogs.h"
#include "ui/commandgroups/app_link_commands.h"
#include "ui/home/dialog_kesv_library_settings.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/material/material_item.h"
#include "ui/material/material_item_model.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_material.h"
#include "ui/shell/window_groups.h"

namespace {

// A main window whose cloud calls reach a fake service that publishes one tone, id 42, with its file;
// the material panel's first start restores nothing, and the service's refusals are recorded.
class CloudMaterialLinkTest : public FreshMainWindowTest {
protected:
    // The window and its data folder come from the base set-up, so Network.ini can be pointed at
    // the server only afterwards. The picture is encoded to PNG in memory and served as the tone's
    // file; its 6 by 4 size is what the first test later finds on the installed item.
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        pointServiceAt(server, data + QStringLiteral("Network.ini"));
        setCloudBoxRunner([this](QMessageBox& box) {
            cloudErrors.push_back(box.text());
            return int(QMessageBox::Ok);
        });
        cloudSyncDialogs().materialDown = [](QWidget*, Kesv::MaterialPreference&) { return false; };
        QImage picture(6, 4, QImage::Format_ARGB32);
        picture.fill(0xFF224466u);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        server.answer("/files/dots.png", {200, "image/png", png, {}, false});
    }
    // The hooks capture this and the sync dialogs are shared by the whole program, so both are
    // reset before the base tears the window down.
    void TearDown() override
    {
        cloudSyncDialogs() = {};
        setCloudBoxRunner({});
        resetNetworkIni();
        FreshMainWindowTest::TearDown();
    }
    // Publishes tone 42 with the given file address put in place of %1. An empty string still
    // gives a valid reply, whose url is empty; registering again for the same path is how the
    // cases change the tone's file.
    void answerTone(const QString& fileUrl)
    {
        const QByteArray body = QStringLiteral(R"({"id":42,"title":"Dots","materialType":"tone",)"
                                               R"("file":{"url":"%1","contentType":"image/png",)"
                                               R"("uuid":"{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}"}})")
                                    .arg(fileUrl)
                                    .toUtf8();
        server.answer("/drive-api/v1/materials/tones/42/",
                      {200, "application/json", FakeCloudServer::envelope("S000000", "", body), {}, false});
    }

    // Members are constructed in declaration order, so the application exists before the server
    // that needs its event loop.
    QApplication& application = uiTestApplication();
    FakeCloudServer server;
    std::vector<QString> cloudErrors;
};

TEST_F(CloudMaterialLinkTest, AToneLinkLandsAtTheEndOfTheTonesWithItsCloudMarks)
{
    answerTone(server.baseUrl() + QStringLiteral("/files/dots.png"));
    ASSERT_TRUE(window->groups().appLinks.installCloudMaterial(6, 42));
    ASSERT_NE(panelOf<WidgetMaterial>(*window, "DockMaterial"), nullptr);
    // The model's top-level items are the categories, and the materials are rows below them, hence
    // the child lookup under Tone.
    const QStandardItem* tones = panelOf<WidgetMaterial>(*window, "DockMaterial")->model()->item(MaterialItem::Tone);
    ASSERT_EQ(tones->rowCount(), 1);
    const auto* tone = static_cast<const MaterialItem*>(tones->child(0));
    EXPECT_EQ(tone->text(), QStringLiteral("Dots"));
    EXPECT_EQ(tone->cloudId(), 42);
    EXPECT_EQ(tone->cloudUuid(), QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}"));
    EXPECT_EQ(tone->imageSize(), QSize(6, 4));
    EXPECT_EQ(panelOf<WidgetMaterial>(*window, "DockMaterial")->tabBar()->currentIndex(), int(MaterialItem::Tone));
    // The download was a private copy: only the library's file stays.
    EXPECT_TRUE(QDir(tempFolderPath()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(cloudErrors.empty());
}

// A null fileUrl registers no tone, an empty one publishes a tone without a file address, and a
// path publishes one whose file the server does not have. The first two cases ask for other
// material types under id 42, for which nothing is registered.
TEST_F(CloudMaterialLinkTest, ALinkThatCannotBeFetchedAddsNothing)
{
    struct TCase {
        const char* what;
        int type;
        const char* fileUrl;
        bool errorShown;
    } cases[] = {
        // A brush the service does not publish: its error is shown.
        {"brush", 1, nullptr, true},
        {"unknown material", 2, nullptr, true},
        {"no file", 6, "", false},
        {"file refused", 6, "/files/missing.png", true},
    };
    for (const TCase& c : cases) {
        cloudErrors.clear();
        if (c.fileUrl)
            answerTone(*c.fileUrl ? server.baseUrl() + QLatin1String(c.fileUrl) : QString());
        EXPECT_FALSE(window->groups().appLinks.installCloudMaterial(c.type, 42)) << c.what;
        EXPECT_EQ(!cloudErrors.empty(), c.errorShown) << c.what;
        // A failed link need not have created the dock, so the categories are counted just when
        // the panel exists.
        if (panelOf<WidgetMaterial>(*window, "DockMaterial")) {
            for (int category = 0; category < MaterialItem::categoryCount; ++category)
                EXPECT_EQ(panelOf<WidgetMaterial>(*window, "DockMaterial")->model()->item(category)->rowCount(), 0)
                    << c.what;
        }
    }
}

TEST_F(CloudMaterialLinkTest, ABrushLinkAppendsTheBrushAsTheActiveEntryAndSavesTheList)
{
    server.answer("/drive-api/v1/materials/brushes/7/",
                  FakeCloudServer::envelopeReply("S000000",
                                                 R"({"id":7,"title":"Ink","materialType":"brush",)"
                                                 R"("defaultSettings":{"type":"pen","label":"Ink pen"}})"));
    // The list is held by reference, so the size and entries read after the install are the live
    // ones. The new brush takes the label "Ink pen" from its settings, not the title "Ink", and
    // its index equals the old size.
    WidgetBrushList& list = *panelOf<WidgetBrush>(*window, "DockBrush")->list;
    const size_t before = list.brushes.size();
    ASSERT_TRUE(window->groups().appLinks.installCloudMaterial(1, 7));
    ASSERT_EQ(list.brushes.size(), before + 1);
    EXPECT_EQ(list.brushes.back().name, u"Ink pen");
    EXPECT_EQ(list.brushes.back().cloudId, 7);
    EXPECT_EQ(list.activeIndex(), int(before));
    // The material dock is a material link's, not a brush link's.
    EXPECT_EQ(dockOf(*window, "DockMaterial"), nullptr);
    EXPECT_TRUE(cloudErrors.empty());
}

// Page 13 exists but belongs to book 4, so asking for it in book 3 must fail, as must page 12 in
// the absent book 5. Neither attempt may run a dialog, which is why the count stays at 1.
TEST_F(CloudMaterialLinkTest, ALibraryLinkShowsThePageItNamesAndNothingElse)
{
    server.answer("/pub-api/v1/redud_libraries/",
                  FakeCloudServer::envelopeReply("S000000", R"({"books":[{"id":3,"pages":[{"id":12,"title":"Lines"}]},
                      {"id":4,"pages":[{"id":13,"title":"Elsewhere"}]}]})"));
    QStringList shown;
    // The hook holds a reference to the local list, so it is cleared below before the list goes
    // out of scope.
    kesvLibraryHost().runDialog = [&shown](QDialog& dialog) {
        shown.append(dialog.windowTitle());
        return int(QDialog::Rejected);
    };
    // How the page's dialog ends does not matter.
    EXPECT_TRUE(window->groups().appLinks.showLibraryPage(3, 12));
    EXPECT_EQ(shown, QStringList{QStringLiteral("Lines")});
    EXPECT_FALSE(window->groups().appLinks.showLibraryPage(3, 13));
    EXPECT_FALSE(window->groups().appLinks.showLibraryPage(5, 12));
    EXPECT_EQ(shown.size(), 1);
    kesvLibraryHost().runDialog = nullptr;
    // The library folder is the window's own setting.
    DialogKesvLibrarySettings::setModelFileDir(QStringLiteral("/tmp/lessons"));
    EXPECT_EQ(window->settings().value(QStringLiteral("KesvLibrary/modelFileDir")).toString(),
              QStringLiteral("/tmp/lessons"));
}

} // namespace
