/*
 * Keeps one table of sync dialogs, created on first use.
 */
#include "ui/cloud/cloud_sync_dialogs.h"

TCloudSyncDialogs& cloudSyncDialogs()
{
    static TCloudSyncDialogs dialogs;
    return dialogs;
}
