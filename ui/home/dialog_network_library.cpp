// The home dialog's way into the tutorial library and the user's signed-in pages of the service.
#include "app/app_context.h"
#include "ui/home/dialog_kesv_library_lists.h"
#include "ui/home/dialog_kesv_library_settings.h"
#include "ui/home/dialog_network.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_pub_proxies.h"
#include "ui/kesv/kesv_upload_proxies.h"
#include "ui/kesvmodel/kesv_library.h"
#include "ui/kesvmodel/kesv_web_publish.h"

namespace {

const QString libraryEventCategory = QStringLiteral("DialogNetwork");
constexpr int libraryLoadingText = 50028;

void openSignedInPage(int pageId)
{
    Kesv::OpenWeb page(pageId, QString(), QString());
    openWebPage(page);
}

} // namespace

void DialogNetwork::onButtonKesvLibraryClicked()
{
    postAnalyticsEvent(libraryEventCategory, QStringLiteral("onButtonKesvLibraryClicked"), QString());
    if (!serviceConfiguredOrNoticeShown())
        return;
    Kesv::KesvLibraries libraries;
    KesvLibraryProxy fetch(&libraries);
    if (fetch.runProxyWithDialog(AppContext::instance().messageText(libraryLoadingText)) != 1)
        return;
    DialogKesvLibraryBookList books(&libraries, this);
    if (runKesvLibraryDialog(books) == QDialog::Accepted)
        accept();
}

void DialogNetwork::onButtonMyPageClicked()
{
    postAnalyticsEvent(libraryEventCategory, QStringLiteral("OpenMyPageClickedprofile_view"), QString());
    openSignedInPage(Kesv::OpenWeb::profileView);
}

void DialogNetwork::onButtonProfileEditClicked()
{
    postAnalyticsEvent(libraryEventCategory, QStringLiteral("OpenPreferencesClicked"), QStringLiteral("profile_edit"));
    openSignedInPage(Kesv::OpenWeb::profileEdit);
}

void DialogNetwork::onButtonPreferencesClicked()
{
    postAnalyticsEvent(libraryEventCategory, QStringLiteral("OpenPreferencesClicked"), QStringLiteral("preferences"));
    openSignedInPage(Kesv::OpenWeb::preferences);
}
