#pragma once

#include "ui/kesv/kesv_api_proxy.h"

// The one call an owner has out at a time, for owners that chain their calls. The owner's finished slot
// takes the call back first; a call that is not the one held (dropped before its end came) is ignored.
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
};
