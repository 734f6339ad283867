#pragma once

// Makes the canvas size and image size dialogs the canvases' questions for Edit > Canvas Size and
// Edit > Image Size.
void installSizeDialogs();
