#pragma once

#include <QObject>

#include <array>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

// The endpoints of the service, one row each: what goes on the wire (verb, where the path starts, the
// text after it, the named fields), what the answer fills and whether the call acts for the signed-in
// user. The calls build their requests from their row, and the tests hold every row against the fake
// service, so a path is spelled in one place only.

// The HTTP verb of a call.
enum class KesvVerb { get, post, put, remove };

// How the call's arguments travel: a JSON object (wrapped as {"body": …} unless bare), a form, a
// multipart upload, or nothing but the address.
enum class KesvBody { none, json, bareJson, form, multipart };

// Where the call's path starts, before the row's suffix: a fixed place of an API family, the record's
// own path, its collection's path, the list's collection, or an address the call is given (an upload's
// or a file's).
enum class KesvPathFrom { family, resourcePath, resourceBasePath, listBasePath, givenUrl };

// One endpoint. Paths that start at a record are that record's family and address; a family row names
// its family by its number in `family`, 0 elsewhere.
struct KesvEndpointRow {
    std::string_view name;
    KesvVerb verb;
    KesvBody body;
    KesvPathFrom from;
    int family;
    std::string_view suffix;
    // The keys the call itself adds beside what the record or list exports, blank-separated.
    std::string_view fields;
    // What the answer is read into.
    std::string_view record;
    // Whether the call acts for the signed-in user (the service refuses it without the user's key).
    bool signIn;
};

// The endpoints, in the order of the table below.
enum class KesvEndpointId {
    resourceFetch,
    resourceCreate,
    resourceUpdate,
    resourceDelete,
    resourcePut,
    resourceLock,
    resourceUnlock,
    artworkUpdateDescription,
    resourceListFetch,
    materialFetch,
    materialCreate,
    fileUploadCreate,
    fileUpload,
    createCompleted,
    fileUploadDetail,
    imageVersionCreate,
    imageVersionCreateCompleted,
    imageVersionApply,
    imageVersionUpdateComment,
    webPublishIllustrationCreate,
    authOpenWeb,
    artworkShare,
    artworkTransferOwner,
    imageItemListReorder,
    friendListFetch,
    annotationInactivate,
    annotationReactivate,
    annotationMark,
    annotationCommentCreate,
    annotationCommentDelete,
    annotationListMarkBulk,
    artworkPublish,
    contestList,
    contestWatchLaterPut,
    contestWatchLaterDelete,
    headlineIllustList,
    library,
    libraryModelFileDetail,
    authProfile,
    authLogout,
    authLogin,
    authExchange,
    authSignUp,
    authSocialOpenWeb,
    authAllocate,
    textRender,
    textFontList,
    fileDownload,
};

namespace kesvendpointrows {
using V = KesvVerb;
using B = KesvBody;
using P = KesvPathFrom;
// The families of the fixed rows (the numbers of ApiFamily).
constexpr int auth = 1;
constexpr int text = 4;
} // namespace kesvendpointrows

