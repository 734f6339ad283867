#pragma once

struct KesvNotice;

// Shows what the client has to say in the cloud message box (runCloudBox) and answers true for Yes.
bool runCloudNoticeBox(const KesvNotice& notice);
// Makes the box the client's presenter of every notice and question.
void installCloudNoticeBoxes();
