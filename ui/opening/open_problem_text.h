#pragma once

#include <QString>

#include "engine/io/open_problem.h"

class AppContext;

// The sentence that tells the user why a file could not be opened, in the UI language; empty when
// the reader could not say.
QString openProblemText(const AppContext& context, const tolv::TOpenProblem& problem);
