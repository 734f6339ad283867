#pragma once

#include <QJsonObject>
#include <QString>

#include <cstdint>

#include "engine/paint/brush_info.h"

// The service's flat JSON form of a brush ("label", "type", the common keys and the keys of the kind)
// and the engine's brush record, both ways.

// The service's name of a brush kind; empty for the kinds it has none for (5, 8, 15 and any other).
QString brushKindToString(uint32_t kind);
// The kind of a name; 0 (pen) for any other text.
uint32_t brushKindFromString(const QString& name);
// One of the thirteen names.
bool isBrushTypeName(const QString& name);
// The kinds the service keeps: 0 to 14 but 5 and 8.
bool isValidBrushKind(uint32_t kind);

// A record read from the service's object. The reply is outside data: the size, opacity, width ratio
// and parameters are brought into their ranges, and a script's options beyond the tenth are not read.
tolv::TBrushInfo brushInfoFromCloudJson(const QJsonObject& json);
QJsonObject brushInfoToCloudJson(const tolv::TBrushInfo& brush);
