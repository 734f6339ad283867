#pragma once

#include <QPointer>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesv/list_paging.h"
#include "ui/kesv/network_access.h"
#include "ui/kesvmodel/kesv_item_list.h"

// The list a fetch fills in the form the call takes: the list itself, or the resource list behind a
// book's item list.
inline Kesv::ResourceListBase* listFetchTarget(Kesv::ResourceListBase& list)
{
    return &list;
}
inline Kesv::ResourceListBase* listFetchTarget(Kesv::IImageItemList& items)
{
    return &items.resourceList();
}

// The one fetch of a paged list an owner has out, with the list it fills: the call state every cloud
// list keeps, kept here once. A newer fetch drops the one before (its end reaches no one and its list
// goes), so only the reply of the latest query is ever shown; the filled list is handed to the owner
// on success. The call lives below the owner, so it goes when the owner does. An owner that keeps its
// calls in a running-call registry names it: the fetch is then one of its running calls, and a fetch
// the registry aborts or drops ends as dropped, and reaches only `dropped`.
template <class List, class Endpoint = KesvEndpoint::ResourceListFetch>
class KesvListFetch {
public:
    // The error (null on success) and, on success, the filled list; a failure hands none.
    using Completion = std::function<void(KesvApiError* error, std::unique_ptr<List> list)>;

    KesvListFetch() = default;
    KesvListFetch(const KesvListFetch&) = delete;
    KesvListFetch& operator=(const KesvListFetch&) = delete;
    ~KesvListFetch() { drop(); }

    // Sends the query, dropping a fetch still out. False when no call could be made: no end will come.
    bool fetch(QObject* owner, std::unique_ptr<List> query, Completion done, NetworkAccess* registry = nullptr,
               std::function<void()> dropped = {})
    {
        drop();
        list_ = std::move(query);
        KesvApiProxy* call = newKesvCall<Endpoint>(owner, {callTarget(*list_)});
        call_ = call;
        registry_ = registry;
        if (registry)
            registry->addRunningProxy(call);
        call->send(
            owner,
            [this, call, done = std::move(done), dropped = std::move(dropped)](KesvApiError* error, KesvApiProxy*) {
                if (call != call_)
                    return;
                // A registry that aborted the call has let it go already.
                const bool aborted = registry_ && !registry_->isRunning(call);
                call_ = nullptr;
                std::unique_ptr<List> filled = std::exchange(list_, nullptr);
                if (registry_)
                    registry_->finishRunningProxy(call);
                else
                    call->deleteLater();
                if (!aborted)
                    done(error, error ? nullptr : std::move(filled));
                else if (dropped)
                    dropped();
            });
        if (call->reply())
            return true;
        drop();
        return false;
    }
    // Deletes the fetch still out, and its list, at once: its end reaches no one.
    void drop()
    {
        if (call_ && registry_ && registry_->isRunning(call_))
            registry_->removeRunningProxy(call_->accessKey(), false);
        delete call_.data();
        call_ = nullptr;
        list_.reset();
    }
    bool running() const { return call_ != nullptr; }
    // The list the running fetch fills; null when none is out.
    const List* fetching() const { return call_ ? list_.get() : nullptr; }

    // The call's argument: the resource list behind the list for the generic fetch, else the list.
    static auto callTarget(List& list)
    {
        if constexpr (std::is_same_v<Endpoint, KesvEndpoint::ResourceListFetch>)
            return listFetchTarget(list);
        else
            return &list;
    }

private:
    QPointer<KesvApiProxy> call_;
    NetworkAccess* registry_ = nullptr;
    std::unique_ptr<List> list_;
};

// A paged cloud list with its records: the query it sends for each page, the records of the page shown
// and the one fetch out, whose call lives below the owner (the model itself when none is named). Owners
// keep it as a member, not a child, so that it and its fetch go before a running-call registry among
// the owner's bases.
template <class List, class Endpoint = KesvEndpoint::ResourceListFetch>
class KesvPagedListModel : public KesvPagedList {
public:
    // Makes a page's query with the owner's filters; the page and its size are the model's to set. Null
    // when nothing can be asked.
    using Query = std::function<std::unique_ptr<List>()>;

    explicit KesvPagedListModel(QObject* owner, int itemsPerPage = 0, NetworkAccess* registry = nullptr)
        : KesvPagedList(itemsPerPage), owner_(owner ? owner : this), registry_(registry)
    {
    }
    ~KesvPagedListModel() override { fetch_.drop(); }

    // Without a query, a page asks for an empty list of its kind.
    void setQuery(Query query) { query_ = std::move(query); }
    // The records of the page shown; null before one came.
    List* records() const { return records_.get(); }
    // The records of the page shown, handed to the caller; the page stays shown without them.
    std::unique_ptr<List> takeRecords() { return std::move(records_); }
    // Lets the records go, and the fetch still out.
    void clear()
    {
        cancel();
        records_.reset();
    }
    // The list the running fetch fills; null when none is out.
    const List* fetching() const { return fetch_.fetching(); }

    // Asks again for the page behind a modal progress dialog showing `text`, which shows a failure
    // itself: true when the page came and is shown. A failed or cancelled fetch shows an empty page, so
    // that what is built from the list finds nothing and nothing asks again until the next move. The
    // caller goes on from the answer: no signal tells of the page.
    bool refreshModally(const QString& text)
    {
        cancel();
        std::unique_ptr<List> query = newQuery(itemsPerPage() > 0 ? requestedPage() : 0);
        if (!query)
            return false;
        const std::unique_ptr<KesvApiProxy> call(
            newKesvCall<Endpoint>(owner_, {KesvListFetch<List, Endpoint>::callTarget(*query)}));
        const bool came = call->runProxyWithDialog(text) == 1;
        if (!came)
            query->clear();
        records_ = std::move(query);
        pageCame(came ? listFetchTarget(*records_)->totalItems() : 0, false);
        return came;
    }

protected:
    bool sendPage(int page) override
    {
        // The fetch still out goes before the query is made, which may let go of what it fills.
        fetch_.drop();
        std::unique_ptr<List> query = newQuery(page);
        if (!query)
            return false;
        return fetch_.fetch(
            owner_, std::move(query),
            [this](KesvApiError* error, std::unique_ptr<List> filled) {
                if (error) {
                    pageFailed(*error);
                    return;
                }
                records_ = std::move(filled);
                pageCame(listFetchTarget(*records_)->totalItems());
            },
            registry_, [this] { fetchDropped(); });
    }
    void dropFetch() override { fetch_.drop(); }

private:
    // The owner's query for `page` (0: the whole list); without one, an empty list of its kind.
    std::unique_ptr<List> newQuery(int page) const
    {
        std::unique_ptr<List> query;
        if (query_)
            query = query_();
        else if constexpr (std::is_default_constructible_v<List>)
            query = std::make_unique<List>();
        if (query && page > 0) {
            listFetchTarget(*query)->setPage(page);
            listFetchTarget(*query)->setItemsPerPage(itemsPerPage());
        }
        return query;
    }

    QObject* owner_;
    NetworkAccess* registry_ = nullptr;
    Query query_;
    std::unique_ptr<List> records_;
    KesvListFetch<List, Endpoint> fetch_;
};
