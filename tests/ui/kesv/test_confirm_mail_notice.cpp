#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>

#include <vector>

#include "app/app_context.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/support/log_capture.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_notice.h"
#include "ui/kesvmodel/cloud_box.h"

class ConfirmMailNoticeTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        server.answer("/auth-api/v1/open_web/",
                      FakeCloudServer::envelopeReply("S000000", R"({"url":"https://site.example/preferences"})"));
        previousBoxes_ = setCloudBoxRunner([this](QMessageBox& box) {
            boxes.push_back({box.icon(), box.windowTitle(), box.text(), box.informativeText(), box.standardButtons()});
            return int(answer);
        });
        previousOpener_ = setExternalUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        setCloudBoxRunner(previousBoxes_);
        setExternalUrlOpener(previousOpener_);
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }

    struct TBox {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QString informative;
        QMessageBox::StandardButtons buttons;
    };
    std::vector<TBox> boxes;
    std::vector<QUrl> opened;
    QMessageBox::StandardButton answer = QMessageBox::No;

private:
    TCloudBoxRunner previousBoxes_;
    TExternalUrlOpener previousOpener_;
};

TEST_F(ConfirmMailNoticeTest, BothRoutinesOfferTheResendPageAndOnlyYesOpensIt)
{
    const QString resend = AppContext::instance().messageText(10046);
    const struct {
        const char* code;
        bool withText;
        bool quietIfRetryable;
        QMessageBox::StandardButton answer;
    } cases[] = {
        {"E020008", false, false, QMessageBox::Yes}, {"E020008", false, true, QMessageBox::No},
        {"E020008", true, false, QMessageBox::No},   {"E020007", true, false, QMessageBox::Yes},
        {"E020007", false, true, QMessageBox::Yes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.withText ? " with text" : "")
                     + (c.answer == QMessageBox::Yes ? " yes" : " no"));
        boxes.clear();
        opened.clear();
        server.requests.clear();
        answer = c.answer;
        KesvApiError error(3, QLatin1String(c.code), QStringLiteral("Mail not confirmed"), QString(), 200, nullptr);
        if (c.withText)
            error.showApiErrorWithText(QStringLiteral("Could not post"));
        else
            error.showApiError(c.quietIfRetryable);

        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
        EXPECT_EQ(boxes[0].title, QLatin1String(c.code));
        // The caller's text is not shown: the error's own is.
        EXPECT_EQ(boxes[0].text, QLatin1String(c.code) + QStringLiteral(" Mail not confirmed"));
        EXPECT_EQ(boxes[0].informative, resend);
        EXPECT_EQ(boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
        if (c.answer == QMessageBox::Yes) {
            ASSERT_EQ(server.requests.size(), 1);
            EXPECT_EQ(server.requests[0].path, "/auth-api/v1/open_web/");
            const QJsonObject body =
                QJsonDocument::fromJson(server.requests[0].body).object().value(QStringLiteral("body")).toObject();
            EXPECT_EQ(body.value(QStringLiteral("location")).toString(), QStringLiteral("preferences"));
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://site.example/preferences")));
        } else {
            EXPECT_TRUE(server.requests.isEmpty());
            EXPECT_TRUE(opened.empty());
        }
    }
}

TEST_F(ConfirmMailNoticeTest, OtherCodesAreOrdinaryErrors)
{
    for (const char* code : {"E020006", "E020009", "E02000", "S020008"}) {
        SCOPED_TRACE(code);
        boxes.clear();
        KesvApiError(3, QLatin1String(code), QStringLiteral("Denied"), QString(), 200, nullptr).showApiError(false);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_NE(boxes[0].informative, AppContext::instance().messageText(10046));
    }
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(ConfirmMailNoticeTest, WithoutAPresenterTheQuestionGoesToTheLogAndIsAnsweredNo)
{
    const KesvNoticePresenter presenter = setKesvNoticePresenter({});
    // A box would agree: none is asked.
    answer = QMessageBox::Yes;
    LogCapture log;
    KesvApiError(3, QStringLiteral("E020007"), QStringLiteral("Mail of someone@example.com not confirmed"), QString(),
                 200, nullptr)
        .showApiError(false);
    setKesvNoticePresenter(presenter);

    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.contains(QStringLiteral("Cloud notice not shown: E020007")));
    // The service's text stays out of the log.
    log.expectNoSecret(QStringLiteral("someone@example.com"));
}
