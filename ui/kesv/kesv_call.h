#pragma once

#include <QObject>
#include <QString>

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "ui/kesv/kesv_api_proxy.h"
#include "ui/kesv/kesv_endpoints.h"
#include "ui/kesv/kesv_result.h"
#include "ui/kesv/network_access.h"

namespace kesvcall {

// The position of the first record among a call's arguments: the one the call fills.
template <class Args, std::size_t I = 0>
constexpr std::size_t firstRecord()
{
    if constexpr (I == std::tuple_size_v<Args> || std::is_pointer_v<std::tuple_element_t<I, Args>>)
        return I;
    else
        return firstRecord<Args, I + 1>();
}

// A call that takes its record from the answer hands it over (the picture drawn, the upload's address).
template <class Call>
concept HandsOver = requires(Call& call)
{
    call.takeRecord();
};

} // namespace kesvcall

// What the endpoint's completion receives on success: what its call hands over, else the record the
// call was made with and filled. `keep` notes what is needed of the arguments before they go to the call.
template <class Endpoint, bool = kesvcall::HandsOver<typename Endpoint::Call>>
struct KesvRecordOf {
    static constexpr std::size_t index = kesvcall::firstRecord<typename Endpoint::Args>();
    using Type = std::tuple_element_t<index, typename Endpoint::Args>;
    static Type keep(const typename Endpoint::Args& args) { return std::get<index>(args); }
    static Type take(typename Endpoint::Call&, Type kept) { return kept; }
};
template <class Endpoint>
struct KesvRecordOf<Endpoint, true> {
    using Type = decltype(std::declval<typename Endpoint::Call&>().takeRecord());
    static std::nullptr_t keep(const typename Endpoint::Args&) { return nullptr; }
    static Type take(typename Endpoint::Call& call, std::nullptr_t) { return call.takeRecord(); }
};

// The result an endpoint's completion receives.
template <class Endpoint>
using KesvResultOf = KesvResult<typename KesvRecordOf<Endpoint>::Type>;

// Where a running call is kept beside its owner: the owner's running-call registry, under the key
// given or one of its own. The call leaves it as it ends, before its completion runs.
struct KesvKeep {
    NetworkAccess* registry = nullptr;
    QString key;
    // Only the end of a call still registered reaches the completion: one the registry aborted, let go
    // or displaced by a newer call under its key reaches no one.
    bool onlyWhileKept = false;
};

namespace kesvcall {

// The ended call leaves its registry and goes once control is back in the event loop.
inline void release(KesvApiProxy* call, NetworkAccess* registry)
{
    if (registry)
        registry->finishRunningProxy(call);
    call->deleteLater();
}

} // namespace kesvcall

// The endpoint's call made for the owner and sent: its end reaches the completion with its result
// (KesvResultOf<Endpoint>) only while the owner lives, and the call goes after it. `prepare` sets what
// the call sends beyond its arguments before it goes out. Null when nothing went out: no end comes.
template <class Endpoint, class Completion, class Prepare = std::nullptr_t>
typename Endpoint::Call* kesvCall(QObject* owner, typename Endpoint::Args args, Completion completion,
                                  const KesvKeep& keep = {}, Prepare prepare = nullptr)
{
    static_assert(std::is_invocable_v<Completion&, KesvResultOf<Endpoint>>, "a completion takes the endpoint's result");
    using Record = KesvRecordOf<Endpoint>;
    auto kept = Record::keep(args);
    auto* call = newKesvCall<Endpoint>(owner, std::move(args));
    if constexpr (!std::is_null_pointer_v<Prepare>)
        prepare(*call);
    NetworkAccess* registry = keep.registry;
    const bool onlyWhileKept = keep.onlyWhileKept;
    if (registry && keep.key.isEmpty())
        registry->addRunningProxy(call);
    else if (registry)
        registry->insertRunningProxy(keep.key, call);
    QObject::connect(call, &KesvApiProxy::finished, owner,
                     [call, registry, onlyWhileKept, kept, completion = std::move(completion)](KesvApiError* error,
                                                                                               KesvApiProxy*) mutable {
                         const bool wasKept = !registry || registry->isRunning(call);
                         kesvcall::release(call, registry);
                         if (onlyWhileKept && !wasKept)
                             return;
                         if (error)
                             completion(KesvResultOf<Endpoint>::failure(*error));
                         else
                             completion(KesvResultOf<Endpoint>::success(Record::take(*call, kept)));
                     });
    call->send();
    if (call->reply())
        return call;
    kesvcall::release(call, registry);
    return nullptr;
}
