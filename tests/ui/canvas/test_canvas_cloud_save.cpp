#include <gtest/gtest.h>

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>
#include <optional>

#include "engine/document/manga_document.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_file_save_cloud.h"
#include "ui/cloud/dialog_version_create.h"
#include "ui/kesv/kesv_image.h"
#include "ui/kesv/version_upload_manager.h"

namespace {

FakeCloudServer::TReply okReply(const QByteArray& body)
{
    return {200, "application/json", FakeCloudServer::envelope("S000000", "ok", body), {}, false};
}

class CanvasCloudSaveTest : public FakeCloudServiceTest<uiTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<uiTestApplication>::SetUp();
        host.uploader = &uploader;
        setCanvasBox([this](const TCanvasBoxRequest& box) {
            boxes.push_back(box);
            return QMessageBox::Ok;
        });
        setVersionCreateDialog([](QWidget*, const Kesv::ImageBase&, bool) {
            return std::optional(TVersionCreateAnswer{QString(), false, false});
        });
        setCloudDialogRunner([this](QDialog& dialog) {
            auto& form = static_cast<DialogFileSaveCloud&>(dialog);
            ++forms;
            presetMode = form.comboColorMode->currentData(Qt::UserRole).toInt();
            form.setTitle(QStringLiteral("Page"));
            form.setDescription(QStringLiteral("first"));
            form.accept();
            return formAnswer;
        });
    }
    void TearDown() override
    {
        setCanvasBox({});
        setVersionCreateDialog({});
        setCloudDialogRunner({});
        canvas.reset();
        FakeCloudServiceTest<uiTestApplication>::TearDown();
    }
    void open(int32_t width, int32_t height, int32_t kind)
    {
        canvas = std::make_unique<WidgetChild>(&host);
        ASSERT_TRUE(canvas->initDocument(width, height, 600, kind));
        canvas->setColorKind(kind);
    }

    FakeCanvasHost host;
    DialogVersionCreateBackgroundManager uploader;
    std::unique_ptr<WidgetChild> canvas;
    std::vector<TCanvasBoxRequest> boxes;
    CloudBoxRecorder cloudBoxes;
    int forms = 0;
    int presetMode = 0;
    int formAnswer = QDialog::Accepted;
};

TEST_F(CanvasCloudSaveTest, AFirstSaveCreatesTheIllustrationLinksItAndSendsItsFirstVersion)
{
    server.answer("/drive-api/v1/illustrations/_create/",
                  okReply(R"({"id":501,"type":"illustration","title":"Page","requesterPermission":"owner"})"));
    open(120, 90, 1);
    ASSERT_TRUE(canvas->saveAsCloud());
    // The form starts at the canvas's colour mode: an 8-bit canvas is grey.
    EXPECT_EQ(presetMode, 2);
    ASSERT_EQ(server.requests.size(), 1);
    const QJsonObject sent =
        QJsonDocument::fromJson(server.requests[0].body).object().value(QStringLiteral("body")).toObject();
    EXPECT_EQ(sent.value(QStringLiteral("title")).toString(), QStringLiteral("Page"));
    EXPECT_EQ(sent.value(QStringLiteral("description")).toString(), QStringLiteral("first"));
    EXPECT_EQ(sent.value(QStringLiteral("colorMode")).toInt(), 2);
    ASSERT_NE(canvas->cloudImage, nullptr);
    EXPECT_EQ(canvas->cloudImage->id(), 501);
    EXPECT_EQ(canvas->documentPath(), QStringLiteral("[cloud]/501"));
    EXPECT_EQ(canvas->canvas.document->parentVersion, -1);
    EXPECT_TRUE(uploader.isUploading(canvas->uuid));
}

TEST_F(CanvasCloudSaveTest, ARefusedFormOrCreationLeavesTheCanvasUnlinked)
{
    struct TCase {
        const char* what;
        int formAnswer;
        FakeCloudServer::TReply reply;
        int requests;
    };
    const TCase cases[] = {
        {"form cancelled", QDialog::Rejected, okReply("{}"), 0},
        {"refused", QDialog::Accepted,
         {200, "application/json", FakeCloudServer::envelope("E000403", "no", "{}"), {}, false}, 1},
        {"server error", QDialog::Accepted, {500, "application/json", "{}", {}, false}, 1},
    };
    for (const TCase& c : cases) {
        server.requests.clear();
        server.answer("/drive-api/v1/illustrations/_create/", c.reply);
        formAnswer = c.formAnswer;
        open(120, 90, 2);
        EXPECT_FALSE(canvas->saveAsCloud()) << c.what;
        EXPECT_EQ(server.requests.size(), c.requests) << c.what;
        EXPECT_EQ(canvas->cloudImage, nullptr) << c.what;
        EXPECT_EQ(canvas->canvas.document->artworkId, -1) << c.what;
        EXPECT_EQ(uploader.uploadCount(), 0) << c.what;
    }
    // Too large: refused before the form.
    forms = 0;
    open(20001, 4, 2);
    EXPECT_FALSE(canvas->saveAsCloud());
    EXPECT_EQ(forms, 0);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, QStringLiteral("The canvas size is too large."));
}

TEST_F(CanvasCloudSaveTest, ARefreshedImageRetitlesTheCanvas)
{
    server.answer("/drive-api/v1/illustrations/77/", okReply(R"({"id":77,"type":"illustration","title":"Evening"})"));
    open(120, 90, 2);
    auto* image = new Kesv::Illustration(77);
    image->setTitle(QStringLiteral("Morning"));
    image->setLoaded(true);
    canvas->setCloudImage(image, 2, false);
    EXPECT_EQ(canvas->windowTitle(), QStringLiteral("[cloud] Morning:r2"));
    canvas->refreshKesvImage();
    QTRY_COMPARE(canvas->windowTitle(), QStringLiteral("[cloud] Evening:r2"));
}

} // namespace
