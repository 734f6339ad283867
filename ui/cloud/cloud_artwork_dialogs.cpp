/*
 * Keeps one dialog table for the whole program, created on first use.
 */
#include "ui/cloud/cloud_artwork_dialogs.h"

TCloudArtworkDialogs& cloudArtworkDialogs()
{
    static TCloudArtworkDialogs dialogs;
    return dialogs;
}
