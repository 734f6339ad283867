/*
 * Builds a small banner that starts closed, asks a configurable address about the newest release
 * and shows itself when the reply calls for it. checkVersion sends the request, its reply handlers
 * limit redirects and size, and onVersionCheckFinished passes the body to updateVerdict. The
 * closable flag links the rest: it selects the quiet or loud look, shows the close button and
 * decides whether the repeating timer fades the banner. The download button opens a fixed page and
 * takes no address from the reply.
 */
#include "ui/update/widget_update_notification.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QIcon>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimerEvent>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "ui/update/update_reply.h"

namespace {

// The period must stay longer than the fade: at 2000 and 500 ms each fade has ended well before
// the next begins.
constexpr int updateBlinkMs = 2000;
constexpr int updateFadeMs = 500;
constexpr double updateFadeOpacity = 0.3;
constexpr int updateMessageLine1 = 9722;
constexpr int updateMessageLine2 = 9723;
constexpr int updateButtonPointSize = 10;
constexpr char updateCheckKey[] = "endpoints/versionCheckUrl";
constexpr TServiceEndpoint updateDownloadPage{"", ServiceHost::productSite, "/app-download/"};

// The loud pair of styles is for a banner that cannot be closed, the quiet pair for one that can;
// applyStyle switches between them.
constexpr char updateLoudButtonStyle[] =
    "QPushButton:hover {  color:#c4412c;  border: 1px solid #559cd1;}QPushButton {  background-color:transparent;  "
    "border:0;  margin:2;  padding:2;  color:#c4412c;  text-decoration: underline;  font-size: 10pt;}";
constexpr char updateLoudFrameStyle[] = "border: 1px solid #c4412c;";
constexpr char updateQuietButtonStyle[] =
    "QPushButton:hover {  color:#CCCCCC;  border: 1px solid #559cd1;}QPushButton {  background-color:transparent;  "
    "border:0;  margin:2;  padding:2;  color:#CCCCCC;  font-size: 10pt;}";
constexpr char updateQuietFrameStyle[] = "border: 1px solid #CCCCCC;";

// An address the check may fetch from: https, or http to this machine only.
bool isUpdateCheckUrl(const QUrl& url)
{
    return isAcceptedServiceUrl(url);
}

bool isBrowsableUrl(const QUrl& url)
{
    // Wider than the check's own rule, since plain http to any host passes: the page is handed to
    // the browser, not read by the program. Other schemes, such as file, are refused.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

WidgetUpdateNotification::WidgetUpdateNotification(QWidget* parent) : QWidget(parent)
{
    // The widget is the parent, so the manager goes with it.
    networkManager = new QNetworkAccessManager(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WidgetUpdateNotification"));
    resize(247, 28);
    setWindowTitle(QStringLiteral("Form"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(2);
    layout->setContentsMargins(4, 2, 4, 2);
    frameNotification = new QFrame(this);
    frameNotification->setObjectName(QStringLiteral("frameNotification"));
    // Holds only until applyStyle below replaces the whole style sheet.
    frameNotification->setStyleSheet(QStringLiteral("border-color: #c4412c"));
    frameNotification->setFrameShape(QFrame::StyledPanel);
    frameNotification->setFrameShadow(QFrame::Raised);
    auto* row = new QHBoxLayout(frameNotification);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(2);
    row->setContentsMargins(5, 2, 5, 2);
    buttonOpenUploadPage = new QPushButton(frameNotification);
    buttonOpenUploadPage->setObjectName(QStringLiteral("buttonOpenUploadPage"));
    buttonOpenUploadPage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont font = buttonOpenUploadPage->font();
    font.setPointSize(updateButtonPointSize);
    buttonOpenUploadPage->setFont(font);
    buttonOpenUploadPage->setCursor(Qt::PointingHandCursor);
    button_close = new QPushButton(frameNotification);
    button_close->setObjectName(QStringLiteral("button_close"));
    button_close->setCursor(Qt::PointingHandCursor);
    button_close->setStyleSheet(QStringLiteral("background-color:transparent;\nborder:0;\nmargin:0;\npadding:0;\n"));
    button_close->setIcon(QIcon(QStringLiteral(":/images/network_close.png")));
    row->addWidget(buttonOpenUploadPage);
    row->addWidget(button_close);
    layout->addWidget(frameNotification);

    const AppContext& context = AppContext::instance();
    buttonOpenUploadPage->setText(context.messageText(updateMessageLine1) + QLatin1Char('\n')
                                  + context.messageText(updateMessageLine2));
    // The close button stays out of sight until setClosable(true).
    button_close->hide();
    // The size is adjusted only after the text and style are set, because both affect how much
    // room the button needs.
    applyStyle();
    adjustSize();
    connect(buttonOpenUploadPage, &QPushButton::clicked, this, &WidgetUpdateNotification::onDownloadButtonClicked);
    connect(button_close, &QPushButton::clicked, this, &WidgetUpdateNotification::onCloseButtonClicked);
    // Runs for the widget's whole life, whether or not the banner is visible.
    timerId = startTimer(updateBlinkMs, Qt::CoarseTimer);
    // The banner begins closed; a reply with a show verdict opens it.
    close();
}

WidgetUpdateNotification::~WidgetUpdateNotification()
{
    if (timerId != 0)
        killTimer(timerId);
}

QUrl WidgetUpdateNotification::versionCheckUrl()
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    QString address;
    // The built-in address comes from the endpoint table by key. If no entry matches, the address
    // stays empty and checkVersion sends nothing.
    for (const TServiceEndpoint& endpoint : urlEndpoints()) {
        if (QLatin1String(endpoint.key) == QLatin1String(updateCheckKey))
            address = defaultEndpointUrl(endpoint);
    }
    if (!locations.isEmpty()) {
        const QSettings file(locations.first() + QStringLiteral("/Kestrova/CloudLamora/Network.ini"),
                             QSettings::IniFormat);
        // The file's value wins, with the built-in address as fallback when the key or the file is
        // absent. A value stored as empty counts as present and so turns the check off.
        address = file.value(QLatin1String(updateCheckKey), address).toString();
    }
    return QUrl(address, QUrl::TolerantMode);
}

QUrl WidgetUpdateNotification::downloadPageUrl()
{
    return QUrl(defaultEndpointUrl(updateDownloadPage), QUrl::TolerantMode);
}

void WidgetUpdateNotification::checkVersion()
{
    const QUrl url = versionCheckUrl();
    // Returning here leaves the banner as it is, since no reply will arrive to close or show it.
    if (url.isEmpty() || !url.isValid() || !isUpdateCheckUrl(url))
        return;
    // One connection however often the check runs, so each reply is handled once.
    connect(networkManager, &QNetworkAccessManager::finished, this, &WidgetUpdateNotification::onVersionCheckFinished,
            Qt::UniqueConnection);
    QNetworkRequest request(url);
    // A redirect is followed only to an address the check itself would accept.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = networkManager->get(request);
    // Under this policy a redirect waits until redirectAllowed is emitted. The target is resolved
    // against the current address first, so that a relative one such as "/new" is judged with its
    // real scheme and host.
    connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
        if (isUpdateCheckUrl(reply->url().resolved(target)))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    // The body is refused as soon as it grows past the cap, before anything parses it.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        // Exactly 65536 bytes may pass and 65537 abort. An abort still ends in finished with an
        // error, so onVersionCheckFinished runs and closes the banner.
        if (received > updateReplyMaxBytes)
            reply->abort();
    });
}

void WidgetUpdateNotification::onVersionCheckFinished(QNetworkReply* reply)
{
    if (!reply)
        return;
    // Deletion is deferred because the reply is still emitting its signal while this slot runs;
    // the body can be read until control returns to the event loop.
    reply->deleteLater();
    // A failed request or an HTTP error hides the banner whatever body came with it.
    const QByteArray body =
        reply->error() == QNetworkReply::NoError ? reply->read(updateReplyMaxBytes + 1) : QByteArray();
    // The read above takes one byte more than the cap, so an oversized body still fails the size
    // test instead of being cut to a length that would pass. The empty body of a failed request
    // hides as well.
    if (updateVerdict(body) == TUpdateVerdict::hide) {
        close();
        return;
    }
    // Done before show, so the banner appears with its final look and size.
    setClosable(true);
    show();
}

void WidgetUpdateNotification::setClosable(bool value)
{
    // The flag is set first because applyStyle reads it, and the size is adjusted last because the
    // button and the styles change it.
    closable = value;
    button_close->setVisible(value);
    applyStyle();
    adjustSize();
}

void WidgetUpdateNotification::applyStyle()
{
    // Each call replaces the complete style sheet of both widgets, so nothing from the other look
    // remains.
    buttonOpenUploadPage->setStyleSheet(QLatin1String(closable ? updateQuietButtonStyle : updateLoudButtonStyle));
    frameNotification->setStyleSheet(QLatin1String(closable ? updateQuietFrameStyle : updateLoudFrameStyle));
}

void WidgetUpdateNotification::onDownloadButtonClicked()
{
    const QUrl page = downloadPageUrl();
    // A page address that is invalid or not http or https makes the click do nothing.
    if (isBrowsableUrl(page))
        QDesktopServices::openUrl(page);
}

void WidgetUpdateNotification::onCloseButtonClicked()
{
    close();
}

void WidgetUpdateNotification::timerEvent(QTimerEvent* event)
{
    // Timers with other ids belong to the base class.
    if (event->timerId() != timerId)
        return QWidget::timerEvent(event);
    // A closable banner does not fade; the tick only fits its size to the contents again.
    if (closable) {
        adjustSize();
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(this);
    // The widget takes ownership and deletes the effect set on the previous tick, so a new one
    // each time does not pile up.
    setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", this);
    // Opacity falls from 1.0 to 0.3 at 250 ms and is back at 1.0 at 500 ms, so the banner is fully
    // opaque between fades.
    fade->setKeyValueAt(0.0, 1.0);
    fade->setKeyValueAt(0.5, updateFadeOpacity);
    fade->setKeyValueAt(1.0, 1.0);
    fade->setDuration(updateFadeMs);
    // The animation deletes itself when it stops; without this, one would gather under the widget
    // every two seconds.
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}
