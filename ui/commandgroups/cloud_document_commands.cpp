#include "ui/commandgroups/cloud_document_commands.h"

#include <QSize>
#include <QTemporaryDir>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/commands/cloud_document_window.h"
#include "ui/commands/cloud_sign_in.h"
#include "ui/commands/command_window.h"
#include "ui/common/catalog_text.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_artwork_base.h"
#include "ui/kesvmodel/kesv_enums.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/kesvmodel/kesv_user.h"

namespace {

// The artwork kinds posting tells apart.
constexpr int cloudDocumentIllustration = int(Kesv::ArtworkType::illustration);
constexpr int cloudDocumentComicItem = int(Kesv::ArtworkType::comicItem);
constexpr int cloudDocumentDraftComicItem = int(Kesv::ArtworkType::draftComicItem);

enum class CloudDocumentAccountText { loginRequired = 200, cannotOpen = 8320, cloudImageOnly = 8321 };
enum class CloudDocumentMessageText {
    submitQuestion = 9103,
    versionsLocalFile = 9604,
    versionsNeedCloudSave = 9605,
    versionsNeedLogin = 9606,
    detailLocalFile = 9610,
    detailNeedsCloudSave = 9611,
    detailNeedsLogin = 9612,
};
enum class CloudDocumentGalleryText { publish = 2000, typeNotSupported = 2002, ownerOnly = 2003 };

constexpr auto cloudDocumentGalleryText = catalogText<&AppContext::cloudGalleryText, CloudDocumentGalleryText>;

// The general messages of each command's checks: the sign-in's reason, and the offer of a cloud save.
struct TCloudDocumentChecks {
    CloudDocumentMessageText signUpMessage;
    CloudDocumentMessageText localText;
    CloudDocumentMessageText localInformative;
};
constexpr TCloudDocumentChecks artworkDetailChecks{CloudDocumentMessageText::detailNeedsLogin,
                                                   CloudDocumentMessageText::detailLocalFile,
                                                   CloudDocumentMessageText::detailNeedsCloudSave};
constexpr TCloudDocumentChecks versionListChecks{CloudDocumentMessageText::versionsNeedLogin,
                                                 CloudDocumentMessageText::versionsLocalFile,
                                                 CloudDocumentMessageText::versionsNeedCloudSave};

} // namespace

void showCloudInformation(const QString& title, const QString& text, const QString& informative)
{
    TCanvasBoxRequest box;
    box.icon = QMessageBox::Information;
    box.title = title;
    box.text = text;
    box.informativeText = informative;
    showCanvasBox(box);
}

std::unique_ptr<Kesv::ImageBase> CloudDocumentCommands::currentCloudImageCopy(int signUpMessage, int localText,
                                                                              int localInformative)
{
    const AppContext& context = AppContext::instance();
    WidgetChild* child = window_.currentChild();
    if (!child) {
        showCloudInformation(QString(), context.accountText(int(CloudDocumentAccountText::cannotOpen)),
                             context.accountText(int(CloudDocumentAccountText::cloudImageOnly)));
        return nullptr;
    }
    if (!Kesv::isLoggedIn()
        && !signIn_.requireSignUp(context.accountText(int(CloudDocumentAccountText::loginRequired)),
                                  context.messageText(signUpMessage)))
        return nullptr;
    if (!signIn_.offerCloudSave(*child, localText, localInformative) || !child->cloudImage)
        return nullptr;
    return std::unique_ptr<Kesv::ImageBase>(child->cloudImage->clone());
}

void CloudDocumentCommands::onArtworkDetailClicked()
{
    if (!cloud_.cloudDocumentCommandAllowed(ActionId::CloudShowDetails, true))
        return;
    const TCloudDocumentChecks& checks = artworkDetailChecks;
    std::unique_ptr<Kesv::ImageBase> image =
        currentCloudImageCopy(int(checks.signUpMessage), int(checks.localText), int(checks.localInformative));
    const TImageDetailDialog& detail = cloudArtworkDialogs().imageDetail;
    if (image && detail && detail(window_.commandParent(), *image))
        refreshCanvasesOfArtwork(*image);
}

