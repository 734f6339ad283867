// The home dialog's contest entry: the contest list, the login, the artwork and the entry form, the post
// under the contest's code and, at the end, the user's posts page. Each dialog runs modally through the
// cloud dialog runner and the flow ends silently at any cancel.
#include <QMessageBox>

#include <memory>

#include "app/app_context.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_kesv_artwork_list.h"
#include "ui/cloud/dialog_submit_local_file_progress.h"
#include "ui/home/dialog_apply_contest.h"
#include "ui/home/dialog_kesv_contest_list.h"
#include "ui/home/dialog_network.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_artwork_publish_proxy.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesv/kesv_upload_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_artwork.h"
#include "ui/kesvmodel/kesv_contest.h"
#include "ui/kesvmodel/kesv_user.h"
#include "ui/kesvmodel/kesv_web_publish.h"
#include "ui/signin/dialog_require_sign_up.h"

namespace {

enum ContestEntryText : int {
    comicEntryPublishedText = 10145,
    entryProcessingText = 99999,
};

QString entryText(int id)
{
    return AppContext::instance().messageText(id);
}

// The user's posts on the posting site, opened signed in, showing the new content.
void openEntryPosts(const QString& categoryCode, const QString& contentId, const QString& contestCode = QString())
{
    Kesv::OpenWeb page(Kesv::OpenWeb::myPosts, categoryCode, contentId, contestCode);
    openWebPage(page);
}

// A comic is not posted from here: it is published to the posting site under the contest's code, and
// the site completes the entry.
void enterComicContest(const Kesv::Contest& contest)
{
    DialogKesvArtworkList list;
    list.mode = DialogKesvArtworkList::SelectToApply;
    list.setTypeFilterFixed(DialogKesvArtworkList::comicType);
    if (runCloudDialog(list) != QDialog::Accepted)
        return;
    const std::unique_ptr<Kesv::ArtworkBase> comic = list.currentArtwork().create();
    if (!comic)
        return;
    // The comic is read first so that its content id is known; the publish goes on whatever it answers.
    KesvResourceFetchProxy(comic.get()).runProxyWithDialog(entryText(entryProcessingText));
    KesvArtworkPublishProxy publish(comic.get());
    publish.contestMasterCode = contest.contestMasterCode();
    publish.version = QLatin1String(KesvArtworkPublishProxy::versionTag);
    publish.withPublish = false;
    if (publish.runProxyWithDialog(entryText(entryProcessingText)) != 1)
        return;
    QMessageBox box(QMessageBox::Information, QString(), entryText(comicEntryPublishedText),
                    QMessageBox::Yes | QMessageBox::No);
    if (runCloudBox(box) != QMessageBox::Yes)
        return;
    // The work the publish made, which a first publish only names in its reply.
    const QString contentId = publish.contentId().isEmpty() ? comic->contentId() : publish.contentId();
    openEntryPosts(QLatin1String(Kesv::comicCategory), contentId, contest.contestMasterCode());
}

void enterIllustrationFromFile(const Kesv::Contest& contest)
{
    DialogApplyContest form(&contest);
    const QString path = form.submitFilePath();
    if (path.isNull() || runCloudDialog(form) != QDialog::Accepted)
        return;
    DialogSubmitLocalFileProgress progress(path, form.entryTitle(), form.entryDescription(), form.ageRestriction(),
                                           form.imageSize());
    progress.setContestMasterCode(contest.contestMasterCode());
    if (runCloudDialog(progress) != QDialog::Accepted || !progress.illustration())
        return;
    openEntryPosts(QLatin1String(Kesv::illustrationCategory), progress.illustration()->contentsId());
}

void enterIllustrationFromCloud(const Kesv::Contest& contest)
{
    DialogKesvArtworkList list;
    list.mode = DialogKesvArtworkList::SelectToApply;
    list.setTypeFilterFixed(DialogKesvArtworkList::illustrationType);
    if (runCloudDialog(list) != QDialog::Accepted || list.currentArtwork().isNull())
        return;
    DialogApplyContest form(&contest, list.currentArtwork());
    if (runCloudDialog(form) != QDialog::Accepted)
        return;
    Kesv::WebPublishIllustration post;
    post.setTitle(form.entryTitle());
    post.setForAdults(form.ageRestriction());
    post.setDescription(form.entryDescription());
    post.setArtworkId(list.currentArtwork().id());
    post.setContestMasterCode(contest.contestMasterCode());
    post.setImageWidth(form.imageSize().width());
    post.setImageHeight(form.imageSize().height());
    KesvWebPublishIllustrationCreateProxy create(&post);
    if (create.runProxyWithDialog(entryText(entryProcessingText)) == 1)
        openEntryPosts(QLatin1String(Kesv::illustrationCategory), post.contentsId());
}

void enterIllustrationContest(const Kesv::Contest& contest)
{
    DialogApplyContestArtworkSelect source(&contest);
    if (runCloudDialog(source) != QDialog::Accepted)
        return;
    if (source.fromLocalFile == 1)
        enterIllustrationFromFile(contest);
    else
        enterIllustrationFromCloud(contest);
}

} // namespace

void DialogNetwork::onButtonApplyContestClicked()
{
    // Without the service there is no contest to list: it says so, as every other cloud command does.
    if (!serviceConfiguredOrNoticeShown())
        return;
    postAnalyticsEvent(QStringLiteral("DialogNetwork"), QStringLiteral("onButtonApplyContestClicked"), QString());
    // The list works on its own copies; the chosen contest is one of them and lives as long as the list.
    DialogKesvContestList contests(*contestList);
    const int result = runCloudDialog(contests);
    // The list has saved the codes it showed: the count drops.
    updateNewContestCount();
    if (result != QDialog::Accepted)
        return;
    if (!Kesv::authUser().isLoggedIn()) {
        DialogRequireSignUp prompt(loginManager_);
        if (runCloudDialog(prompt) != QDialog::Accepted)
            return;
    }
    const Kesv::Contest* contest = contests.selectedContest();
    if (!contest || !contest->isSupportedCategory())
        return;
    if (contest->categories().constFirst().categoryCode == QLatin1String(Kesv::comicCategory))
        enterComicContest(*contest);
    else
        enterIllustrationContest(*contest);
}
