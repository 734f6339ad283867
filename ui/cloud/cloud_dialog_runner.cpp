#include "ui/cloud/cloud_dialog_runner.h"

#include <utility>

namespace {

TCloudDialogRunner& cloudDialogRunner()
{
    static TCloudDialogRunner runner;
    return runner;
}

} // namespace

int runCloudDialog(QDialog& dialog)
{
    const TCloudDialogRunner& runner = cloudDialogRunner();
    return runner ? runner(dialog) : dialog.exec();
}

TCloudDialogRunner setCloudDialogRunner(TCloudDialogRunner runner)
{
    return std::exchange(cloudDialogRunner(), std::move(runner));
}
