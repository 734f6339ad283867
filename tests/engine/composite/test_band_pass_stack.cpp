#include <gtest/gtest.h>

#include <cstdint>

#include "engine/composite/composite_band.h"
#include "tests/engine/composite/stack_fixture.h"

using stacktest::CStackFixture;
using stacktest::folder;
using stacktest::kind32;
using tolv::TRenderOptions;
using tolv::TStackLayer;

namespace {

// 0 a 32-bit and 1 a vector layer in the draft folder 10 (2), clipped onto whatever lies below
// it; 3 a 32-bit layer at the top level.
CStackFixture passStack()
{
    CStackFixture f;
    f.add(kind32, 1, 10);
    f.add(TStackLayer::kindVector, 2, 10);
    f.add(folder, 10, -1);
    f.attributes(2).draft = 1;
    f.attributes(2).clipping = 1;
    f.attributes(2).masking = 1;
    f.add(kind32, 3, -1);
    f.link();
    return f;
}

TEST(BandPassStack, AFolderAloneIsUnclippedInTheCopyOnly)
{
    CStackFixture f = passStack();
    const tolv::CBandPassStack pass(f.stack, 10);
    EXPECT_NE(&pass.stack(), &f.stack);
    EXPECT_EQ(pass.stack().at(2)->clipping, 0);
    EXPECT_EQ(pass.stack().at(2)->masking, 0);
    EXPECT_EQ(f.stack.at(2)->clipping, 1);
    EXPECT_EQ(f.stack.at(2)->masking, 1);
    EXPECT_EQ(f.attributes(2).clipping, 1);

    // Without a folder, or with one the stack does not hold, the pass reads the stack itself.
    for (int32_t id : {-1, 99}) {
        const tolv::CBandPassStack same(f.stack, id);
        EXPECT_EQ(&same.stack(), &f.stack) << id;
    }
}

TEST(BandPassStack, WhichLayersABandDraws)
{
    CStackFixture f = passStack();
    f.stack.layers[3].inFrame = false;
    struct TCase {
        int32_t folderId;
        uint8_t rasterOnly;
        uint8_t includeDrafts;
        bool drawn[4];
    };
    const TCase cases[] = {
        // The whole page: drafts only when asked for, the animation's frame decides.
        {-1, 0, 0, {false, false, false, false}},
        {-1, 0, 1, {true, true, true, false}},
        // A folder alone: its content and folders, whatever the frame; raster content alone
        // draws drafts too.
        {10, 0, 0, {false, false, false, false}},
        {10, 0, 1, {true, true, true, false}},
        {10, 1, 0, {true, false, true, false}},
    };
    for (const TCase& c : cases) {
        TRenderOptions options;
        options.folderId = c.folderId;
        options.rasterOnly = c.rasterOnly;
        options.includeDrafts = c.includeDrafts;
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(tolv::bandDrawsLayer(f.stack, options, i, *f.stack.at(i)), c.drawn[i])
                << "folder " << c.folderId << " raster " << int(c.rasterOnly) << " drafts " << int(c.includeDrafts)
                << " layer " << i;
    }
}

} // namespace
