/*
 * Keeps a thread pool apart from Qt's global one, created on first use.
 */
#include "ui/cloud/cloud_call_chain.h"

#include <QThreadPool>

namespace cloudchain {

QThreadPool& preparationPool()
{
    static QThreadPool pool;
    return pool;
}

} // namespace cloudchain
