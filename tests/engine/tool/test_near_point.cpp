#include <gtest/gtest.h>

#include "edit_command_fixture.h"
#include "engine/tool/manga_event.h"

TEST(NearScreenPoint, IsStrictlyInsideTheRadius)
{
    // A 64-pixel document in a 1-pixel view at zoom 2 with the pan moving document (0, 0) to
    // view (0, 0): a document point (x, y) shows at view (2x, 2y).
    EditCommandFixture f(64);
    f.view.transform.zoom = 2.0;
    f.view.transform.panX = 63.5;
    f.view.transform.panY = 63.5;
    f.events.setHandleRadius(5.0);
    const struct {
        double vx, vy, dx, dy;
        bool near;
        double distance;
    } cases[] = {
        {20, 20, 10, 10, true, 0.0},
        {23, 24, 10, 10, false, 5.0}, // exactly on the radius
        {23, 23, 10, 10, true, 4.242640687119285},
        {20, 20, 12, 10, true, 4.0}, // 2 document pixels are 4 view pixels
        {20, 20, 11, 11, true, 2.8284271247461903},
        {0, 0, 3, 0, false, 6.0},
    };
    for (const auto& c : cases) {
        double distance = -1.0;
        EXPECT_EQ(f.events.isNearScreenPoint(c.vx, c.vy, c.dx, c.dy, distance), c.near) << c.vx << "," << c.vy;
        EXPECT_NEAR(distance, c.distance, 1e-9) << c.vx << "," << c.vy;
    }
    tolv::CMangaEvent detached;
    double distance = 0.0;
    EXPECT_FALSE(detached.isNearScreenPoint(0, 0, 0, 0, distance));
}
