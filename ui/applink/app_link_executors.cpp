/*
 * Holds the commands behind app links, each turning a link into a call on the host or the login
 * manager. match checks the link's form and stores the ids it finds in the executor's fields;
 * execute then passes those fields on, so it depends on the match just before it. The artwork,
 * material and library commands build on the base class's checks of window, scheme and same link,
 * while the login callback has its own scheme and does without them.
 */
#include "ui/applink/app_link_executors.h"

#include <QIntValidator>
#include <QUrlQuery>

#include <cmath>

#include "ui/applink/app_link_host.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/kesv_enums.h"

QString appLinkPathText(const QUrl& url)
{
    return url.toString(QUrl::RemoveScheme | QUrl::RemoveQuery);
}

// Accepts whole numbers from bottom to 2147483647, so "2147483648" is refused although it is all
// digits. validate takes its text by non-const reference, hence the copy.
bool isAppLinkId(const QString& text, int bottom)
{
    QIntValidator validator(bottom, 2147483647);
    QString copy = text;
    int position = 0;
    return validator.validate(copy, position) == QValidator::Acceptable;
}

qint64 appLinkIdValue(const QString& text)
{
    // Converted through a double as the service's ids are; a number beyond 64 bits is no id.
    const double value = text.toDouble();
    // The limit lies just under 2^63 (about 9.223e18), so the cast stays in range: "42" gives 42,
    // a 20-digit number such as 10000000000000000000 gives -1. Above 2^53 a double no longer holds
    // every integer, and ids are rounded.
    return std::isfinite(value) && value >= 0.0 && value < 9.2e18 ? qint64(value) : -1;
}

KesvCustomUrlArtworksExecutor::KesvCustomUrlArtworksExecutor(IAppLinkHost* host) : KesvCustomUrlExecutorBase(host)
{
    acceptedActions = {QStringLiteral("_open")};
}

bool KesvCustomUrlArtworksExecutor::match(const QUrl& url)
{
    // Reset before any test, so a link that does not match leaves no ids of an earlier one behind.
    // The values also stand for absent parts: comicId stays -1 for an illustration and
    // versionNumber stays 0 without a version.
    artworkKind = 0;
    comicId = -1;
    artworkId = -1;
    versionNumber = 0;
    action.clear();
    if (!KesvCustomUrlExecutorBase::match(url))
        return false;
    struct TArtworkForm {
        const char* pattern;
        TAppLinkArtwork kind;
        bool hasVersion;
    };
    // The form with a version must precede the one without it. On
    // ".../illustrations/5/versions/2/_open/" the shorter pattern would match too, with "versions"
    // as the action, and the link would be refused.
    static const TArtworkForm forms[] = {
        {R"(//v1/drive/illustrations/(\d+)/versions/(\d+)/([a-z_]+)/)", TAppLinkArtwork::illustration, true},
        {R"(//v1/drive/illustrations/(\d+)/([a-z_]+)/)", TAppLinkArtwork::illustration, false},
        {R"(//v1/drive/comics/(\d+)/items/(\d+)/versions/(\d+)/([a-z_]+)/)", TAppLinkArtwork::comicItem, true},
        {R"(//v1/drive/comics/(\d+)/items/(\d+)/([a-z_]+)/)", TAppLinkArtwork::comicItem, false},
    };
    const QString path = appLinkPathText(url);
    // The first pattern that fits decides: a bad id or action then refuses the link without trying
    // later forms.
    for (const TArtworkForm& form : forms) {
        const QRegularExpressionMatch found = QRegularExpression(QString::fromLatin1(form.pattern)).match(path);
        if (!found.hasMatch())
            continue;
        // Groups: [comic id,] artwork id, [version,] action.
        int group = 1;
        // group moves on only past the parts the form has. For
        // ".../comics/12/items/34/versions/2/_open/" the groups 1 to 4 are comic 12, artwork 34,
        // version 2 and the action; for an illustration without a version the action is group 2.
        const bool comicItem = form.kind == TAppLinkArtwork::comicItem;
        const QString comic = comicItem ? found.captured(group++) : QString();
        const QString artwork = found.captured(group++);
        const QString version = form.hasVersion ? found.captured(group++) : QString();
        const QString word = found.captured(group);
        // Versions start at 1, which keeps 0 free to mean that the link names none. The range
        // check also makes sure toInt below cannot fail.
        if (!isAppLinkId(artwork, 0) || (comicItem && !isAppLinkId(comic, 0))
            || (form.hasVersion && !isAppLinkId(version, 1)) || !acceptedActions.contains(word))
            return false;
        artworkKind = int(form.kind);
        artworkId = appLinkIdValue(artwork);
        if (comicItem)
            comicId = appLinkIdValue(comic);
        if (form.hasVersion)
            versionNumber = version.toInt();
        action = word;
        return true;
    }
    return false;
}

