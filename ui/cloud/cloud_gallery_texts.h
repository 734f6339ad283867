#pragma once

// The catalog texts the cloud dialogs share: those of the artwork list (the files that build the list,
// run its actions on the selected artwork and post it) and the cloud gallery's words for an artwork's
// fields on the forms that show or set them.
#include <QString>

#include "ui/common/catalog_text.h"

// The cloud gallery catalog's texts of the list.
enum class ArtworkListText {
    windowTitle = 0,
    reload = 1,
    firstPage = 2,
    previousPage = 3,
    nextPage = 4,
    lastPage = 5,
    allTypes = 6,
    allGroups = 7,
    showDetail = 8,
    remove = 9,
    total = 10,
    openPreview = 11,
    postOnSite = 12,
    versionList = 13,
    collaborate = 14,
    moveToNamedTeam = 15,
    lock = 16,
    unlock = 17,
    columnId = 20,
    columnType = 21,
    columnTitle = 23,
    columnTeam = 24,
    columnUpdatedOn = 25,
    columnUnread = 30,
    columnLocked = 31,
    unknownTeam = 100,
    removeQuestion = 101,
    cannotBeUndone = 102,
    deleting = 103,
    updating = 104,
    publishing = 105,
    viewDetails = 3004,
    viewIcons = 3005,
    hasUnread = 3006,
    duplicate = 3019,
    moveToAnotherTeam = 3020,
};

// The cloud gallery catalog's words for an artwork's fields and their form: the details, the save to the
// cloud, a project's form and the comic import.
enum class CloudFormText {
    reload = 1,
    unknown = 100,
    updating = 104,
    saveToCloud = 1000,
    team = 1001,
    title = 1002,
    description = 1004,
    colorMode = 1005,
    updateQuestion = 3018,
};

// The general messages the list shows. The texts about sending to publishers are Japanese alone: other
// languages hold them empty.
enum class ArtworkListMessageText {
    illustrations = 1101,
    manga = 1105,
    mangaDraft = 1109,
    openVersions = 9101,
    showDetails = 9116,
    openAsMaterial = 9648,
    filterByTitle = 10025,
    teamFailed = 10052,
    chooseFriend = 10053,
    whatAreFriends = 10054,
    movingArtwork = 10055,
    moveArtworksTitle = 10056,
    openTeamPage = 10059,
    selectToApply = 10120,
    openPostingSite = 10141,
    sendNotice = 10146,
    sendToPublisher = 10148,
    finishSending = 10149,
    teamMovedTo = 10191,
    submitButton = 50010,
    submitNotice = 50022,
    processing = 50067,
    processingWait = 99999,
};

inline constexpr auto artworkListText = catalogText<&AppContext::cloudGalleryText, ArtworkListText>;
inline constexpr auto cloudFormText = catalogText<&AppContext::cloudGalleryText, CloudFormText>;
inline constexpr auto artworkListMessage = catalogText<&AppContext::messageText, ArtworkListMessageText>;
