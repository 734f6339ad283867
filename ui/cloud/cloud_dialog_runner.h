#pragma once

#include <QDialog>

#include <functional>

// Runs the modal dialogs of the cloud client that return a choice (a pick list, a form). By default a
// dialog runs modally; tests replace the runner to fill in the dialog and answer it without blocking.
using TCloudDialogRunner = std::function<int(QDialog& dialog)>;

int runCloudDialog(QDialog& dialog);
// Replaces the runner; an empty function brings back the modal one. Returns the previous runner.
TCloudDialogRunner setCloudDialogRunner(TCloudDialogRunner runner);
