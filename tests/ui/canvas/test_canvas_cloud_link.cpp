#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <optional>

#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_event.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/cloud/dialog_version_create.h"
#include "ui/cloud/kesv_image.h"
#include "ui/cloud/version_upload_manager.h"

namespace {

class CanvasCloudLinkTest : public ::testing::Test {
protected:
    void open(int32_t width, int32_t height)
    {
        uiTestApplication();
        canvas.reset();
        uploader = std::make_unique<DialogVersionCreateBackgroundManager>();
        host.uploader = uploader.get();
        host.autoSavePauses.clear();
        canvas = std::make_unique<WidgetChild>(&host);
        ASSERT_TRUE(canvas->initDocument(width, height, 600, 2));
        host.current = canvas.get();
        setCanvasBox([this](const TCanvasBoxRequest& box) {
            boxes.push_back(box);
            return QMessageBox::Ok;
        });
        setVersionCreateDialog([this](QWidget*, const Kesv::ImageBase&, bool) {
            ++versionDialogs;
            return std::optional(TVersionCreateAnswer{QStringLiteral("comment"), true, false});
        });
    }
    void TearDown() override
    {
        setCanvasBox({});
        setVersionCreateDialog({});
        canvas.reset();
    }
    // Links the canvas to a loaded illustration of the title at the version.
    void link(const QString& title, int version, qint64 id = 77)
    {
        auto* image = new Kesv::Illustration(id);
        image->setTitle(title);
        image->setLoaded(true);
        canvas->setCloudImage(image, version, false);
    }
    void paint() { canvas->canvas.event->selectAll(); }

