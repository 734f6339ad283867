#include "ui/common/window_services.h"

namespace {

TWindowServices& services()
{
    static TWindowServices handed;
    return handed;
}

} // namespace

void setWindowServices(const TWindowServices& handed)
{
    services() = handed;
}

const TWindowServices& windowServices()
{
    return services();
}
