#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/engine/composite/stack_fixture.h"

using stacktest::CFixtureDrawer;
using stacktest::CStackFixture;
using stacktest::kind32;
using tolv::TStackLayer;

namespace {

constexpr uint32_t white = 0xffffffffu;
constexpr uint32_t red = 0xffff0000u;
constexpr uint32_t blue = 0xff0000ffu;

std::vector<uint32_t> composite(CStackFixture& f)
{
    f.link();
    tolv::CImage32 out(CStackFixture::width, 1);
    out.fill(white);
    CFixtureDrawer drawer(f);
    tolv::compositeLayerStack(f.stack, out, -1, drawer, true);
    return {out.getPixel(0, 0), out.getPixel(1, 0)};
}

// Opaque colours at full opacity: every result is one of the colours drawn.
TEST(CompositeStack, ClipGroupsShowOnlyOverTheirBase)
{
    CStackFixture clipped;
    clipped.add(kind32, 1, -1, {red, 0});
    clipped.add(kind32, 2, -1, {blue, blue});
    clipped.attributes(1).clipping = 1;
    EXPECT_EQ(composite(clipped), (std::vector<uint32_t>{blue, white}));

    // A mask erases its base where it is painted, a stencil everywhere else.
    CStackFixture mask;
    mask.add(kind32, 1, -1, {red, red});
    mask.add(kind32, 2, -1, {0, blue});
    mask.attributes(1).masking = 1;
    EXPECT_EQ(composite(mask), (std::vector<uint32_t>{red, white}));
    mask.attributes(1).maskingType = 1;
    EXPECT_EQ(composite(mask), (std::vector<uint32_t>{white, red}));

    // Without a base below it in its folder a clipped layer is not drawn.
    CStackFixture alone;
    alone.add(kind32, 1, -1, {blue, blue});
    alone.attributes(0).clipping = 1;
    EXPECT_EQ(composite(alone), (std::vector<uint32_t>{white, white}));
}

TEST(CompositeStack, FoldersAndFrames)
{
    CStackFixture through;
    through.add(kind32, 1, 10, {red, 0});
    through.add(TStackLayer::kindFolder, 10, -1);
    EXPECT_EQ(composite(through), (std::vector<uint32_t>{red, white}));
    through.attributes(1).visible = 0;
    EXPECT_EQ(composite(through), (std::vector<uint32_t>{white, white}));

    // A buffered folder of opacity 0 shows nothing of its content.
    CStackFixture buffered;
    buffered.add(kind32, 1, 10, {red, red});
    buffered.add(TStackLayer::kindFolder, 10, -1);
    buffered.attributes(1).mode = 1;
    EXPECT_EQ(composite(buffered), (std::vector<uint32_t>{red, red}));
    buffered.attributes(1).alpha = 0;
    EXPECT_EQ(composite(buffered), (std::vector<uint32_t>{white, white}));

    CStackFixture frames;
    frames.add(kind32, 1, -1, {red, red});
    frames.add(kind32, 2, -1, {0, blue}).inFrame = false;
    EXPECT_EQ(composite(frames), (std::vector<uint32_t>{red, red}));
}

} // namespace
