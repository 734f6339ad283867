#pragma once

#include <QJsonObject>

// The users and teams a reply names beside its resource or items ("relatedUsers", "relatedTeams" and the
// single "relatedTeam"), handed to what the reply was just imported into.
namespace Kesv {

class IUserMappable;
class ITeamMappable;

// A user-mappable target takes the reply's users when there are any; one that also maps teams then takes
// the teams, the single team replacing an entry of the same id. A target that maps neither is left as
// its import made it.
void mapRelatedResources(IUserMappable* users, ITeamMappable* teams, const QJsonObject& body);

template <class T>
void mapRelatedResources(T& target, const QJsonObject& body)
{
    mapRelatedResources(dynamic_cast<IUserMappable*>(&target), dynamic_cast<ITeamMappable*>(&target), body);
}

} // namespace Kesv
