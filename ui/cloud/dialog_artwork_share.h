#pragma once

#include "ui/cloud/dialog_network_progress_access.h"

namespace Kesv {
class Team;
} // namespace Kesv

// The wait after an artwork was shared: the service moves it into a team it makes for the purpose, and
// the dialog asks for that team once a second for as long as the service answers that it is still at
// it. Accepted once the team was read into the record; a final error is shown and rejects. Cancel drops
// the running ask and the next one, so the wait ends at once.
class DialogArtworkShare : public DialogNetworkProgressAccess {
    Q_OBJECT

public:
    static constexpr int retryWaitMsec = 1000;

    // The team is not owned; its id is the artwork's new owner id, and the answer is read into it.
    explicit DialogArtworkShare(Kesv::Team* team, QWidget* parent = nullptr);
    ~DialogArtworkShare() override;

protected:
    void startNetworkAccess() override;

private slots:
    void onTeamFetched(KesvApiError* error);

private:
    void fetchTeam();

    Kesv::Team* team_;
    qint64 teamId_ = -1;
};
