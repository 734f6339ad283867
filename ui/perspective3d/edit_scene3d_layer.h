#pragma once

#include <cstdint>
#include <functional>

namespace tolv {
class CMangaDocument;
class CMangaLayer;
class CMangaUndo;
class CMangaVector;
} // namespace tolv

class Dialog3D;

// The 3D content the editor works on: the only object of a vector layer, when it is a scene; else null.
tolv::CMangaVector* scene3DContent(tolv::CMangaLayer& layer);

// Runs the editor on a dialog; tests replace it so that no dialog blocks them.
using TDialog3DRunner = std::function<int(Dialog3D&)>;
// An empty function brings back the modal run. Returns the previous runner.
TDialog3DRunner setDialog3DRunner(TDialog3DRunner runner);

// Opens the process's 3D editor on the layer's scene, with the document's composite behind it on
// request. On OK the content is recorded as one undo entry "Vector(3D)", takes the edited scene and
// camera, and its and the layer's thumbnails are redrawn; the document is marked modified. False,
// changing nothing, for a layer without a scene or when the editor was not accepted.
bool editScene3DLayer(tolv::CMangaDocument& document, tolv::CMangaUndo& history, int32_t layerIndex);
