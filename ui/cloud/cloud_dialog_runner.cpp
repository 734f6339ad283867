/*
 * Hands a dialog to the installed runner, or to its own exec() while the slot is empty, and lets
 * callers swap that runner.
 */
#include "ui/cloud/cloud_dialog_runner.h"

#include <utility>

#include "ui/common/hook_slot.h"

namespace {

struct TCloudDialogHook : THookSlot<TCloudDialogHook, TCloudDialogRunner> {};

} // namespace

int runCloudDialog(QDialog& dialog)
{
    const TCloudDialogRunner& runner = TCloudDialogHook::slot();
    return runner ? runner(dialog) : dialog.exec();
}

TCloudDialogRunner setCloudDialogRunner(TCloudDialogRunner runner)
{
    return TCloudDialogHook::replace(std::move(runner));
}