void CloudDocumentCommands::onVersionsClicked()
{
    if (!cloud_.cloudDocumentCommandAllowed(ActionId::CloudVersionsDialog, true))
        return;
    const TCloudDocumentChecks& checks = versionListChecks;
    std::unique_ptr<Kesv::ImageBase> image =
        currentCloudImageCopy(int(checks.signUpMessage), int(checks.localText), int(checks.localInformative));
    const TImageVersionListDialog& versions = cloudArtworkDialogs().versionList;
    if (!image || !versions)
        return;
    const TImageVersionChoice choice = versions(window_.commandParent(), *image);
    if (!choice.accepted)
        return;
    if (choice.asReference)
        panels_.openCloudReference(*image, choice.version);
    else
        openCloudImage(image.get(), choice.version);
}

void CloudDocumentCommands::onPublishClicked()
{
    if (!cloud_.cloudDocumentCommandAllowed(ActionId::CloudSubmitToKestrova, false))
        return;
    if (!signIn_.signedInOrPrompted())
        return;
    WidgetChild* child = window_.currentChild();
    const TCloudArtworkDialogs& dialogs = cloudArtworkDialogs();
    if (!child) {
        if (dialogs.artworkPostList)
            dialogs.artworkPostList(window_.commandParent());
        return;
    }
    const AppContext& context = AppContext::instance();
    TCanvasBoxRequest ask;
    ask.icon = QMessageBox::Information;
    ask.text = context.messageText(int(CloudDocumentMessageText::submitQuestion));
    ask.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    ask.defaultButton = QMessageBox::Ok;
    if (showCanvasBox(ask) != QMessageBox::Ok)
        return;
    const tolv::CMangaDocument& document = child->document();
    if (document.artworkId < 0) {
        postLocalCopy(*child);
        return;
    }
    const int type = Kesv::artworkTypeFromString(QString::fromStdString(document.artworkType));
    if (type == cloudDocumentIllustration) {
        if (child->cloudImage && child->cloudImage->hasPermission(Kesv::PermissionRole::owner))
            postLocalCopy(*child);
        else
            showCloudInformation(cloudDocumentGalleryText(CloudDocumentGalleryText::publish),
                                 cloudDocumentGalleryText(CloudDocumentGalleryText::ownerOnly), QString());
    } else if (type == cloudDocumentComicItem || type == cloudDocumentDraftComicItem) {
        // A project's pages are posted together, by the project window, and only the page's own
        // project: another project open there is not this page's to post.
        cloud_.publishOpenProject(document.parentArtworkId);
    } else {
        showCloudInformation(cloudDocumentGalleryText(CloudDocumentGalleryText::publish),
                             cloudDocumentGalleryText(CloudDocumentGalleryText::typeNotSupported), QString());
    }
}

void CloudDocumentCommands::postLocalCopy(WidgetChild& child)
{
    // Each post writes into folders of its own in the private temporary folder, which go with
    // everything in them on every way out.
    const QString temp = tempFolderPath();
    if (temp.isEmpty())
        return;
    QTemporaryDir parts(temp + QStringLiteral("post-XXXXXX"));
    QTemporaryDir target(temp + QStringLiteral("post-XXXXXX"));
    if (!parts.isValid() || !target.isValid())
        return;
    const QString path = target.filePath(QStringLiteral("post.kzp"));
    const tolv::CMangaDocument& document = child.document();
    if (!child.files().writeNativeCopy(path, parts.path() + QLatin1Char('/'), tolv::TSaveOption())
        || !tolv::isKzpFile(path.toStdU16String()))
        return;
    const TSubmitLocalFileDialog& submit = cloudArtworkDialogs().submitLocalFile;
    if (submit)
        submit(window_.commandParent(), path, QSize(document.width, document.height));
}
