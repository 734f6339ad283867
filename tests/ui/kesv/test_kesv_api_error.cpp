#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMessageBox>
#include <QNetworkReply>

#include <memory>
#include <utility>

#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/kesv_api_envelope.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesvmodel/cloud_box.h"

namespace {

std::unique_ptr<KesvApiError> kesvError(int kind, const char* code, const char* title, const char* detail, int status)
{
    return std::make_unique<KesvApiError>(kind, QString::fromLatin1(code), QString::fromLatin1(title),
                                          QString::fromLatin1(detail), status, nullptr);
}

} // namespace

TEST(KesvApiEnvelope, ReadsTheMembersOfTheirTypesOnly)
{
    const struct {
        const char* bytes;
        bool parses;
        const char* code;
        const char* message;
        bool hasBody;
    } cases[] = {
        {R"({"code":"S000000","message":"ok","body":{"id":1}})", true, "S000000", "ok", true},
        {R"({"code":5,"message":["x"],"body":[1]})", true, "", "", false},
        {R"([1,2])", true, "", "", false},
        {R"("just text")", false, "", "", false},
        {R"({"code":"S0","body":{"id":)", false, "", "", false},
        {"", false, "", "", false},
        {"\xff\xfe{", false, "", "", false},
        {R"({"code":"R100","message":"later"})", true, "R100", "later", false},
    };
    for (const auto& entry : cases) {
        const TApiEnvelope parsed = parseApiEnvelope(QByteArray(entry.bytes));
        EXPECT_EQ(parsed.parseError.error == QJsonParseError::NoError, entry.parses) << entry.bytes;
        EXPECT_EQ(parsed.code, QString::fromLatin1(entry.code)) << entry.bytes;
        EXPECT_EQ(parsed.message, QString::fromLatin1(entry.message)) << entry.bytes;
        EXPECT_EQ(!parsed.body.isEmpty(), entry.hasBody) << entry.bytes;
    }
}

TEST(KesvApiEnvelope, RefusesAReplyOverTheLimitUnread)
{
    QByteArray huge(kMaxApiReplyBytes + 1, ' ');
    const TApiEnvelope parsed = parseApiEnvelope(huge);
    EXPECT_EQ(parsed.parseError.error, QJsonParseError::DocumentTooLarge);
    EXPECT_TRUE(parsed.envelope.isEmpty());
    // Nesting deeper than the parser allows is an error, not a crash.
    const TApiEnvelope deep = parseApiEnvelope(QByteArray(100000, '['));
    EXPECT_NE(deep.parseError.error, QJsonParseError::NoError);
}

TEST(KesvApiError, RetryAndCancelRules)
{
    cloudTestApplication();
    const struct {
        int kind;
        const char* code;
        int status;
        bool retry;
        bool cancelled;
    } cases[] = {
        {1, "HTTP-000005", -1, true, true},    {1, "HTTP-000099", -1, true, false},
        {1, "HTTP-000299", 407, true, false},  {1, "HTTP-000401", 500, true, false},
        {1, "HTTP-000401", 503, true, false},  {1, "HTTP-000401", 599, true, false},
        {1, "HTTP-000203", 404, false, false}, {1, "HTTP-000401", 400, false, false},
        {1, "HTTP-000201", 401, false, false}, {1, "HTTP-000201", 403, false, false},
        {1, "HTTP-000401", 600, false, false}, {3, "R000001", -1, true, false},
        {3, "r000001", -1, false, false},      {3, "E000001", -1, false, false},
        {2, "HTTP-000005", -1, false, false},
    };
    for (const auto& entry : cases) {
        const auto error = kesvError(entry.kind, entry.code, "t", "", entry.status);
        EXPECT_EQ(error->isRetrievable(), entry.retry) << entry.code << " " << entry.status;
        EXPECT_EQ(error->isCanceled(), entry.cancelled) << entry.code << " " << entry.status;
    }
    EXPECT_EQ(kesvError(3, "DATA0001", "Response does not have code", "", -1)->apiErrorMessageText(),
              QStringLiteral("DATA0001 Response does not have code"));
    EXPECT_EQ(kesvError(3, "E1", "t", "what went wrong", -1)->apiErrorMessageText(), QStringLiteral("what went wrong"));
}

