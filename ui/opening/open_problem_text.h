#pragma once

#include <QString>

#include <vector>

#include "engine/format/save_load_options.h"
#include "engine/io/open_problem.h"

class AppContext;

// The sentence that tells the user why a file could not be opened, in the UI language; empty when
// the reader could not say.
QString openProblemText(const AppContext& context, const tolv::TOpenProblem& problem);

// A file a command could not read: its path and why.
struct TOpenRefusal {
    QString path;
    tolv::TOpenProblem problem;
};

// What the user is told of files that could not be read, in the UI language: "Failed to open", then
// each file's path and, when the reader could say, why. A long list names its first files and counts
// the rest. Every command that reads the user's files words its refusals by this one text.
QString openFailureText(const AppContext& context, const std::vector<TOpenRefusal>& refusals);

// The sentences that tell the user which layers of a document that did open are damaged: those left
// empty, and those recovered in part; empty when every layer was read whole.
QString damagedLayersText(const AppContext& context, const tolv::TLoadOption& report);
