/*
 * Holds one plain bool for the whole process, without any locking.
 */
#include "engine/base/edit_busy.h"

namespace tolv {

namespace {

bool editBusyFlag = false;

} // namespace

bool isEditBusy()
{
    return editBusyFlag;
}

void setEditBusy(bool busy)
{
    editBusyFlag = busy;
}

} // namespace tolv
