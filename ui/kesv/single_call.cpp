#include "ui/kesv/single_call.h"

bool KesvSingleCall::take(KesvApiProxy* proxy)
{
    if (!proxy || proxy != running_)
        return false;
    release();
    return true;
}

void KesvSingleCall::drop()
{
    ++sent_;
    delete running_;
    running_ = nullptr;
}

void KesvSingleCall::release()
{
    running_->deleteLater();
    running_ = nullptr;
}
