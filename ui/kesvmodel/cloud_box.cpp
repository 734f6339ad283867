/*
 * Passes each cloud message box, once fitted to its title, to one process-wide replaceable runner,
 * or to the box's own exec while none is set.
 */
#include "ui/kesvmodel/cloud_box.h"

#include <utility>

#include "ui/common/message_box_title.h"

namespace {

TCloudBoxRunner& cloudBoxRunner()
{
    static TCloudBoxRunner runner;
    return runner;
}

} // namespace

int runCloudBox(QMessageBox& box)
{
    fitMessageBoxToTitle(box);
    const TCloudBoxRunner& runner = cloudBoxRunner();
    return runner ? runner(box) : box.exec();
}

TCloudBoxRunner setCloudBoxRunner(TCloudBoxRunner runner)
{
    return std::exchange(cloudBoxRunner(), std::move(runner));
}
