/*
 * Lets the user edit a layer's 3D content in the shared Dialog3D and writes it back on acceptance.
 * The scene is loaded into the dialog, the dialog runs through a replaceable runner, and the
 * document is touched only afterwards, through changeVectorObject, so a cancelled run has nothing
 * to roll back.
 */
#include "ui/perspective3d/edit_scene3d_layer.h"

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/edit/vector_object_edit.h"
#include "engine/vector/manga_vector.h"
#include "ui/common/hook_slot.h"
#include "ui/perspective3d/dialog_3d.h"
#include "ui/perspective3d/widget_3d.h"

namespace {

const char* const scene3DUndoName = "Vector(3D)";

struct TDialog3DRunnerHook : THookSlot<TDialog3DRunnerHook, TDialog3DRunner> {};

} // namespace

TDialog3DRunner setDialog3DRunner(TDialog3DRunner runner)
{
    return TDialog3DRunnerHook::replace(std::move(runner));
}

tolv::CMangaVector* scene3DContent(tolv::CMangaLayer& layer)
{
    // The count must be tested before at(0) is read: an empty layer and one with several objects
    // are both turned down here.
    if (layer.kind != tolv::CMangaLayer::kindVector || layer.vectors.count() != 1)
        return nullptr;
    tolv::CMangaVector* content = layer.vectors.at(0);
    return content && content->prop.kind == tolv::CMangaVector::kindScene3D && content->scene ? content : nullptr;
}

bool editScene3DLayer(tolv::CMangaDocument& document, tolv::CMangaUndo& history, int32_t layerIndex)
{
    tolv::CMangaLayer* layer = document.getLayer(layerIndex);
    tolv::CMangaVector* content = layer ? scene3DContent(*layer) : nullptr;
    if (!content)
        return false;
    Dialog3D& dialog = *Dialog3D::instance();
    dialog.view->setCompositeSource(&document);
    dialog.loadScene(*content);
    const TDialog3DRunner& runner = TDialog3DRunnerHook::slot();
    const int result = runner ? runner(dialog) : dialog.exec();
    // The editor outlives the document: it must not keep a pointer into it.
    dialog.view->setCompositeSource(nullptr);
    if (result != QDialog::Accepted)
        return false;
    // Object index 0 is right because scene3DContent accepted the layer only with exactly one
    // object. The lambda reads the edited scene out of the dialog, which still holds it after
    // closing; any() turns the reported changes into the bool result.
    return tolv::changeVectorObject(document, history, layerIndex, 0, scene3DUndoName,
                                    [&dialog](tolv::CMangaVector& scene) { dialog.storeScene(scene); })
        .any();
}
