#pragma once

#include <QString>

#include "engine/format/save_load_options.h"
#include "engine/io/open_problem.h"

class AppContext;

// The sentence that tells the user why a file could not be opened, in the UI language; empty when
// the reader could not say.
QString openProblemText(const AppContext& context, const tolv::TOpenProblem& problem);

// The sentences that tell the user which layers of a document that did open are damaged: those left
// empty, and those recovered in part; empty when every layer was read whole.
QString damagedLayersText(const AppContext& context, const tolv::TLoadOption& report);
