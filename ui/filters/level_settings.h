#pragma once

#include <QJsonObject>

#include <array>
#include <optional>

#include "engine/filter/filter_description.h"
#include "engine/pixel/tone_table.h"

// The levels dialog's handles: input black, mid and white, output black and white, as the trackbars hold
// them (over the levels parameters' range), from the parameters' first values.
struct TLevelHandles {
    std::array<double, 3> input{tolv::filter_parameters::levelsBlack.initial,
                                tolv::filter_parameters::levelsMid.initial,
                                tolv::filter_parameters::levelsWhite.initial};
    std::array<double, 2> output{tolv::filter_parameters::levelsBlack.initial,
                                 tolv::filter_parameters::levelsWhite.initial};
};

// The gamma of the mid handle: 1 while it sits within a level of the input range's centre, below 1 (down to
// 0) when moved towards black, above 1 (up to 5) towards white.
double levelGamma(double black, double mid, double white);
// What the engine takes: the handles truncated and the gamma.
tolv::TLevelsParam levelParam(const TLevelHandles& handles);

// A settings object's handles: "in" only when it is an array of exactly three numbers, "out" only as one of
// exactly two; anything else gives none. Values are held to the trackbars' range.
std::optional<std::array<double, 3>> levelInputFromJson(const QJsonObject& json);
std::optional<std::array<double, 2>> levelOutputFromJson(const QJsonObject& json);
QJsonObject levelToJson(const TLevelHandles& handles, bool withOutput);
