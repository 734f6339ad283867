#pragma once

#include "ui/kesv/kesv_annotation_list_proxies.h"
#include "ui/kesv/kesv_endpoints.h"
#include "ui/kesv/kesv_resource_proxies.h"

namespace Kesv {
class Contest;
class ContestList;
class IllustHeadlineList;
class KesvLibraries;
class KesvLibraryPage;
} // namespace Kesv

// The plain GET, PUT and DELETE calls of the publishing family that the home dialog makes: contests and
// their watch-later mark, the headline illustrations, the tutorial library and a page's model document.
// Their addresses are the family's base text with the target's path appended as it is. The GET replies
// are read from their raw text: the "body" member, when there is one, is imported into the target and a
// reply without it (or no JSON at all) leaves the target as it was; the envelope's code is not checked.

class KesvContestListProxy : public KesvResourceListFetchProxy {
    Q_OBJECT

public:
    explicit KesvContestListProxy(Kesv::ContestList* list = nullptr, QObject* parent = nullptr);

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;
};

// Marks a contest to watch later (an empty PUT to its path) or removes the mark (a DELETE of the same
// address), as the row's verb says; the reply is not read.
template <KesvEndpointId Id>
class KesvContestWatchLaterProxy : public KesvResourceProxyBase {
public:
    explicit KesvContestWatchLaterProxy(Kesv::Contest* contest = nullptr, QObject* parent = nullptr);

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply*) override { return nullptr; }
};

// Both are made in the client's own source.
extern template class KesvContestWatchLaterProxy<KesvEndpointId::contestWatchLaterPut>;
extern template class KesvContestWatchLaterProxy<KesvEndpointId::contestWatchLaterDelete>;
using KesvContestWatchLaterPutProxy = KesvContestWatchLaterProxy<KesvEndpointId::contestWatchLaterPut>;
using KesvContestWatchLaterDeleteProxy = KesvContestWatchLaterProxy<KesvEndpointId::contestWatchLaterDelete>;

// Ten headline illustrations from a random one of sixteen shuffles ("shuffle" 0 to 15, then "limit").
class KesvHeadlineIllustListProxy : public KesvResourceListFetchProxy {
    Q_OBJECT

public:
    static constexpr int headlineLimit = 10;
    static constexpr quint64 shuffleMask = 0xF;

    explicit KesvHeadlineIllustListProxy(Kesv::IllustHeadlineList* list = nullptr, QObject* parent = nullptr);

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;
};

class KesvLibraryProxy : public KesvResourceProxyBase {
    Q_OBJECT

public:
    explicit KesvLibraryProxy(Kesv::KesvLibraries* library = nullptr, QObject* parent = nullptr);

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;
};

// The model document's descriptor of one library page, into the page.
class KesvLibraryModelFileDetailProxy : public KesvResourceProxyBase {
    Q_OBJECT

public:
    explicit KesvLibraryModelFileDetailProxy(Kesv::KesvLibraryPage* page = nullptr, QObject* parent = nullptr);

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;
};

// The "body" object of a raw GET reply's text; false when the text is no JSON object or has no "body".
bool pubReplyBody(const QByteArray& text, QJsonObject& body);

namespace KesvEndpoint {
using ContestList = KesvEndpointOf<KesvEndpointId::contestList, KesvContestListProxy, Kesv::ContestList*>;
using ContestWatchLaterPut =
    KesvEndpointOf<KesvEndpointId::contestWatchLaterPut, KesvContestWatchLaterPutProxy, Kesv::Contest*>;
using ContestWatchLaterDelete =
    KesvEndpointOf<KesvEndpointId::contestWatchLaterDelete, KesvContestWatchLaterDeleteProxy, Kesv::Contest*>;
using HeadlineIllustList =
    KesvEndpointOf<KesvEndpointId::headlineIllustList, KesvHeadlineIllustListProxy, Kesv::IllustHeadlineList*>;
using Library = KesvEndpointOf<KesvEndpointId::library, KesvLibraryProxy, Kesv::KesvLibraries*>;
using LibraryModelFileDetail =
    KesvEndpointOf<KesvEndpointId::libraryModelFileDetail, KesvLibraryModelFileDetailProxy, Kesv::KesvLibraryPage*>;
} // namespace KesvEndpoint
