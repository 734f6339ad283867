/*
 * Prepares the program-wide state that the artwork list dialog depends on, so that a test can run
 * it against a fake cloud service. SetUp swaps the data folder, cache root, link opener and box
 * runner for test versions, keeps the old ones, and signs a user in; TearDown puts them back.
 * Tests show a dialog, wait for its table, select a row and then look at the requests, boxes and
 * links that were recorded.
 */
#pragma once

#include <QDialogButtonBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <vector>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_kesv_artwork_list.h"
#include "ui/cloud/team_combo_loader.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_user.h"

// The record a call sent: the envelope's body, or the body itself for the web-publish calls.
inline QJsonObject listSentBody(const FakeCloudServer::TRequest& request)
{
    // A request whose body is not a JSON object gives an empty object here, not a failure.
    const QJsonObject sent = QJsonDocument::fromJson(request.body).object();
    return sent.contains(QStringLiteral("body")) ? sent.value(QStringLiteral("body")).toObject() : sent;
}

// The artwork list against the fake service: a signed-in user with a data folder of their own, no
// teams, every box recorded and answered with `answer`, every page opened recorded. A test answers the
// artwork route with its page.
class ArtworkListTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        TeamComboLoader::clearSharedTeamList();
        ASSERT_TRUE(data.isValid());
        // Both folders lie inside the temporary directory and end in a slash. They are functions
        // returning references, so exchange replaces the shared value and hands back the old one.
        previousData_ = std::exchange(cloudDataFolder(), data.path() + QLatin1Char('/'));
        previousCache_ =
            std::exchange(Kesv::FileBase::cacheRoot(), data.filePath(QStringLiteral("cache")) + QLatin1Char('/'));
        Kesv::authUser().importFromJson(QJsonDocument::fromJson(R"({"id":5,"emailStatus":"active"})").object());
        // Returning true reports the link as opened, though no browser starts. This lambda and the
        // next capture the fixture, so TearDown has to remove them before it is destroyed.
        previousOpener_ = setExternalUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        previousBoxes_ = setCloudBoxRunner([this](QMessageBox& box) {
            boxes.push_back(box.text());
            // Read when a box runs, so a test can change answer between two boxes.
            return int(answer);
        });
        server.answer("/drive-api/v1/teams/", FakeCloudServer::envelopeReply("S000000", R"({"items":[]})"));
        server.answer("/auth-api/v1/open_web/",
                      FakeCloudServer::envelopeReply("S000000", R"({"url":"https://site.example/page"})"));
    }
    void TearDown() override
    {
        // SetUp installs no dialog runner; this clears one that a test may have set.
        setCloudDialogRunner({});
        setCloudBoxRunner(previousBoxes_);
        setExternalUrlOpener(previousOpener_);
        Kesv::authUser().importFromJson(QJsonObject());
        Kesv::FileBase::cacheRoot() = previousCache_;
        cloudDataFolder() = previousData_;
        TeamComboLoader::clearSharedTeamList();
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }

    // Shows the dialog and waits for its first page.
    void showLoaded(DialogKesvArtworkList& dialog)
    {
        dialog.show();
        // The table being enabled is the sign that the page has arrived. A timeout after 10
        // seconds fails the test but returns only from this helper, so the caller's next lines
        // still run.
        ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.tableView->isEnabled(); }, 10000));
    }
    static void select(DialogKesvArtworkList& dialog, int row)
    {
        // Makes the title cell current and selects its whole row through the selection model, so
        // the dialog is notified as it would be for a user's choice.
        dialog.tableView->selectionModel()->setCurrentIndex(
            dialog.tableView->model()->index(row, DialogKesvArtworkList::columnTitle),
            QItemSelectionModel::SelectCurrent | QItemSelectionModel::Rows);
    }
    QList<FakeCloudServer::TRequest> requestsTo(const QByteArray& path) const
    {
        QList<FakeCloudServer::TRequest> found;
        for (const FakeCloudServer::TRequest& request : server.requests) {
            // The path must match exactly, and matches keep the order of the server's record, so
            // the last element is the latest call.
            if (request.path == path)
                found.append(request);
        }
        return found;
    }

    QTemporaryDir data;
    std::vector<QUrl> opened;
    std::vector<QString> boxes;
    QMessageBox::StandardButton answer = QMessageBox::Ok;

private:
    QString previousData_;
    QString previousCache_;
    TExternalUrlOpener previousOpener_;
    TCloudBoxRunner previousBoxes_;
};
