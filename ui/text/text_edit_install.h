#pragma once

// Makes the text dialog the editor the canvas and the layer list run.
void installTextEditDialog();
