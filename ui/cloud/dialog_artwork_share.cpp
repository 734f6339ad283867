#include "ui/cloud/dialog_artwork_share.h"

#include <QLabel>
#include <QProgressBar>

#include "app/app_context.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/kesv_team.h"

namespace {

constexpr int artworkShareWaitText = 10051;

// The service is still making the team and asks to be asked again.
bool artworkShareStillMaking(const KesvApiError& error)
{
    return error.code().startsWith(QLatin1Char('R'));
}

} // namespace

DialogArtworkShare::DialogArtworkShare(Kesv::Team* team, QWidget* parent)
    : DialogNetworkProgressAccess(QString(), parent), team_(team)
{
    setMessage(AppContext::instance().messageText(artworkShareWaitText));
    // The wait has no steps to count.
    progressBar->setVisible(false);
    setPollAsk([this] { fetchTeam(); });
}

DialogArtworkShare::~DialogArtworkShare() = default;

void DialogArtworkShare::startNetworkAccess()
{
    if (!team_) {
        reject();
        return;
    }
    teamId_ = team_->id();
    fetchTeam();
}

void DialogArtworkShare::fetchTeam()
{
    runCall<KesvEndpoint::ResourceFetch>(
        {team_}, [this](KesvResultOf<KesvEndpoint::ResourceFetch> fetched) { onTeamFetched(fetched.error()); });
}

void DialogArtworkShare::onTeamFetched(KesvApiError* error)
{
    if (!error) {
        accept();
        return;
    }
    if (artworkShareStillMaking(*error)) {
        // The busy answer was read into the record too; the team keeps the id it is asked by.
        team_->setId(teamId_);
        askAgainAfter(retryWaitMsec);
        return;
    }
    error->showApiError(false);
    reject();
}
