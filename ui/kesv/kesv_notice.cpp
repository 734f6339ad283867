#include "ui/kesv/kesv_notice.h"

#include <QDebug>

#include <utility>

namespace {

KesvNoticePresenter& installedPresenter()
{
    static KesvNoticePresenter presenter;
    return presenter;
}

} // namespace

bool presentKesvNotice(const KesvNotice& notice)
{
    const KesvNoticePresenter& presenter = installedPresenter();
    if (presenter)
        return presenter(notice);
    // The texts of a plain-text notice may quote the service: its title (an error code) alone is logged.
    if (notice.plainText)
        qDebug().noquote() << "Cloud notice not shown:" << notice.title;
    else
        qDebug().noquote() << "Cloud notice not shown:" << notice.title << notice.text << notice.informative;
    return false;
}

KesvNoticePresenter setKesvNoticePresenter(KesvNoticePresenter presenter)
{
    return std::exchange(installedPresenter(), std::move(presenter));
}
