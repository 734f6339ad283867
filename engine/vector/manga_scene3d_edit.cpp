/*
 * Edits the scene's object list: inserting, duplicating, reordering and deleting objects, choosing
 * the default camera and adding preset shapes. The operations work on positions in the list and
 * mostly start from the current one. Positions shift when objects are added or removed, so an
 * index has to be looked up again after such a change.
 */
#include "engine/vector/manga_scene3d.h"

namespace tolv {

namespace {

// The fixed shapes the editor adds, resting on the ground in the given colour.
CMangaObject3D* sceneAddShape(CMangaScene3D& scene, uint32_t colour, void (*shape)(CMangaObject3D&))
{
    int32_t index = -1;
    CMangaObject3D* object = scene.addObject(index);
    if (!object)
        return nullptr;
    // The colour is set before the shape is made because the setter builds the mesh in the
    // object's colour. The alpha byte is forced to full: 0x00336699 becomes 0xff336699.
    object->color = colour | 0xff000000u;
    shape(*object);
    // Needs the faces the shape has just built, as the lowest point is searched in them.
    object->placeOnGround(0.0);
    return object;
}

} // namespace

CMangaObject3D* CMangaScene3D::insertObjectAt(int32_t index)
{
    return objects.insertNew(index);
}

CMangaObject3D* CMangaScene3D::duplicateCurrent(int32_t& index)
{
    const int32_t current = objects.currentIndex();
    const CMangaObject3D* source = objects.at(current);
    const int32_t target = current + 1;
    CMangaObject3D* copy = insertObjectAt(target);
    // index is written only when an object was really copied; otherwise the caller's value stays.
    if (copy && source) {
        copy->copyFrom(*source);
        index = target;
    }
    return copy;
}

bool CMangaScene3D::moveObject(int32_t to, int32_t from)
{
    // Both lists make the moved element current. The selection is not re-made: the moved object
    // stays current even when it was not marked.
    if (!objects.objects.move(to, from))
        return false;
    // The flags run parallel to the objects, so the same move keeps each mark with its object. It
    // follows a successful first move only, so a refused one leaves both lists untouched.
    objects.flags.move(to, from);
    return true;
}

bool CMangaScene3D::removeCurrent()
{
    return objects.removeAt(objects.currentIndex());
}

void CMangaScene3D::deleteCurrent()
{
    const int32_t current = objects.currentIndex();
    // Has to be found out before the removal, while the object is still in the list. The test for
    // a negative index matters because defaultCameraIndex returns -1 when there is no default,
    // which must not count as a match.
    const bool wasDefault = current >= 0 && current == defaultCameraIndex();
    if (!removeCurrent() || !wasDefault)
        return;
    for (int32_t i = 0; i < objectCount(); ++i)
        if (objects.at(i)->kind == CMangaObject3D::kindCamera) {
            setDefaultCamera(i);
            return;
        }
}

int32_t CMangaScene3D::countOfKind(uint32_t kind) const
{
    int32_t n = 0;
    for (int32_t i = 0; i < objectCount(); ++i)
        n += objects.at(i)->kind == kind ? 1 : 0;
    return n;
}

int32_t CMangaScene3D::defaultCameraIndex() const
{
    for (int32_t i = 0; i < objectCount(); ++i)
        if (objects.at(i)->kind == CMangaObject3D::kindCamera && objects.at(i)->defaultCamera)
            return i;
    return -1;
}

void CMangaScene3D::setDefaultCamera(int32_t index)
{
    // An index that names no camera clears the flag on every camera and leaves the scene without a
    // default.
    for (int32_t i = 0; i < objectCount(); ++i)
        if (objects.at(i)->kind == CMangaObject3D::kindCamera)
            objects.at(i)->defaultCamera = i == index ? 1 : 0;
}

int32_t CMangaScene3D::stageIndex() const
{
    for (int32_t i = 0; i < objectCount(); ++i)
        if (objects.at(i)->isStage())
            return i;
    return -1;
}

CMangaObject3D* CMangaScene3D::addBox(uint32_t colour)
{
    return sceneAddShape(*this, colour, [](CMangaObject3D& o) { o.setBox(100, 100, 100); });
}

CMangaObject3D* CMangaScene3D::addPlane(uint32_t colour)
{
    // stage stays 0, so this is an ordinary movable plane and not the ground.
    return sceneAddShape(*this, colour, [](CMangaObject3D& o) { o.setPlane(200, 200, 1, 1); });
}

CMangaObject3D* CMangaScene3D::addRoof(uint32_t colour)
{
    return sceneAddShape(*this, colour, [](CMangaObject3D& o) { o.setRoof(100, 20, 30, 0.5); });
}

CMangaObject3D* CMangaScene3D::addStairway(uint32_t colour)
{
    // Five steps of rise and run 20 make a flight 100 high and 100 deep.
    return sceneAddShape(*this, colour, [](CMangaObject3D& o) { o.setStairway(100, 20, 20, 5); });
}

} // namespace tolv
