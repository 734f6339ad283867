#pragma once

#include <QtGlobal>

#include "ui/kesv/kesv_api_proxy.h"
#include "ui/kesv/kesv_call.h"

// The one call an owner has out at a time, for owners that chain their calls: the end of the call held
// reaches its completion, a call dropped before its end came reaches no one. (The older form: the
// owner's finished slot takes the call back first, and a call that is not the one held is ignored.)
class KesvSingleCall {
public:
    KesvSingleCall() = default;
    KesvSingleCall(const KesvSingleCall&) = delete;
    KesvSingleCall& operator=(const KesvSingleCall&) = delete;
    ~KesvSingleCall() { drop(); }

    // Sends the call, held from now, with the owner's slot as the receiver of its end. False when
    // nothing went out (no service address): no end will come, and the call is deleted once control is
    // back in the event loop.
    template <class Owner>
    bool send(KesvApiProxy* proxy, Owner* owner, void (Owner::*slot)(KesvApiError*, KesvApiProxy*))
    {
        running_ = proxy;
        QObject::connect(proxy, &KesvApiProxy::finished, owner, slot);
        proxy->send();
        if (proxy->reply())
            return true;
        release();
        return false;
    }
    // Sends the endpoint's call, held from now; its end reaches the completion with the endpoint's result
    // unless the call was dropped first. False when nothing went out: no end will come.
    template <class Endpoint, class Completion>
    bool call(QObject* owner, typename Endpoint::Args args, Completion completion)
    {
        const quint64 sent = ++sent_;
        KesvApiProxy* call =
            kesvCall<Endpoint>(owner, std::move(args),
                               [this, sent, completion = std::move(completion)](KesvResultOf<Endpoint> result) mutable {
                                   if (sent != sent_)
                                       return;
                                   ++sent_;
                                   running_ = nullptr;
                                   completion(std::move(result));
                               });
        // An end that came at once has let the call go already.
        if (sent == sent_)
            running_ = call;
        return call != nullptr;
    }
    // Whether the ended call is the held one; it is then let go, still readable until control is back
    // in the event loop, which deletes it.
    bool take(KesvApiProxy* proxy);
    // Deletes the held call at once: its end reaches no one. Owners drop it before the records it fills.
    void drop();
    // Whether a call is out.
    bool running() const { return running_ != nullptr; }

private:
    void release();

    KesvApiProxy* running_ = nullptr;
    // Counts the calls sent and let go, so that a completion knows whether its call is still the one held.
    quint64 sent_ = 0;
};
