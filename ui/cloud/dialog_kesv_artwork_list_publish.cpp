#include "ui/cloud/dialog_kesv_artwork_list.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/cloud_gallery_texts.h"
#include "ui/cloud/dialog_submit_local_file.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_artwork_publish_proxy.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesv/kesv_upload_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_web_publish.h"

// The list's posting: its bar in the posting and publisher modes, the post from its tool bar, the two
// requests to the posting site and the banner about sending to publishers.

namespace {

constexpr int japaneseLanguage = 1;
constexpr QSize publishIconSize(18, 18);
constexpr QSize publisherBannerSize(240, 54);
// The service's page of the user's posts, and of the works sent to publishers.
constexpr int postsPage = 3;
constexpr int sentToPublishersPage = 4;
constexpr const char* illustrationCategory = "20";
constexpr const char* comicCategory = "07";
constexpr const char* draftComicCategory = "10";

QToolButton* publishBarButton(QWidget* parent, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(QIcon(QStringLiteral(":/images/artworklist_artwork_publish.png")));
    button->setIconSize(publishIconSize);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

// The banner that leads to the page about sending works to publishers: a plain band with the posting
// mark, drawn here at the banner's size.
QPixmap publisherBannerPicture()
{
    QPixmap banner(publisherBannerSize);
    banner.fill(QColor(0x24, 0x6b, 0xb3));
    QPainter painter(&banner);
    const QPixmap mark = QIcon(QStringLiteral(":/images/artworklist_artwork_publish.png")).pixmap(32, 32);
    painter.fillRect(QRect(8, 8, 38, 38), QColor(0xff, 0xff, 0xff));
    painter.drawPixmap(11, 11, mark);
    painter.fillRect(QRect(56, 14, 170, 6), QColor(0xff, 0xff, 0xff));
    painter.fillRect(QRect(56, 30, 120, 6), QColor(0xd8, 0xe6, 0xf4));
    return banner;
}

} // namespace

void DialogKesvArtworkList::buildSendToPublisherBanner()
{
    button_sendToPublisherBanner = new QToolButton(this);
    button_sendToPublisherBanner->setObjectName(QStringLiteral("button_sendToPublisherBanner"));
    button_sendToPublisherBanner->setCursor(Qt::PointingHandCursor);
    button_sendToPublisherBanner->setIcon(QIcon(publisherBannerPicture()));
    button_sendToPublisherBanner->setIconSize(publisherBannerSize);
    button_sendToPublisherBanner->setStyleSheet(QStringLiteral(
        "QToolButton:hover {\n  border: 1px solid #559cd1;\n}\n\nQToolButton {\n  background-color:transparent;\n"
        "  border:0;\n  margin:0;\n  padding:0;\n}"));
}

void DialogKesvArtworkList::buildPublishBar()
{
    const QString cancelText = buttonBox->button(QDialogButtonBox::Cancel)->text();
    widget_publish = new QWidget(this);
    widget_publish->setObjectName(QStringLiteral("widget_publish"));
    auto* bar = new QHBoxLayout(widget_publish);
    bar->setObjectName(QStringLiteral("horizontalLayout_3"));
    bar->setContentsMargins(0, 0, 0, 0);
    button_sendToPublisher = publishBarButton(widget_publish, "button_sendToPublisher");
    button_publishForWin = publishBarButton(widget_publish, "button_publishForWin");
    button_cancel = new QToolButton(widget_publish);
    button_cancel->setObjectName(QStringLiteral("button_cancel"));
    button_cancel->setText(cancelText);
    button_cancel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button_publishForMac = publishBarButton(widget_publish, "button_publishForMac");
    bar->addStretch(1);
    bar->addWidget(button_sendToPublisher);
    bar->addWidget(button_publishForWin);
    bar->addWidget(button_cancel);
    bar->addWidget(button_publishForMac);
    widget_publish->hide();
    connect(button_cancel, &QToolButton::clicked, this, &DialogKesvArtworkList::reject);
}

void DialogKesvArtworkList::setUpPublishMode()
{
    const AppContext& context = AppContext::instance();
    const bool japanese = context.isLanguageActive(japaneseLanguage);
    buttonBox->hide();
    widget_publish->show();
    button_publishForWin->setText(artworkListText(ArtworkListText::postOnSite));
    button_publishForMac->setText(artworkListText(ArtworkListText::postOnSite));
    button_sendToPublisher->setText(artworkListMessage(ArtworkListMessageText::sendToPublisher));
    // Sending to publishers is offered to Japanese users only.
    button_sendToPublisher->setVisible(japanese);
    label_PublishNotice->setText(artworkListMessage(ArtworkListMessageText::submitNotice)
                                     .arg(artworkListMessage(ArtworkListMessageText::submitButton)));
    label_PublishNotice->show();
    button_sendToPublisherBanner->setVisible(japanese);
    button_publishForMac->hide();
    updatePublishButtons();
}

void DialogKesvArtworkList::setUpSendMode()
{
    // The notice is a Japanese text: other languages show an empty one.
    const QString notice = artworkListMessage(ArtworkListMessageText::sendNotice);
    label_PublishNotice->setText(
        notice.isEmpty() ? notice : notice.arg(artworkListMessage(ArtworkListMessageText::sendToPublisher)));
    label_PublishNotice->show();
    buttonBox->hide();
    widget_publish->show();
    button_publishForWin->hide();
    button_publishForMac->hide();
    button_sendToPublisher->show();
    button_sendToPublisher->setText(artworkListMessage(ArtworkListMessageText::sendToPublisher));
    updatePublishButtons();
}

void DialogKesvArtworkList::updatePublishButtons()
{
    const bool publish = ArtworkListModel::mayPublish(list_.current());
    toolButton_publish->setEnabled(publish);
    button_publishForWin->setEnabled(mode == PublishPost && publish);
    button_publishForMac->setEnabled(mode == PublishPost && publish);
    button_sendToPublisher->setEnabled((mode == PublishPost || mode == SendToPublisher)
                                       && ArtworkListModel::maySend(list_.current()));
}

void DialogKesvArtworkList::publishArtwork()
{
    if (mode == PublishPost)
        postAnalyticsEvent(QStringLiteral("Select Cloud Artwork"), QStringLiteral("Click Submit Kestrova"), QString());
    const Kesv::Artwork& current = list_.current();
    if (!ArtworkListModel::mayPublish(current))
        return;
    if (current.type() == illustrationType) {
        // The form shows the artwork's picture when its thumbnail is on disk.
        DialogSubmitLocalFile form(cachedCloudFile(current.thumbnail().uuid()), this);
        form.lineEdit_title->setText(current.title());
        form.plainTextEdit_description->setPlainText(current.description());
        if (runCloudDialog(form) != QDialog::Accepted)
            return;
        Kesv::WebPublishIllustration post;
        post.setTitle(form.title());
        post.setDescription(form.description());
        post.setForAdults(form.ageRestriction());
        post.setArtworkId(current.id());
        KesvWebPublishIllustrationCreateProxy proxy(&post);
        // A failed post has shown its error: there is no new post to show.
        if (proxy.runProxyWithDialog(artworkListMessage(ArtworkListMessageText::processingWait)) != 1)
            return;
        Kesv::OpenWeb page(postsPage, QLatin1String(illustrationCategory), post.contentsId());
        openWebPage(page);
        return;
    }
    const std::unique_ptr<Kesv::ResourceBase> book = current.create();
    KesvArtworkPublishProxy proxy(book.get());
    proxy.version = QLatin1String(KesvArtworkPublishProxy::versionTag);
    proxy.withPublish = false;
    if (proxy.runProxyWithDialog(artworkListText(ArtworkListText::publishing)) != 1 || proxy.contentId().isEmpty())
        return;
    QMessageBox box(QMessageBox::Information, QString(), artworkListMessage(ArtworkListMessageText::openPostingSite),
                    QMessageBox::Yes | QMessageBox::No, this);
    if (runCloudBox(box) != QMessageBox::Yes)
        return;
    Kesv::OpenWeb page(postsPage, QLatin1String(current.type() == comicType ? comicCategory : draftComicCategory),
                       proxy.contentId());
    openWebPage(page);
}

void DialogKesvArtworkList::sendToPublisher()
{
    const Kesv::Artwork& current = list_.current();
    if (!ArtworkListModel::maySend(current))
        return;
    const std::unique_ptr<Kesv::ResourceBase> comic = current.create();
    // The whole comic, with its content id on the posting site; a failed fetch still sends the listed one.
    KesvResourceFetchProxy fetch(comic.get());
    fetch.runProxyWithDialog(artworkListMessage(ArtworkListMessageText::processingWait));
    KesvArtworkPublishProxy publish(comic.get());
    publish.version = QLatin1String(KesvArtworkPublishProxy::versionTag);
    publish.withPublish = false;
    if (publish.runProxyWithDialog(artworkListMessage(ArtworkListMessageText::processingWait)) != 1)
        return;
    QMessageBox box(QMessageBox::Information, QString(), artworkListMessage(ArtworkListMessageText::finishSending),
                    QMessageBox::Ok, this);
    runCloudBox(box);
    const auto* artwork = dynamic_cast<const Kesv::ArtworkBase*>(comic.get());
    Kesv::OpenWeb page(sentToPublishersPage, QLatin1String(comicCategory), artwork ? artwork->contentId() : QString());
    openWebPage(page);
    if (mode == SendToPublisher)
        accept();
}

void DialogKesvArtworkList::sendToPublisherBanner()
{
    QUrl page = QUrl(endpointUrl(QStringLiteral("endpoints/kesvUrl")))
                    .resolved(QUrl(QStringLiteral("page/f/about-sendToPublish/?ref=kestrovapaintpro")));
    openExternalUrl(page);
}
