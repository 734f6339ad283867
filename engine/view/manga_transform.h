#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry/point2.h"
#include "engine/geometry/rect.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/pyramid/image_pyramid.h"
#include "engine/tile/image_tile.h"
#include "engine/view/lifted_level_tiles.h"

namespace tolv {

class CMangaLayer;
class CMangaSelection;
class CMangaView;

// The floating selection of a view: the pixels of the current layer (or of a folder) lifted out
// for a move or a free transform, the geometry the user gives them (offset, scale, angle and flip
// of the lifted rectangle; four free corners; or a mesh), a backup of the pixels as they were and
// reduced levels for drawing. The tools and the transform bars change it, the view draws it, and
// the move and transform commits write it back.
class CMangaTransform {
public:
    static constexpr int32_t modeNormal = 0;
    static constexpr int32_t modeFree = 1;
    static constexpr int32_t modeMesh = 2;

    explicit CMangaTransform(CMangaView* owner = nullptr);
    CMangaTransform(const CMangaTransform&) = delete;
    CMangaTransform& operator=(const CMangaTransform&) = delete;

    // Lifting and putting back (engine/view/manga_transform_lift.cpp). liftLayer takes the
    // selection's content bounds (or the layer's content moved by its offset; a folder's shown
    // and unlocked raster layers), grown by one pixel with grow, into the floating image of the
    // layer's kind, masked by the selection, with a backup of the unmasked pixels; with cut the
    // lifted pixels leave the layer.
    void liftLayer(CMangaLayer* layer, CMangaSelection* selection, bool cut, bool grow);
    // The view's current layer and selection lifted for a plain move, or cut and grown for a
    // free transform; beginMesh also makes a 5 x 5 (or the set size) mesh over the corners.
    void beginMove(bool cut);
    void beginTransform();
    void beginMesh();
    // The floating image blended back at the move offset rounded to whole pixels (Shift read from
    // the document's latch), erasing the selected pixels first when they were cut; nothing is
    // written for an offset that rounds to (0, 0). Clears in every case.
    void commitMove();
    // restoreOriginal on the current layer, then clear.
    void cancel();
    // The backup copied back into the layer where it was lifted (a folder's copies back into its
    // layers by id), the display levels updated.
    void restoreOriginal(CMangaLayer* layer);
    // Frees the floating and backup images, the level tiles and the folder copies; the move and
    // active flags go off.
    void clear();
    // The reduced levels of the floating image are built on first need, not at the lift: drawn at
    // full size, or cancelled before a zoomed-out draw, the floating pixels never need them. The
    // view asks before it composites (on its own thread, before any band job), a commit before it
    // draws from them.
    void prepareLevels();
    // The layer area a move commit changes, in layer pixels.
    TRect getDirtyRect(const CMangaLayer& layer, bool shiftHeld) const;

    // A free transform is in progress.
    bool isActive() const { return active != 0; }
    // A floating move is in progress.
    bool isMoving() const { return moving != 0; }
    // False only in the normal mode with no offset, angle, flip and a scale of 1 x 1.
    bool isChanged() const;
    bool isNormalMode() const { return mode == modeNormal; }
    bool isFreeMode() const { return mode == modeFree; }
    bool isMeshMode() const { return mode == modeMesh; }
    bool getFlip() const { return flip != 0; }
    double getAngle() const { return angle; }
    double getScaleX() const { return scaleX; }
    double getScaleY() const { return scaleY; }
    // The offset, in whole pixels (floor(t + 0.5)) when the scale is exactly 1 x 1 or the
    // centre-scaling switch is on, else as stored.
    double getOffsetX() const;
    double getOffsetY() const;
    void getTranslation(double& x, double& y) const;
    void setCentreScaling(bool on) { centreScaling = on ? 1 : 0; }
    bool isCentreScaling() const { return centreScaling != 0; }
    // Kept in 0 .. 2 pi: a negative angle gets 2 pi added, then one at or above 2 pi loses it.
    void setAngle(double radians);
    // Flips in the normal and four-corner modes; a mesh keeps its flip.
    void toggleFlip();

    // The move of a plain move; with Shift held the smaller of the two reads as 0.
    void moveBy(double dx, double dy);
    double getMoveOffsetX(bool shiftHeld) const;
    double getMoveOffsetY(bool shiftHeld) const;
    void getMoveOffset(bool shiftHeld, double& dx, double& dy) const;