// clang-format off
inline constexpr std::array kesvEndpointRows = [] {
    using namespace kesvendpointrows;
    return std::array<KesvEndpointRow, 48>{{
        {"resourceFetch", V::post, B::json, P::resourcePath, 0, "", "", "resource", true},
        {"resourceCreate", V::post, B::json, P::resourceBasePath, 0, "_create/", "", "resource", true},
        {"resourceUpdate", V::post, B::json, P::resourcePath, 0, "_update/", "", "resource", true},
        {"resourceDelete", V::post, B::json, P::resourcePath, 0, "_delete/", "", "", true},
        {"resourcePut", V::post, B::json, P::resourcePath, 0, "_put/", "", "", true},
        {"resourceLock", V::post, B::json, P::resourcePath, 0, "_lock/", "", "", true},
        {"resourceUnlock", V::post, B::json, P::resourcePath, 0, "_unlock/", "", "", true},
        {"artworkUpdateDescription", V::post, B::json, P::resourcePath, 0, "_update_description/", "description", "", true},
        {"resourceListFetch", V::post, B::json, P::listBasePath, 0, "", "page itemsPerPage", "list", true},
        {"materialFetch", V::post, B::json, P::resourcePath, 0, "", "multiBrushSupported", "resource", true},
        {"materialCreate", V::post, B::json, P::resourceBasePath, 0, "_create/", "fileStat", "resource upload", true},
        {"fileUploadCreate", V::post, B::json, P::resourceBasePath, 0, "_create/", "", "resource upload", true},
        {"fileUpload", V::post, B::multipart, P::givenUrl, 0, "", "", "", false},
        {"createCompleted", V::post, B::json, P::resourcePath, 0, "_create_completed/", "fileUploadUUID", "resource", true},
        {"fileUploadDetail", V::post, B::json, P::resourcePath, 0, "", "", "resource", true},
        {"imageVersionCreate", V::post, B::json, P::resourceBasePath, 0, "_create/", "sourceFileStat", "resource upload", true},
        {"imageVersionCreateCompleted", V::post, B::json, P::resourcePath, 0, "_create_completed/", "sourceFileUploadUUID withApply", "resource", true},
        {"imageVersionApply", V::post, B::json, P::resourcePath, 0, "_apply/", "", "resource", true},
        {"imageVersionUpdateComment", V::post, B::json, P::resourcePath, 0, "_update_comment/", "comment", "resource", true},
        {"webPublishIllustrationCreate", V::post, B::bareJson, P::resourceBasePath, 0, "_create/", "", "resource", true},
        {"authOpenWeb", V::post, B::json, P::resourceBasePath, 0, "", "", "resource", true},
        {"artworkShare", V::post, B::json, P::resourcePath, 0, "_share_with/", "userId", "resource", true},
        {"artworkTransferOwner", V::post, B::json, P::resourcePath, 0, "_transfer_owner/", "ownerId", "resource", true},
        {"imageItemListReorder", V::post, B::json, P::listBasePath, 0, "_reorder/", "ordered", "", true},
        {"friendListFetch", V::post, B::json, P::listBasePath, 0, "_list_friends/", "page itemsPerPage", "list", true},
        {"annotationInactivate", V::post, B::json, P::resourcePath, 0, "_inactivate/", "versionNumber", "resource", true},
        {"annotationReactivate", V::post, B::json, P::resourcePath, 0, "_reactivate/", "", "resource", true},
        {"annotationMark", V::post, B::json, P::resourcePath, 0, "_mark/", "readAt", "resource", true},
        {"annotationCommentCreate", V::post, B::json, P::resourceBasePath, 0, "_create/", "", "resource", true},
        {"annotationCommentDelete", V::post, B::json, P::resourcePath, 0, "_delete/", "", "resource", true},
        {"annotationListMarkBulk", V::post, B::json, P::listBasePath, 0, "_mark_bulk/", "readAt", "list", true},
        {"artworkPublish", V::post, B::json, P::resourcePath, 0, "_publish/", "contestMasterCode version withPublish", "publish result", true},
        {"contestList", V::get, B::none, P::listBasePath, 0, "", "", "list", false},
        {"contestWatchLaterPut", V::put, B::none, P::resourcePath, 0, "", "", "", true},
        {"contestWatchLaterDelete", V::remove, B::none, P::resourcePath, 0, "", "", "", true},
        {"headlineIllustList", V::get, B::none, P::listBasePath, 0, "", "shuffle limit", "list", false},
        {"library", V::get, B::none, P::resourcePath, 0, "", "", "resource", false},
        {"libraryModelFileDetail", V::get, B::none, P::resourcePath, 0, "", "", "resource", false},
        {"authProfile", V::post, B::json, P::family, auth, "profile/", "", "account", true},
        {"authLogout", V::post, B::json, P::family, auth, "logout/", "", "", true},
        {"authLogin", V::post, B::json, P::family, auth, "login/", "appKey identity credential", "account key", false},
        {"authExchange", V::post, B::json, P::family, auth, "exchange/", "appKey requestKey token", "account key", false},
        {"authSignUp", V::post, B::json, P::family, auth, "signup/", "appKey name email password", "account key", false},
        {"authSocialOpenWeb", V::post, B::json, P::resourceBasePath, 0, "", "", "resource", false},
        {"authAllocate", V::post, B::json, P::family, auth, "allocate/", "", "visitor id", false},
        {"textRender", V::post, B::form, P::family, text, "render/", "text antialias fontsize fgcolor dpi font", "picture", false},
        {"textFontList", V::post, B::json, P::resourcePath, 0, "", "", "resource", false},
        {"fileDownload", V::get, B::none, P::givenUrl, 0, "", "", "file", false},
    }};
}();
// clang-format on

constexpr const KesvEndpointRow& kesvEndpointRow(KesvEndpointId id)
{
    return kesvEndpointRows[std::size_t(id)];
}

// The call's suffix as the path text it appends.
inline QLatin1String kesvSuffix(KesvEndpointId id)
{
    const std::string_view suffix = kesvEndpointRow(id).suffix;
    return QLatin1String(suffix.data(), qsizetype(suffix.size()));
}

// An endpoint as a type: its row, the call class that speaks it and the arguments that call is made
// with (the records it fills and the values it sends; the owner comes last, apart).
template <KesvEndpointId Id, class CallClass, class... Params>
struct KesvEndpointOf {
    static constexpr KesvEndpointId id = Id;
    using Call = CallClass;
    using Args = std::tuple<Params...>;
    static constexpr const KesvEndpointRow& row() { return kesvEndpointRow(Id); }
};

// The endpoint's call made for the owner, not yet sent: it lives below the owner, so it goes, and its
// transfer with it, when the owner does.
template <class Endpoint>
typename Endpoint::Call* newKesvCall(QObject* owner, typename Endpoint::Args args)
{
    return std::apply(
        [owner](auto&&... params) {
            return new typename Endpoint::Call(std::forward<decltype(params)>(params)..., owner);
        },
        std::move(args));
}
