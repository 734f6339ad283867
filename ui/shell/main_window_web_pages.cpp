/*
 * Opens pages of the product site for the Help commands. Each handler pairs an action id with a
 * page path; openProductPage checks the command, and productPageUrl joins address, language and
 * path.
 */
#include "ui/shell/main_window.h"

#include <QUrl>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "ui/kesv/cloud_helpers.h"

namespace {

// The product site's pages, below its address and the language part.
const char* const webContactPage = "feedback/";
const char* const webFaqPage = "pc/faq/";
const char* const webHowtoPage = "pc/use/";
const char* const webSupportSitePage = "";
const char* const webTutorialPage = "tutorial/pc/";

} // namespace

// The parts are joined as plain text, so page paths must not start with a slash. With a language
// part of "en", the FAQ address ends in en/pc/faq/. A missing slash after the base address is
// added, and without a language code that part is left out together with its slash.
QUrl MainWindow::productPageUrl(const char* page)
{
    QString address = endpointUrl(QStringLiteral("endpoints/redudSiteUrl"));
    if (!address.isEmpty() && !address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    const QString language = webLinkLanguageCode(AppContext::instance().language());
    if (!language.isEmpty())
        address += language + QLatin1Char('/');
    return QUrl(address + QLatin1String(page));
}

// A refused command returns before an address is built.
void MainWindow::openProductPage(ActionId action, const char* page)
{
    if (!isCommandAllowed(action, &MainWindow::onWindowMenu))
        return;
    // Whether a browser started is not told: the user sees it or not.
    openExternalUrl(productPageUrl(page));
}

void MainWindow::onActOpenContactPageTriggered()
{
    openProductPage(ActionId::HelpOpenContactPage, webContactPage);
}

void MainWindow::onActOpenFAQPageTriggered()
{
    openProductPage(ActionId::HelpOpenFAQPage, webFaqPage);
}

void MainWindow::onActOpenHowtoPageTriggered()
{
    openProductPage(ActionId::HelpOpenHowtoPage, webHowtoPage);
}

void MainWindow::onActOpenSupportSiteTriggered()
{
    openProductPage(ActionId::HelpOpenSupportSite, webSupportSitePage);
}

void MainWindow::onActOpenTutorialPageTriggered()
{
    openProductPage(ActionId::HelpOpenTutorialPage, webTutorialPage);
}
