/*
 * Checks that the state of a snap can be saved as a record and applied to another snap, and that
 * the list of records stays short with the newest in front. Each kind of ruler carries only some
 * of the fields, so the checks after applying depend on the mode.
 */
#include <gtest/gtest.h>

#include "engine/page/snap_ruler.h"
#include "engine/paint/manga_snap.h"

using tolv::CMangaSnap;
using tolv::TSnapRuler;

TEST(SavedRulers, SaveAndApplyEachKind)
{
    CMangaSnap snap;
    const struct {
        int32_t mode;
        int32_t type;
    } kinds[] = {
        {CMangaSnap::modeParallel, TSnapRuler::typeParallel}, {CMangaSnap::modeRadial, TSnapRuler::typeRadial},
        {CMangaSnap::modeConcentric, TSnapRuler::typeCircle}, {CMangaSnap::modeCurve, TSnapRuler::typeCurve},
        {CMangaSnap::modeFourPoint, TSnapRuler::typeVanish},
    };
    // Values for every kind are set once; the mode chosen in the loop decides which of them
    // matter.
    snap.angle = 0.4;
    snap.centerX = 12;
    snap.centerY = 34;
    snap.controlPoints = {{1, 2}, {3, 4}, {5, 6}};
    snap.closed = 1;
    for (int32_t i = 0; i < 4; ++i)
        snap.points[i] = tolv::TPoint2{double(i), 1.0};
    snap.pointCount = 4;
    for (const auto& k : kinds) {
        snap.setMode(k.mode);
        const TSnapRuler record = tolv::saveRuler(snap);
        EXPECT_EQ(record.type, k.type);
        // A fresh snap can get these values only from the record. It starts in editing state to
        // show that applying a record ends it.
        CMangaSnap other;
        other.editing = 1;
        record.applyTo(other);
        EXPECT_EQ(other.getMode(), k.mode);
        EXPECT_EQ(other.editing, 0);
        if (k.mode == CMangaSnap::modeParallel) {
            EXPECT_EQ(other.angle, 0.4);
        }
        if (k.mode == CMangaSnap::modeRadial || k.mode == CMangaSnap::modeConcentric) {
            EXPECT_EQ(other.centerX, 12);
            EXPECT_EQ(other.centerY, 34);
        }
        if (k.mode == CMangaSnap::modeCurve) {
            EXPECT_EQ(other.controlPoints.size(), 3u);
            // Applying a curve fills the backup along with the control points.
            EXPECT_EQ(other.curveBackup.size(), 3u);
            EXPECT_EQ(other.closed, 1);
        }
        if (k.mode == CMangaSnap::modeFourPoint) {
            EXPECT_EQ(other.pointCount, 4);
            EXPECT_EQ(other.points[3].x, 3.0);
        }
    }
}

TEST(SavedRulers, TheListKeepsTheTenNewest)
{
    std::vector<TSnapRuler> list;
    for (int32_t i = 0; i < 11; ++i) {
        TSnapRuler record;
        // The angle serves as a serial number: of 0 to 10, the record with 0 drops out.
        record.angle = i;
        tolv::pushSavedRuler(list, record);
    }
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list.front().angle, 10.0);
    EXPECT_EQ(list.back().angle, 1.0); // the oldest went
    // The list runs 10, 9, 8, 7, 6 from the front, so index 4 is 6. It moves to the front and the
    // four before it each slip back one place.
    EXPECT_TRUE(tolv::moveSavedRulerToFront(list, 4));
    EXPECT_EQ(list[0].angle, 6.0);
    EXPECT_EQ(list[1].angle, 10.0);
    EXPECT_EQ(list[4].angle, 7.0);
    // Ten records end at index 9, so 10 is refused.
    EXPECT_FALSE(tolv::moveSavedRulerToFront(list, 10));
}
