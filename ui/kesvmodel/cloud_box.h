#pragma once

#include <QMessageBox>

#include <functional>

// Runs the message boxes of the cloud client. A box is built whole (icon, texts, buttons) and then
// handed to the runner, which by default runs it modally; tests replace it to read the box and answer
// it without blocking. Every box is made wide enough for its whole title first.
using TCloudBoxRunner = std::function<int(QMessageBox& box)>;

int runCloudBox(QMessageBox& box);
// Replaces the runner; an empty function brings back the modal one. Returns the previous runner.
TCloudBoxRunner setCloudBoxRunner(TCloudBoxRunner runner);
