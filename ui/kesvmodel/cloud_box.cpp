#include "ui/kesvmodel/cloud_box.h"

#include <utility>

namespace {

TCloudBoxRunner& cloudBoxRunner()
{
    static TCloudBoxRunner runner;
    return runner;
}

} // namespace

int runCloudBox(QMessageBox& box)
{
    const TCloudBoxRunner& runner = cloudBoxRunner();
    return runner ? runner(box) : box.exec();
}

TCloudBoxRunner setCloudBoxRunner(TCloudBoxRunner runner)
{
    return std::exchange(cloudBoxRunner(), std::move(runner));
}
