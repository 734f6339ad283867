#pragma once

#include <QJsonObject>

#include "ui/kesv/kesv_annotation_list_proxies.h"
#include "ui/kesv/kesv_api_request.h"
#include "ui/kesv/kesv_endpoints.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/kesv_library.h"

namespace Kesv {
class Contest;
class ContestList;
class IllustHeadlineList;
} // namespace Kesv

// The plain GET, PUT and DELETE calls of the publishing family that the home dialog makes: contests and
// their watch-later mark, the headline illustrations, the tutorial library and a page's model document.
// Their addresses are the family's base text with the target's path appended as it is. The GET replies
// are read from their raw text: the "body" member, when there is one, is imported into the target and a
// reply without it (or no JSON at all) leaves the target as it was; the envelope's code is not checked.

// A list's GET to its collection, with the query the call adds; the reply's body fills the list.
class KesvPubListProxy : public KesvResourceListFetchProxy {
    Q_OBJECT

public:
    explicit KesvPubListProxy(Kesv::ResourceListBase* list = nullptr, QObject* parent = nullptr);

protected:
    // What the call adds to the address: nothing here.
    virtual KesvQueryItems query() const;
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;
};

// The open contests.
using KesvContestListProxy = KesvPubListProxy;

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
class KesvHeadlineIllustListProxy : public KesvPubListProxy {
    Q_OBJECT

public:
    static constexpr int headlineLimit = 10;
    static constexpr quint64 shuffleMask = 0xF;

    using KesvPubListProxy::KesvPubListProxy;

protected:
    KesvQueryItems query() const override;
};

namespace kesvpub {
// The class a reader of the reply's body belongs to.
template <class>
struct ReaderOf;
template <class Record>
struct ReaderOf<void (Record::*)(const QJsonObject&)> {
    using Class = Record;
};
} // namespace kesvpub

// A record's GET to its own path; the reply's body is read into the record by `Read`, one of the
// record's readers: the tutorial library as a whole, or the model document's descriptor of one page.
template <auto Read>
class KesvPubRecordProxy : public KesvResourceProxyBase {
public:
    using Record = typename kesvpub::ReaderOf<decltype(Read)>::Class;
    explicit KesvPubRecordProxy(Record* record = nullptr, QObject* parent = nullptr);

protected:
    KesvApiReply* buildAndSend() override;
    KesvApiError* parseReply(KesvApiReply* reply) override;
};

// Both are made in the client's own source.
extern template class KesvPubRecordProxy<&Kesv::KesvLibraries::importFromJson>;
extern template class KesvPubRecordProxy<&Kesv::KesvLibraryPage::importModelFileJson>;
using KesvLibraryProxy = KesvPubRecordProxy<&Kesv::KesvLibraries::importFromJson>;
using KesvLibraryModelFileDetailProxy = KesvPubRecordProxy<&Kesv::KesvLibraryPage::importModelFileJson>;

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