// The base check ties the stored ids to this very link; they would otherwise be those of whichever
// link was matched last.
bool KesvCustomUrlArtworksExecutor::execute(const QUrl& url)
{
    if (!KesvCustomUrlExecutorBase::execute(url))
        return false;
    return host->openCloudArtwork(artworkKind, comicId, artworkId, versionNumber);
}

KesvCustomUrlMaterialsExecutor::KesvCustomUrlMaterialsExecutor(IAppLinkHost* host)
    : KesvCustomUrlExecutorBase(host), materialKinds{QStringLiteral("brush"), QStringLiteral("item"),
                                                     QStringLiteral("tile"), QStringLiteral("tone")},
      pathPattern(QStringLiteral(R"(//v1/drive/materials/([a-z]+)/(\d+)/([a-z_]+)/)"))
{
    acceptedActions = {QStringLiteral("_get")};
}

bool KesvCustomUrlMaterialsExecutor::match(const QUrl& url)
{
    materialType = 0;
    materialId = -1;
    action.clear();
    if (!KesvCustomUrlExecutorBase::match(url))
        return false;
    const QRegularExpressionMatch found = pathPattern.match(appLinkPathText(url));
    if (!found.hasMatch())
        return false;
    const QString kind = found.captured(1);
    const QString id = found.captured(2);
    const QString word = found.captured(3);
    // The kind is checked against the list before materialTypeFromString sees it, so only the four
    // listed words are converted.
    if (!materialKinds.contains(kind) || !acceptedActions.contains(word) || !isAppLinkId(id, 0))
        return false;
    materialId = appLinkIdValue(id);
    materialType = Kesv::materialTypeFromString(kind);
    action = word;
    return true;
}

bool KesvCustomUrlMaterialsExecutor::execute(const QUrl& url)
{
    if (!KesvCustomUrlExecutorBase::execute(url))
        return false;
    return host->installCloudMaterial(materialType, materialId);
}

// Leaves out the base match, since that accepts only the app-link scheme. A callback without a
// token, or with an empty one, is not taken.
bool KesvCustomUrlAuthCallbackExecutor::match(const QUrl& url)
{
    if (!host || !host->hasLinkWindow() || !url.isValid())
        return false;
    if (url.scheme() != authCallbackScheme())
        return false;
    const QUrlQuery query(url.query(QUrl::PrettyDecoded));
    return query.hasQueryItem(QStringLiteral("token")) && !query.queryItemValue(QStringLiteral("token")).isEmpty();
}

// Does not call the base execute, which would fail because this match never sets matchedUrl. The
// result is true even when there is no login manager, so the dispatcher shows no refusal box.
bool KesvCustomUrlAuthCallbackExecutor::execute(const QUrl& url)
{
    if (LoginManager* login = host->appLinkLoginManager())
        login->authCallback(url);
    return true;
}

bool KesvCustomUrlPubRedudLibrariesExecutor::match(const QUrl& url)
{
    if (!KesvCustomUrlExecutorBase::match(url))
        return false;
    // The action is part of the pattern here, so acceptedActions is not consulted. Being static,
    // the expression is built once, on the first link that gets this far.
    static const QRegularExpression pattern(
        QStringLiteral(R"(//v1/pub/redud_libraries/books/(\d+)/pages/(\d+)/_open/)"));
    const QRegularExpressionMatch found = pattern.match(appLinkPathText(url));
    if (!found.hasMatch())
        return false;
    bookId = appLinkIdValue(found.captured(1));
    pageId = appLinkIdValue(found.captured(2));
    return true;
}

bool KesvCustomUrlPubRedudLibrariesExecutor::execute(const QUrl& url)
{
    if (!KesvCustomUrlExecutorBase::execute(url))
        return false;
    return host->showLibraryPage(bookId, pageId);
}