    FakeCanvasHost host;
    std::unique_ptr<DialogVersionCreateBackgroundManager> uploader;
    std::unique_ptr<WidgetChild> canvas;
    std::vector<TCanvasBoxRequest> boxes;
    int versionDialogs = 0;
};

TEST_F(CanvasCloudLinkTest, TheTitleShowsTheImageItsVersionTheChangesAndTheUpload)
{
    open(100, 80);
    canvas->updateWindowTitle();
    EXPECT_EQ(canvas->windowTitle(), QStringLiteral("Untitled"));
    struct TCase {
        const char* what;
        QString title;
        int version;
        bool modified;
        const char* expected;
    };
    const TCase cases[] = {
        {"opened at 3 and changed", QStringLiteral("Sky"), 3, true, "[cloud] Sky:r3+"},
        {"opened at 3", QStringLiteral("Sky"), 3, false, "[cloud] Sky:r3"},
        {"version 0", QStringLiteral("Sky"), 0, false, "[cloud] Sky"},
        {"no title", QString(), 2, false, "[cloud] Untitled:r2"},
    };
    for (const TCase& c : cases) {
        open(100, 80);
        link(c.title, c.version);
        if (c.modified)
            paint();
        canvas->updateWindowTitle();
        EXPECT_EQ(canvas->windowTitle(), QString::fromUtf8(c.expected)) << c.what;
        EXPECT_EQ(canvas->documentPath(), QStringLiteral("[cloud]/77")) << c.what;
        EXPECT_EQ(canvas->canvas.document->artworkType, "illustration") << c.what;
        EXPECT_EQ(canvas->canvas.document->artworkId, 77) << c.what;
    }
    // While the upload runs the title says so.
    ASSERT_TRUE(canvas->saveToCloud());
    EXPECT_EQ(canvas->windowTitle(), QStringLiteral("[saving][cloud] Untitled:r2"));
    canvas->unlinkCloud();
    EXPECT_EQ(canvas->documentPath(), QStringLiteral("Untitled"));
    EXPECT_EQ(canvas->canvas.document->artworkId, -1);
    EXPECT_EQ(canvas->canvas.document->parentVersion, -1);
    EXPECT_TRUE(canvas->canvas.document->artworkType.empty());
}

TEST_F(CanvasCloudLinkTest, SizeAndBleedAreCheckedBeforeAnythingIsAsked)
{
    struct TCase {
        const char* what;
        int32_t w, h;
        bool bleedZero;
        bool allowed;
        const char* text;
    };
    const TCase cases[] = {
        {"20000 wide", 20000, 8, false, true, nullptr},
        {"20001 wide", 20001, 8, false, false, "The canvas size is too large."},
        {"20001 high", 8, 20001, false, false, "The canvas size is too large."},
        {"no bleed", 100, 80, true, false,
         "The bleed line is 0 pixels.This file cannot be saved. n\n Increase the border size over 1 pixel and try to save again."},
    };
    for (const TCase& c : cases) {
        open(c.w, c.h);
        link(QStringLiteral("Page"), 1, 100 + c.w);
        if (c.bleedZero) {
            tolv::TComicGuide& guide = canvas->canvas.document->comicGuide;
            guide.present = 1;
            guide.visible = 1;
            guide.outerWidth = 0.0;
        }
        versionDialogs = 0;
        boxes.clear();
        EXPECT_EQ(canvas->saveToCloud(), c.allowed) << c.what;
        EXPECT_EQ(versionDialogs, c.allowed ? 1 : 0) << c.what;
        if (c.allowed)
            continue;
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
        EXPECT_EQ(boxes[0].text, QString::fromUtf8(c.text)) << c.what;
        if (!c.bleedZero)
            EXPECT_EQ(boxes[0].informativeText,
                      QStringLiteral("The canvas size is 20000pixel over the maximum canvas size. A save cannot be made."));
        EXPECT_EQ(uploader->uploadCount(), 0) << c.what;
    }
    // Autosave holds off around every save.
    EXPECT_EQ(host.autoSavePauses, (std::vector<bool>{true, false}));
}

TEST_F(CanvasCloudLinkTest, ASecondSaveWhileUploadingSendsNothing)
{
    open(100, 80);
    link(QStringLiteral("Sky"), 3);
    ASSERT_TRUE(canvas->saveToCloud());
    EXPECT_EQ(uploader->uploadCount(), 1);
    EXPECT_TRUE(uploader->isUploading(canvas->uuid));
    EXPECT_TRUE(uploader->rememberedBackground);
    EXPECT_FALSE(canvas->saveToCloud());
    EXPECT_EQ(uploader->uploadCount(), 1);
    EXPECT_EQ(versionDialogs, 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Saving Image data\n\ntitle: Sky\n"));
    EXPECT_EQ(boxes[0].parent, canvas.get());

    // Another canvas of the same image waits for the job too.
    boxes.clear();
    WidgetChild other(&host);
    ASSERT_TRUE(other.initDocument(50, 40, 600, 2));
    auto* same = new Kesv::Illustration(77);
    same->setTitle(QStringLiteral("Sky"));
    other.setCloudImage(same, 3, false);
    EXPECT_FALSE(other.saveToCloud());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Uploading image"));
    EXPECT_EQ(boxes[0].informativeText,
              QStringLiteral("Title:Sky(id:77) is currently saving. Please wait for a moment and save again."));
    EXPECT_EQ(uploader->uploadCount(), 1);
}

// Only a finished upload makes the canvas saved: a failed one leaves the work counted as unsaved, and
// the canvas hears of every end.
TEST_F(CanvasCloudLinkTest, OnlyASuccessfulUploadMakesTheCanvasSaved)
{
    open(100, 80);
    link(QStringLiteral("Sky"), 3);
    paint();
    QSignalSpy saved(canvas.get(), &WidgetChild::cloudFileSaved);
    QSignalSpy failed(canvas.get(), &WidgetChild::cloudFileSaveFailed);
    QObject::connect(uploader.get(), &DialogVersionCreateBackgroundManager::uploadEnded,
                     [this](const QUuid& id, bool success, int version) {
                         if (id == canvas->uuid)
                             canvas->onUploadEnded(success, version);
                     });

    ASSERT_TRUE(canvas->saveToCloud());
    EXPECT_TRUE(canvas->hasUnsavedChanges());
    uploader->finishJob(canvas->uuid, false, -1);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(saved.count(), 0);
    EXPECT_TRUE(canvas->hasUnsavedChanges());
    EXPECT_FALSE(uploader->isUploading(canvas->uuid));
    EXPECT_EQ(canvas->windowTitle(), QStringLiteral("[cloud] Sky:r3+"));

    ASSERT_TRUE(canvas->saveToCloud());
    uploader->finishJob(canvas->uuid, true, 4);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_FALSE(canvas->hasUnsavedChanges());
    EXPECT_EQ(canvas->canvas.document->parentVersion, 4);
    EXPECT_EQ(canvas->windowTitle(), QStringLiteral("[cloud] Sky:r4"));

    // Work done while the upload ran is not in that version.
    ASSERT_TRUE(canvas->saveToCloud());
    canvas->canvas.event->selectClear();
    uploader->finishJob(canvas->uuid, true, 5);
    EXPECT_TRUE(canvas->hasUnsavedChanges());
    EXPECT_EQ(canvas->windowTitle(), QStringLiteral("[cloud] Sky:r5+"));
}

} // namespace
