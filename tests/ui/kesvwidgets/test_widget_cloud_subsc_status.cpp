/*
 * Signs in a cloud account from JSON figures and checks what a freshly built status widget makes
 * of them: value, text and colour of the storage bar and of the team bar. The account is the
 * global one behind Kesv::authUser(), so a case has to sign in before it constructs its widget. A
 * last pass signs out and expects both bars in Qt's default state.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>

#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesvmodel/kesv_user.h"
#include "ui/kesvwidgets/widget_cloud_subsc_status.h"

namespace {

// Signs the account in with the figures; an empty text signs it out.
void signIn(const char* cloudOption)
{
    // The account is global, so it is reset first: otherwise figures and flags of the previous
    // case could stay behind, and an empty text would leave the earlier account signed in.
    Kesv::authUser() = Kesv::AuthUser();
    if (*cloudOption)
        Kesv::authUser().importFromJson(
            QJsonDocument::fromJson(QByteArray(R"({"id":8,"cloudOption":)") + cloudOption + "}").object());
}

} // namespace

TEST(WidgetCloudSubscStatus, BarsShowTheFiguresAndTheServicesFlagsAsColours)
{
    // Qt needs an application object before a widget is constructed.
    cloudTestApplication();
    struct TCase {
        const char* name;
        const char* option;
        int storageValue;
        const char* storageText;
        const char* storageStyle;
        int teamValue;
        const char* teamText;
        const char* teamStyle;
    };
    const char* blue = WidgetCloudSubscStatus::normalChunkStyle;
    const char* orange = WidgetCloudSubscStatus::warningChunkStyle;
    const char* red = WidgetCloudSubscStatus::exceededChunkStyle;
    // 12,000,000 bytes is 11 MB (shifted by 20 bits), 5,368,709,120 is 5120 MB; 12,000,000 x 100 over the
    // quota truncates to 0.
    const TCase cases[] = {
        {"plain",
         R"({"storageUsageBytes":12000000,"storageQuotaBytes":5368709120,"nMemberships":1,"nMembershipsLimit":4})", 0,
         "11 MB / 5120 MB", blue, 25, "1 / 4", blue},
        {"exceeded wins over warning",
         R"({"storageUsageBytes":900,"storageQuotaBytes":1000,"isStorageQuotaWarning":true,
             "nMemberships":3,"nMembershipsLimit":3,"isNMembershipsLimitWarning":true,"isNMembershipsLimitExceeded":true})",
         90, "900 bytes / 1000 bytes", orange, 100, "3 / 3", red},
        {"no limits", R"({"storageUsageBytes":5,"storageQuotaBytes":0,"nMemberships":2,"nMembershipsLimit":-1,
             "isStorageQuotaExceeded":true})",
         100, "5 bytes / Unlimited", red, 100, "2 / Unlimited", blue},
    };
    // Nothing refreshes the widget after it is built, so its constructor has to fill the bars. In
    // the second case 900 x 100 / 1000 gives 90 and the warning alone picks orange, while the team
    // bar has both flags set and must be red. A quota of 0 and a limit of -1 both read as
    // Unlimited with a full bar.
    for (const TCase& c : cases) {
        signIn(c.option);
        WidgetCloudSubscStatus widget;
        EXPECT_EQ(widget.progressBar_storage->value(), c.storageValue) << c.name;
        EXPECT_EQ(widget.progressBar_storage->format(), QLatin1String(c.storageText)) << c.name;
        EXPECT_EQ(widget.progressBar_storage->styleSheet(), QLatin1String(c.storageStyle)) << c.name;
        EXPECT_EQ(widget.progressBar_team->value(), c.teamValue) << c.name;
        EXPECT_EQ(widget.progressBar_team->format(), QLatin1String(c.teamText)) << c.name;
        EXPECT_EQ(widget.progressBar_team->styleSheet(), QLatin1String(c.teamStyle)) << c.name;
        EXPECT_EQ(widget.label_cloud_storage_usage->text(), QStringLiteral("Cloud Storage Usage"));
        EXPECT_EQ(widget.label_num_of_joined_teams->text(), QStringLiteral("Number of joined teams"));
    }

    // Signed out, the bars keep Qt's look: empty, no style, the default format.
    signIn("");
    WidgetCloudSubscStatus signedOut;
    for (const QProgressBar* bar : {signedOut.progressBar_storage, signedOut.progressBar_team}) {
        EXPECT_EQ(bar->value(), 0);
        EXPECT_TRUE(bar->styleSheet().isEmpty());
        EXPECT_EQ(bar->format(), QStringLiteral("%p%"));
    }
}