TEST(KesvApiError, HttpErrorDetailFromAJsonOrPlainBody)
{
    cloudTestApplication();
    const struct {
        const char* contentType;
        const char* body;
        bool readable;
        const char* detail;
    } cases[] = {
        {"Application/JSON; charset=UTF-8", R"({"code":"E404","message":"No such image"})", true,
         "E404\n\nNo such image"},
        {"text/plain", "gone", true, "Not Found\n\ngone"},
        {"application/json", R"({"code":404,"message":"x"})", true, "Not Found\n\n{\"code\":404,\"message\":\"x\"}"},
        {"application/json", R"([1])", true, "Not Found\n\n[1]"},
        {"application/json", "", false, "Not Found"},
        // A transfer that ended with nothing (a refused connection) shows its reason without blank lines.
        {"text/plain", "", true, "Not Found"},
    };
    for (const auto& entry : cases) {
        std::unique_ptr<KesvApiError> error(
            makeHttpErrorFrom(QNetworkReply::ContentNotFoundError, 404, QString::fromLatin1(entry.contentType),
                              QByteArray(entry.body), QStringLiteral("Not Found"), entry.readable, nullptr));
        EXPECT_EQ(error->kind(), 1);
        EXPECT_EQ(error->code(), QStringLiteral("HTTP-000203"));
        EXPECT_EQ(error->httpStatus(), 404);
        EXPECT_EQ(error->title(), QStringLiteral("Network Error"));
        EXPECT_EQ(error->detail(), QString::fromUtf8(entry.detail)) << entry.body;
    }
    QJsonParseError parse{};
    parse.error = QJsonParseError::UnterminatedObject;
    std::unique_ptr<KesvApiError> json(makeJsonError(parse, nullptr));
    EXPECT_EQ(json->kind(), 2);
    EXPECT_EQ(json->code(), QStringLiteral("JSON-000001"));
    EXPECT_EQ(json->title(), QStringLiteral("Invalid Json Format"));
    EXPECT_EQ(json->httpStatus(), -1);
}

// Requests failing while an error box is up end in its event loop: an identical error adds no second box
// there, a different one does, and once the box is closed the same error shows again. Each box is wide
// enough for its whole title beside the title bar's icon and buttons (about 150 pixels at 1x).
TEST(KesvApiError, OneBoxPerFailureWideEnoughForItsTitle)
{
    cloudTestApplication();
    const auto refused = [] { return kesvError(1, "HTTP-000001", "Network Error", "Connection refused", -1); };
    std::vector<QString> shown;
    std::vector<int> widths;
    std::vector<int> titleWidths;
    bool failedWhileShown = false;
    const TCloudBoxRunner previous = setCloudBoxRunner([&](QMessageBox& box) {
        shown.push_back(box.windowTitle() + QLatin1Char('|') + box.text());
        box.show();
        widths.push_back(box.width());
        titleWidths.push_back(QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()));
        if (!std::exchange(failedWhileShown, true)) {
            refused()->showApiError(false);
            kesvError(1, "HTTP-000099", "Network Error", "Connection refused", -1)->showApiError(false);
        }
        box.hide();
        return int(QMessageBox::Ok);
    });
    refused()->showApiError(false);
    refused()->showApiError(false);
    setCloudBoxRunner(previous);
    const std::vector<QString> expected{QStringLiteral("HTTP-000001|Connection refused"),
                                        QStringLiteral("HTTP-000099|Connection refused"),
                                        QStringLiteral("HTTP-000001|Connection refused")};
    EXPECT_EQ(shown, expected);
    for (size_t i = 0; i < widths.size(); ++i)
        EXPECT_GE(widths[i], titleWidths[i] + 150) << i;
}

TEST(KesvApiError, ShowsWhatTheUserNeedsAndNothingForCancelledCalls)
{
    cloudTestApplication();
    CloudBoxRecorder recorder;
    kesvError(1, "HTTP-000005", "Network Error", "", -1)->showApiError(false);
    kesvError(1, "HTTP-000099", "Network Error", "", -1)->showApiError(true);
    kesvError(3, "R000002", "later", "", -1)->showApiError(true);
    EXPECT_TRUE(recorder.boxes.empty());

    kesvError(3, "DATA0001", "Response does not have code", "", -1)->showApiError(false);
    kesvError(1, "HTTP-000203", "Network Error", "E404\n\n<b>No</b>", 404)->showApiError(true);
    kesvError(3, "E7", "Denied", "", -1)->showApiErrorWithText(QStringLiteral("Could not open"));
    ASSERT_EQ(recorder.boxes.size(), 3u);
    EXPECT_EQ(recorder.boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(recorder.boxes[0].title, QStringLiteral("DATA0001"));
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("DATA0001"));
    EXPECT_EQ(recorder.boxes[0].informativeText, QStringLiteral("Response does not have code"));
    // The service's words are shown as text, never as markup.
    EXPECT_EQ(recorder.boxes[1].text, QStringLiteral("E404\n\n<b>No</b>"));
    EXPECT_TRUE(recorder.boxes[1].informativeText.isEmpty());
    EXPECT_EQ(recorder.boxes[1].format, Qt::PlainText);
    EXPECT_EQ(recorder.boxes[2].text, QStringLiteral("Could not open"));
    EXPECT_EQ(recorder.boxes[2].informativeText, QStringLiteral("E7 Denied"));
}
