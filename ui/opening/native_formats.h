#pragma once

// Gives the canvases the engine's document formats (the native one so far).
void installDocumentFormats();