    // Corner i (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left; clamped) in document
    // coordinates.
    TPoint2 getCorner(int32_t i) const;
    // The eight frame points in order round the frame: each corner followed by the middle of the
    // edge to the next corner. The list is replaced.
    void getFramePoints(TPointList& out) const;
    void cornerCentroid(double& x, double& y) const;
    void meshCentroid(double& x, double& y) const;
    void rotateCorners(double cx, double cy, double radians);
    // Moves every corner and every mesh point.
    void offsetCorners(double dx, double dy);
    // The mean of the two corner diagonals over the rectangle's diagonal; 1 when either is 0.
    double cornerScale() const;
    // The corners of the normal-mode geometry (raw offset, scale, angle).
    void cornersFromRect();
    // The mesh as an even grid over the corners (taken from the normal-mode geometry first).
    void meshFromCorners();
    // Columns and rows (each at least 2), mode mesh, then meshFromCorners.
    void setMeshSize(int32_t columns, int32_t rows);
    // Mesh point (column, row), indices clamped into the mesh; (0, 0) without a mesh.
    TPoint2 getMeshPoint(int32_t column, int32_t row) const;
    void offsetMesh(double dx, double dy);
    void rotateMesh(double cx, double cy, double radians);
    // Drops the fractions of the point's coordinates; an index outside the mesh is ignored.
    void truncateMeshPoint(int32_t index);
    // The eight handle points of the normal mode (top-left, top, top-right, right, bottom-right,
    // bottom, bottom-left, left). The list is replaced.
    void getOutline(TPointList& out) const;
    // The top point of the frame and the rotate handle above it, in view pixels; false while no
    // transform is active or without a view.
    bool getRotateHandle(TPoint2& top, TPoint2& handle) const;

    CMangaView* view = nullptr; // not owned
    uint8_t moving = 0;
    uint8_t cut = 0;
    uint8_t active = 0;
    int32_t mode = modeNormal;
    // The anchor choice of the transform bar: handle drags scale about the centre and the offsets
    // are read in whole pixels.
    uint8_t centreScaling = 1;
    uint8_t flip = 0;
    // A four-corner commit maps by perspective (falling back to the subdivided mapping).
    uint8_t perspective = 1;
    // The lifted rectangle in document pixels.
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    double translateX = 0.0;
    double translateY = 0.0;
    double angle = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    TPoint2 corners[4];
    int32_t meshColumns = 5;
    int32_t meshRows = 5;
    // Row by row, meshRows x meshColumns points.
    TPointList meshPoints = TPointList(25);
    // A mesh point drag moves its whole column or row (at most one of the two is on).
    uint8_t columnLink = 0;
    uint8_t rowLink = 0;
    // View pixels from the top edge's middle to the rotate handle.
    double rotateHandleDistance = 40.0;
    // The lifted rectangle's corner in layer pixels (rectangle corner minus the layer offset).
    double moveOriginX = 0.0;
    double moveOriginY = 0.0;
    double moveOffsetX = 0.0;
    double moveOffsetY = 0.0;
    // The pyramids whose levels are owed (see prepareLevels), by these bits.
    static constexpr uint8_t pendingLevels32 = 1;
    static constexpr uint8_t pendingLevels8 = 2;
    static constexpr uint8_t pendingLevels1 = 4;
    uint8_t levelsPending = 0;
    // The lifted pixels of each depth, masked by the selection, with their levels; the 1-bit
    // image's levels are 8-bit coverage.
    CImageTile<CImage32> image32;
    CMipmapTile pyramid32{&image32};
    CImageTile<CImage8> image8;
    CImagePyramid<CImage8> pyramid8{&image8};
    CImageTile<CImage1> image1;
    CImagePyramid<CImage1> pyramid1{&image1};
    // The lifted rectangle's pixels as they were, before masking; only the layer kind's is used.
    // A 32-bit layer's lift holds in backup32 only the slots the masking changed, flagged in
    // backupHeld (one byte per slot of image32): the other slots of image32 are still the pixels
    // as lifted, since nothing writes the floating pixels. Without flags backup32 is whole.
    CImageTile<CImage32> backup32;
    std::vector<uint8_t> backupHeld;
    CImageTile<CImage8> backup8;
    CImageTile<CImage1> backup1;
    // What a cut folder took from each of its layers: the image of the layer's kind, by layer id.
    struct TFolderCopy {
        int32_t layerId = 0;
        int32_t kind = 0;
        CImageTile<CImage32> image32;
        CImageTile<CImage8> image8;
        CImageTile<CImage1> image1;
    };
    std::vector<std::unique_ptr<TFolderCopy>> folderCopies;
    // The lifted layer's level tiles inside the lifted rectangle, handed back when the backup
    // goes back (restoreOriginal).
    CLiftedLevelTiles keptLevels;

private:
    void liftPixelLayer(CMangaLayer& layer, CMangaSelection* selection, bool hasSelection);
    void liftFolder(CMangaLayer& folder, CMangaSelection* selection, bool hasSelection);
    void eraseUnderSelection(CMangaLayer& layer, CMangaSelection& selection);
    TRect liftBounds(CMangaLayer& layer, CMangaSelection* selection, bool hasSelection) const;
};

} // namespace tolv
