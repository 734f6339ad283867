#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/text_helpers.h"
#include "engine/base/thread_count.h"
#include "engine/filter/filter_applier.h"
#include "engine/filterscript/manga_filter_program.h"
#include "tests/engine/tool/edit_command_fixture.h"
#include "tests/support/stepped_clock.h"

namespace {

using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaFilterProgram;

constexpr uint32_t black = 0xFF000000u;
constexpr uint32_t white = 0xFFFFFFFFu;

// The messages a program sends, in order.
void collectMessage(const std::string& text, void* user)
{
    static_cast<std::vector<std::string>*>(user)->push_back(text);
}

// A w x h image whose pixels are given row by row.
template <class Tile, class Pixel>
void fillImage(Tile& image, int32_t w, int32_t h, const std::vector<Pixel>& pixels)
{
    ASSERT_TRUE(image.resize(w, h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            image.setPixel(x, y, pixels[size_t(y * w + x)]);
}

std::vector<uint32_t> pixels32(const CImageTile<CImage32>& image)
{
    std::vector<uint32_t> all;
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x)
            all.push_back(image.getPixel32(x, y));
    return all;
}

std::vector<uint8_t> pixels8(const CImageTile<CImage8>& image)
{
    std::vector<uint8_t> all;
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x)
            all.push_back(image.getPixel8(x, y));
    return all;
}

} // namespace

class FilterScriptTest : public ::testing::Test {
protected:
    // Loads the script and runs it once on the image; the load's result when it failed.
    template <class Tile>
    bool runScript(const std::string& source, Tile& image, int32_t dpi = 350)
    {
        program.setMessageCallback(collectMessage, &messages);
        if (!program.load(source.c_str()))
            return false;
        tolv::CFilterApplier applier;
        applier.rect.set(0, 0, image.width(), image.height());
        if constexpr (std::is_same_v<Tile, CImageTile<CImage32>>)
            return program.runOnImage32(applier, &image, dpi, &black, &white);
        else
            return program.runOnImage8(applier, &image, dpi, &black, &white);
    }
    // The messages that begin with the text.
    std::vector<std::string> messagesOf(const std::string& start) const
    {
        std::vector<std::string> found;
        for (const std::string& m : messages)
            if (m.rfind(start, 0) == 0)
                found.push_back(m);
        return found;
    }

    CMangaFilterProgram program;
    std::vector<std::string> messages;
};

namespace {

// A small grey ramp of an 8-bit layer and a coloured one of a 32-bit layer.
const std::vector<uint8_t> ramp8{0, 43, 44, 64, 128, 200, 254, 255};
const std::vector<uint32_t> ramp32{0xFF102030u, 0xFF405060u, 0x80FFFFFFu, 0x00000000u,
                                   0xFFFFFFFFu, 0xFF000000u, 0xC0808080u, 0xFF0A0B0Cu};

} // namespace

TEST_F(FilterScriptTest, TheHostRunsMainOnceLoadedAndKeepsItsGlobals)
{
    CImageTile<CImage8> image;
    fillImage(image, 4, 2, std::vector<uint8_t>(8, 200));
    // The top level runs once, while no run is in progress: its host call does nothing.
    const std::string source =
        "calls = 0 fs_inverse() function main() calls = calls + 1 fs_opacity_homogen(calls * 10) end";
    ASSERT_TRUE(runScript(source, image));
    EXPECT_EQ(pixels8(image), std::vector<uint8_t>(8, 10));
    EXPECT_TRUE(messagesOf("fs_inverse").empty());
    tolv::CFilterApplier applier;
    ASSERT_TRUE(program.runOnImage8(applier, &image, 350, &black, &white));
    EXPECT_EQ(pixels8(image), std::vector<uint8_t>(8, 20));
    EXPECT_EQ(program.status(), 0);
}

TEST_F(FilterScriptTest, LoadAndRunFailuresSayWhy)
{
    struct TCase {
        const char* source;
        bool loads;
        int status;
        const char* message;
    };
    const TCase cases[] = {
        {"function main() end", true, 0, ""},
        {"x = 1", true, 0, "function 'main' is not defined"},
        {"main = 3", true, 0, "function 'main' is not defined"},
        {"function main( end", false, 3, "[string \"function main( end\"]:1:"},
        {"error('top')", false, 2, "top"},
        {"function main() error('x') end", true, 2, "x"},
        {"function main() error({}) end", true, 2, "Running Error"},
        {"\x1bLuaQ", false, 3, "precompiled"},
    };
    for (const TCase& c : cases) {
        CMangaFilterProgram one;
        CImageTile<CImage32> image;
        fillImage(image, 2, 2, std::vector<uint32_t>(4, 0xFF336699u));
        const bool loaded = one.load(c.source);
        EXPECT_EQ(loaded, c.loads) << c.source;
        EXPECT_EQ(one.isLoaded(), c.loads) << c.source;
        if (loaded) {
            tolv::CFilterApplier applier;
            EXPECT_EQ(one.runOnImage32(applier, &image, 350, &black, &white), std::string(c.message).empty())
                << c.source;
        }
        EXPECT_EQ(one.status(), c.status) << c.source;
        EXPECT_NE(one.errorMessage().find(c.message), std::string::npos) << c.source << ": " << one.errorMessage();
        EXPECT_EQ(pixels32(image), std::vector<uint32_t>(4, 0xFF336699u)) << c.source;
    }
}

namespace {

// A 16 x 16 document whose one layer of the kind holds a ramp.
std::unique_ptr<EditCommandFixture> rampDocument(int32_t kind)
{
    auto f = std::make_unique<EditCommandFixture>(16);
    tolv::CMangaLayer* layer = f->add(kind);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            if (kind == tolv::CMangaLayer::kind32)
                layer->image32.setPixel(x, y, 0xFF000000u | uint32_t(x * 16 + y));
            else
                layer->image8.setPixel(x, y, uint8_t(x * 16 + y));
        }
    return f;
}

} // namespace

TEST_F(FilterScriptTest, ARunOnALayerIsOneUndoEntryAndOtherKindsRecordNothing)
{
    struct TCase {
        const char* source;
        bool runs;
        bool changes;
    };
    // A run that succeeds is one entry, also when it changed nothing; one that fails, before or after a
    // change, leaves the layer as it was and no entry, with nothing recorded on the way.
    for (const TCase c :
         {TCase{"function main() end", true, false}, TCase{"function main() fs_inverse() end", true, true},
          TCase{"x = 1", false, false}, TCase{"function main() error('early') end", false, false},
          TCase{"function main() fs_inverse() error('late') end", false, false}}) {
        const auto f = rampDocument(tolv::CMangaLayer::kind8);
        const TEditDocumentState before = f->state();
        const uint64_t changes = f->history.getChangeCounter();
        CMangaFilterProgram one;
        ASSERT_TRUE(one.load(c.source));
        EXPECT_EQ(one.runOnLayer(&f->doc, &f->events, &black, &white), c.runs) << c.source;
        EXPECT_EQ(f->state() != before, c.changes) << c.source;
        if (!c.runs) {
            EXPECT_EQ(f->entries(), 0) << c.source;
            EXPECT_EQ(f->history.getChangeCounter(), changes) << c.source;
            continue;
        }
        EXPECT_EQ(f->entries(), 1) << c.source;
        EXPECT_EQ(f->lastEntry().name, std::string()) << c.source;
        f->undo();
        EXPECT_EQ(f->state(), before) << c.source;
    }
    for (const int32_t kind : {tolv::CMangaLayer::kind1, tolv::CMangaLayer::kindVector}) {
        EditCommandFixture f(16);
        f.add(kind);
        CMangaFilterProgram one;
        ASSERT_TRUE(one.load("function main() fs_inverse() end"));
        EXPECT_FALSE(one.runOnLayer(&f.doc, &f.events, &black, &white));
        EXPECT_EQ(one.errorMessage(), "Unsupported Layer Type: " + std::to_string(kind));
        EXPECT_EQ(f.entries(), 0);
    }
}

TEST_F(FilterScriptTest, TheStackGrowsToTenAndShrinksAboveTheLayer)
{
    CImageTile<CImage8> image;
    fillImage(image, 4, 2, ramp8);
    const std::string source = "function main()"
                               " for i = 1, 10 do fs_create() end"
                               " fs_duplicate() fs_duplicate(0)"
                               " fs_remove(5) fs_remove(0)"
                               " for i = 1, 12 do fs_remove() end"
                               " fs_duplicate(0) fs_inverse() fs_remove(5) fs_create() fs_create()"
                               " end";
    ASSERT_TRUE(runScript(source, image));
    EXPECT_EQ(messagesOf("fs_create returns: "),
              std::vector<std::string>({"fs_create returns: 1", "fs_create returns: 2", "fs_create returns: 3",
                                        "fs_create returns: 4", "fs_create returns: 5", "fs_create returns: 6",
                                        "fs_create returns: 7", "fs_create returns: 8", "fs_create returns: 9",
                                        "fs_create returns: -1", "fs_create returns: 2", "fs_create returns: 3"}));
    EXPECT_EQ(
        messagesOf("fs_duplicate returns: "),
        std::vector<std::string>({"fs_duplicate returns: -1", "fs_duplicate returns: -1", "fs_duplicate returns: 1"}));
    // After the ninth entry goes the layer alone is left: the last removes find nothing to remove.
    const std::vector<std::string> removes = messagesOf("fs_remove returns: ");
    ASSERT_EQ(removes.size(), 15u);
    EXPECT_EQ(removes[0], "fs_remove returns: 9");
    EXPECT_EQ(removes[1], "fs_remove returns: 9");
    EXPECT_EQ(removes[10], "fs_remove returns: 1");
    EXPECT_EQ(removes[13], "fs_remove returns: 1");
    EXPECT_EQ(removes[14], "fs_remove returns: 2");
    // The inverted copy never reached the layer.
    EXPECT_EQ(pixels8(image), ramp8);
}

TEST_F(FilterScriptTest, SizeBlendAndMessages)
{
    CImageTile<CImage32> large;
    ASSERT_TRUE(large.resize(1600, 1200));
    ASSERT_TRUE(runScript("function main() fs_size() fs_param1() end", large, 600));
    EXPECT_EQ(messages,
              std::vector<std::string>({"fs_size called", "fs_size returns: 1600, 1200, 32, 600", "fs_param1 called",
                                        "fs_param1 finished"}));

    messages.clear();
    CImageTile<CImage32> image;
    fillImage(image, 4, 2, ramp32);
    // One entry: nothing to blend. Two: the inverted copy goes over the layer by the normal op, which
    // keeps the layer's alpha: opaque pixels take the copy's colour, the others mix by its alpha.
    ASSERT_TRUE(runScript("function main() fs_blend() fs_duplicate(0) fs_inverse() fs_blend() end", image));
    const std::vector<uint32_t> after = pixels32(image);
    EXPECT_EQ(after[0], 0xFFEFDFCFu);
    EXPECT_EQ(after[4], 0xFF000000u);
    EXPECT_EQ(after[5], 0xFFFFFFFFu);
    EXPECT_EQ(after[3], 0x00000000u);
    EXPECT_EQ(messagesOf("fs_blend called with: "),
              std::vector<std::string>({"fs_blend called with: 0, -1", "fs_blend called with: 1, 0"}));
    EXPECT_EQ(messagesOf("fs_inverse"), std::vector<std::string>({"fs_inverse called", "fs_inverse finished"}));
}

TEST_F(FilterScriptTest, ABlendOntoTheLayerKeepsOutsideTheSelection)
{
    CImageTile<CImage8> image;
    fillImage(image, 4, 2, ramp8);
    CImageTile<CImage8> selection;
    fillImage(selection, 4, 2, std::vector<uint8_t>{255, 255, 0, 0, 255, 255, 0, 0});
    program.setMessageCallback(collectMessage, &messages);
    ASSERT_TRUE(program.load("function main() fs_duplicate(0) fs_inverse() fs_blend(1, 0) end"));
    tolv::CFilterApplier applier;
    applier.selection = &selection;
    applier.rect.set(0, 0, 4, 2);
    ASSERT_TRUE(program.runOnImage8(applier, &image, 350, &black, &white));
    EXPECT_EQ(pixels8(image), std::vector<uint8_t>({255, 212, 44, 64, 127, 55, 254, 255}));
}

// Values worked out by hand: the levels map t to t^(1/gamma) of the output range; 300 thresholds at
// its low byte 44; with six arguments every parameter keeps its default.
TEST_F(FilterScriptTest, ParametersAreReadTheirWayAndRefusedValuesChangeNothing)
{
    struct TCase {
        const char* call;
        std::vector<uint8_t> expected;
    };
    const std::vector<uint8_t> unchanged = ramp8;
    const TCase cases[] = {
        {"fs_level(2)", {0, 104, 105, 127, 180, 225, 254, 255}},
        {"fs_level(1, 0, 300)", unchanged},
        {"fs_level(1, 0, 128, 0, 255, 9)", unchanged},
        {"fs_level(1, 0, 128)", {0, 21, 22, 32, 64, 100, 127, 128}},
        {"fs_binary(300)", {0, 0, 255, 255, 255, 255, 255, 255}},
        {"fs_binary()", {0, 0, 0, 0, 255, 255, 255, 255}},
        {"fs_mosaic(0)", unchanged},
        {"fs_mosaic()", unchanged},
        {"fs_param1()", unchanged},
        {"fs_perlin(0, 0, 64, 64, 1, 0, 4, 0.5, 2.0)", unchanged},
        {"fs_gaussian_blur(0/0)", unchanged},
        {"fs_gaussian_blur(-1)", unchanged},
        {"fs_opacity_homogen(256 + 7)", {0, 7, 7, 7, 7, 7, 7, 7}},
        {"fs_opacity_lowcut(100)", {0, 0, 0, 0, 128, 200, 254, 255}},
        // Colour-only functions leave an 8-bit layer alone.
        {"fs_grayscale_y() fs_grayscale_avg() fs_hsv(90, 1, 1) fs_posterize(4) fs_opaque() fs_transparent() "
         "fs_extract_line()",
         unchanged},
        {"fs_inverse()", {255, 212, 211, 191, 127, 55, 1, 0}},
        {"fs_mask()", unchanged},
    };
    for (const TCase& c : cases) {
        CMangaFilterProgram one;
        CImageTile<CImage8> image;
        fillImage(image, 8, 1, ramp8);
        ASSERT_TRUE(one.load((std::string("function main() ") + c.call + " end").c_str())) << c.call;
        tolv::CFilterApplier applier;
        applier.rect.set(0, 0, 8, 1);
        EXPECT_TRUE(one.runOnImage8(applier, &image, 350, &black, &white)) << c.call;
        EXPECT_EQ(pixels8(image), c.expected) << c.call;
    }
}

TEST_F(FilterScriptTest, MaskMorphologyTakesOnlyGreyImages)
{
    CImageTile<CImage8> grey;
    std::vector<uint8_t> dot(25, 0);
    dot[12] = 255;
    fillImage(grey, 5, 5, dot);
    ASSERT_TRUE(runScript("function main() fs_dilation(1) end", grey));
    EXPECT_EQ(grey.getPixel8(1, 1), 255);
    EXPECT_EQ(grey.getPixel8(0, 0), 0);
    ASSERT_TRUE(runScript("function main() fs_erosion(1) end", grey));
    EXPECT_EQ(pixels8(grey), dot);

    CImageTile<CImage32> colour;
    fillImage(colour, 4, 2, ramp32);
    ASSERT_TRUE(runScript("function main() fs_dilation(2) fs_erosion(2) end", colour));
    EXPECT_EQ(pixels32(colour), ramp32);
}

TEST_F(FilterScriptTest, ConstantsAndTheLibrariesAScriptSees)
{
    CImageTile<CImage8> image;
    fillImage(image, 2, 1, std::vector<uint8_t>{9, 9});
    const std::string source =
        "assert(io == nil and os == nil and debug == nil and package == nil and require == nil)"
        " assert(dofile == nil and loadfile == nil and load == nil and loadstring == nil)"
        " assert(setfenv == nil and getfenv == nil and newproxy == nil and string.dump == nil)"
        " assert(math.floor(2.5) == 2 and string.len('abc') == 3 and table.concat({'a', 'b'}) == 'ab')"
        " assert(coroutine.resume(coroutine.create(function() end)))"
        " function main() fs_opacity_homogen(FS_PERLIN_WT_ALPHA * 10 + FS_BINARY_HT_CIRCLE) end";
    ASSERT_TRUE(runScript(source, image)) << program.errorMessage();
    EXPECT_EQ(pixels8(image), std::vector<uint8_t>({41, 41}));
}

// Numbers a script can make (NaN, infinities, huge values) are held to finite bounds before the engine
// sees them: every call ends, and the sanitizers see nothing undefined.
TEST_F(FilterScriptTest, HugeAndNonFiniteNumbersAreHeld)
{
    const std::string calls = "fs_mosaic(math.huge) fs_gaussian_blur(1e300) fs_binary_halftone(1, 1e-300)"
                              " fs_perlin(1, 0, 1e-300, 1e-300, 1e-300, 2^40, 1e9, 1e300, 0, 1e300)"
                              " fs_bilateral(1e300, -1e300, 1e300) fs_level(0/0, -0/0) fs_dilation(1e300)"
                              " fs_erosion(-math.huge) fs_remove(0/0) fs_duplicate(math.huge) fs_blend(-math.huge, 0/0)"
                              " fs_opacity_posterize(1e300) fs_opacity_homogen(-1e300) fs_binary(0/0)";
    CImageTile<CImage8> grey;
    fillImage(grey, 8, 1, ramp8);
    EXPECT_TRUE(runScript("function main() " + calls + " end", grey)) << program.errorMessage();
    CImageTile<CImage32> colour;
    fillImage(colour, 4, 2, ramp32);
    EXPECT_TRUE(runScript("function main() " + calls + " fs_hsv(math.huge, 0/0, -math.huge) end", colour))
        << program.errorMessage();
}

// A script its budget stops, or one that fails otherwise (out of memory), leaves the layer as it was and
// no undo step.
TEST_F(FilterScriptTest, HostileScriptsEndWithATextAndTheLayerComesBack)
{
    // Budgets the memory cases cannot reach on the stepped clock before their memory runs out.
    const SteppedClock clock;
    tolv::CLuaSandbox::TLimits limits;
    limits.budgetMsec = 5000;
    limits.totalMsec = 10000;
    limits.memoryBytes = 8u << 20;
    struct TCase {
        const char* source;
        bool loads;
        bool stopped;
    };
    const TCase cases[] = {
        {"while true do end", false, true},
        // One string, interned: the table's slots fill slowly, and the budget ends the load first.
        {"local t = {} while true do t[#t + 1] = string.rep('x', 100000) end", false, true},
        {"function main() fs_inverse() while true do end end", true, true},
        {"function main() fs_inverse() local t = {} while true do t[#t + 1] = {} end end", true, false},
        {"function main() fs_inverse() local s = 'x' while true do s = s .. s end end", true, false},
        {"setmetatable(_G, {__index = function() while true do end end})", true, true},
    };
    for (const TCase& c : cases) {
        const auto f = rampDocument(tolv::CMangaLayer::kind32);
        const TEditDocumentState before = f->state();
        CMangaFilterProgram one;
        one.setLimits(limits);
        EXPECT_EQ(one.load(c.source), c.loads) << c.source;
        if (c.loads) {
            EXPECT_FALSE(one.runOnLayer(&f->doc, &f->events, &black, &white)) << c.source;
            EXPECT_EQ(f->entries(), 0) << c.source;
        }
        EXPECT_EQ(one.errorMessage() == tolv::CLuaSandbox::budgetMessage(), c.stopped)
            << c.source << ": " << one.errorMessage();
        EXPECT_FALSE(one.errorMessage().empty()) << c.source;
        EXPECT_EQ(f->state(), before) << c.source;
    }
}

// Filter scripts whose host calls would never end: each run stops within its budget on the stepped
// clock, says why, and leaves the layer and the undo history as they were before the run.
TEST_F(FilterScriptTest, EndlessHostCallsAreStoppedWithTheLayerAsBefore)
{
    const char* sources[] = {
        "function main() while true do fs_inverse() end end",
        "function main() while true do fs_gaussian_blur(40) end end",
        "function main() while true do pcall(fs_gaussian_blur, 40) end end",
        "function main() fs_duplicate() while true do fs_inverse() fs_blend(1, 0) end end",
        "function main() local t = setmetatable({}, {__index = fs_inverse}) while true do local x = t.k end end",
        "function main() local v = setmetatable({}, {__add = fs_inverse}) while true do local x = v + 1 end end",
        "function main() string.gsub(string.rep('x', 1e6), '.', fs_inverse) end",
        "function main() local t = {} for i = 1, 1e4 do t[i] = -i end"
        " table.sort(t, function(a, b) fs_inverse() return a < b end) end",
        "function main() coroutine.resume(coroutine.create(function() while true do pcall(fs_inverse) end end))"
        " while true do end end",
    };
    const SteppedClock clock;
    tolv::CLuaSandbox::TLimits limits;
    limits.budgetMsec = 100;
    limits.totalMsec = 300;
    for (const int32_t kind : {tolv::CMangaLayer::kind32, tolv::CMangaLayer::kind8})
        for (const char* source : sources) {
            const auto f = rampDocument(kind);
            const TEditDocumentState before = f->state();
            CMangaFilterProgram one;
            one.setLimits(limits);
            ASSERT_TRUE(one.load(source)) << one.errorMessage();
            const int64_t start = SteppedClock::now();
            EXPECT_FALSE(one.runOnLayer(&f->doc, &f->events, &black, &white)) << source;
            EXPECT_LE(SteppedClock::now() - start, limits.budgetMsec + 5) << source;
            EXPECT_EQ(one.errorMessage(), tolv::CLuaSandbox::budgetMessage()) << source;
            EXPECT_EQ(f->state(), before) << source;
            EXPECT_EQ(f->entries(), 0) << source;
        }
}

// What only real time shows: blurs of a 1000 x 1000 layer in a loop that never ends give the
// program back soon after the budget (a sanitizer build at a load of 30 stays far inside the bound).
TEST_F(FilterScriptTest, EndlessBlursOfALargeLayerStopInRealTime)
{
    EditCommandFixture f(1000);
    tolv::CMangaLayer* layer = f.add(tolv::CMangaLayer::kind32);
    for (int32_t y = 0; y < 1000; y += 7)
        for (int32_t x = 0; x < 1000; x += 5)
            layer->image32.setPixel(x, y, 0xFF000000u | uint32_t(x * 1000 + y));
    const TEditDocumentState before = f.state();
    tolv::CLuaSandbox::TLimits limits;
    limits.budgetMsec = 200;
    limits.totalMsec = 400;
    CMangaFilterProgram one;
    one.setLimits(limits);
    ASSERT_TRUE(one.load("function main() while true do fs_gaussian_blur(40) end end"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(one.runOnLayer(&f.doc, &f.events, &black, &white));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(one.errorMessage(), tolv::CLuaSandbox::budgetMessage());
    EXPECT_EQ(f.state(), before);
    EXPECT_EQ(f.entries(), 0);
}

namespace {

// A square document (200 x 200 unless told) whose layer of the kind holds values over the whole range,
// so that a bilateral grid spans every level and every tile holds pixels of its own.
std::unique_ptr<EditCommandFixture> fullRangeDocument(int32_t kind, int32_t side = 200)
{
    auto f = std::make_unique<EditCommandFixture>(side);
    tolv::CMangaLayer* layer = f->add(kind);
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x) {
            const auto v = uint8_t((x * 7 + y * 13) % 256);
            if (kind == tolv::CMangaLayer::kind32)
                layer->image32.setPixel(x, y, 0xFF000000u | uint32_t(v) << 16 | uint32_t(255 - v) << 8 | v);
            else
                layer->image8.setPixel(x, y, v);
        }
    return f;
}

} // namespace

// One host call that would run for minutes: a bilateral grid of cell side 1 over the whole value range
// asks for gigabytes and sixteen passes. The grid is held to the script's memory and the filter polls
// the budget between rows and grid slabs (each poll a millisecond of the stepped clock), so the run
// stops within its budget and a fifth, with the layer and the undo history as before.
TEST_F(FilterScriptTest, OneLongHostCallStopsWithinItsBudget)
{
    const SteppedClock clock;
    tolv::CLuaSandbox::TLimits limits = CMangaFilterProgram::defaultLimits();
    limits.budgetMsec = 1000;
    const struct {
        int32_t kind;
        const char* source;
    } cases[] = {
        {tolv::CMangaLayer::kind32, "function main() fs_bilateral(1, 1, 16, 2) end"},
        {tolv::CMangaLayer::kind32, "function main() pcall(fs_bilateral, 1, 1, 16, FS_BILATERAL_CH_RGB) end"},
        {tolv::CMangaLayer::kind8, "function main() fs_bilateral(1, 1, 16) end"},
    };
    for (const auto& c : cases) {
        const auto f = fullRangeDocument(c.kind);
        const TEditDocumentState before = f->state();
        CMangaFilterProgram one;
        one.setLimits(limits);
        ASSERT_TRUE(one.load(c.source)) << one.errorMessage();
        const int64_t start = SteppedClock::now();
        EXPECT_FALSE(one.runOnLayer(&f->doc, &f->events, &black, &white)) << c.source;
        EXPECT_LE(SteppedClock::now() - start, limits.budgetMsec * 6 / 5) << c.source;
        EXPECT_EQ(one.errorMessage(), tolv::CLuaSandbox::budgetMessage()) << c.source;
        EXPECT_EQ(f->state(), before) << c.source;
        EXPECT_EQ(f->entries(), 0) << c.source;
    }
}

// The same hostile grid within a small memory cap: the cells grow until the grid fits what the script
// has left, and the filter runs to its end on the coarser grid instead of failing or taking gigabytes.
TEST_F(FilterScriptTest, TheBilateralGridFitsTheScriptsMemory)
{
    tolv::CLuaSandbox::TLimits limits = CMangaFilterProgram::defaultLimits();
    limits.memoryBytes = 8u << 20;
    for (const int32_t kind : {tolv::CMangaLayer::kind32, tolv::CMangaLayer::kind8}) {
        const auto f = fullRangeDocument(kind);
        const TEditDocumentState before = f->state();
        CMangaFilterProgram one;
        one.setLimits(limits);
        ASSERT_TRUE(one.load("function main() fs_bilateral(1, 1, 1) end"));
        EXPECT_TRUE(one.runOnLayer(&f->doc, &f->events, &black, &white)) << one.errorMessage();
        EXPECT_NE(f->state(), before);
        EXPECT_EQ(f->entries(), 1);
        EXPECT_LE(one.sandbox().memoryInUse(), limits.memoryBytes);
    }
}

// A mosaic cell far larger than the layer, through a selection, sums the selection over the whole cell:
// its rows are polled, so the call stops within the budget too.
TEST_F(FilterScriptTest, AHugeMosaicCellThroughASelectionStopsWithinItsBudget)
{
    const SteppedClock clock;
    tolv::CLuaSandbox::TLimits limits = CMangaFilterProgram::defaultLimits();
    limits.budgetMsec = 1000;
    CImageTile<CImage32> image;
    fillImage(image, 4, 2, ramp32);
    CImageTile<CImage8> selection;
    fillImage(selection, 4, 2, ramp8);
    CMangaFilterProgram one;
    one.setLimits(limits);
    ASSERT_TRUE(one.load("function main() fs_mosaic(65536) end"));
    tolv::CFilterApplier applier;
    applier.rect.set(0, 0, 4, 2);
    applier.selection = &selection;
    const int64_t start = SteppedClock::now();
    EXPECT_FALSE(one.runOnImage32(applier, &image, 350, &black, &white));
    EXPECT_LE(SteppedClock::now() - start, limits.budgetMsec * 6 / 5);
    EXPECT_EQ(one.errorMessage(), tolv::CLuaSandbox::budgetMessage());
    EXPECT_EQ(applier.cancel, nullptr);
}

// The blur's working images count against the script's memory cap: below what its narrowest strip of
// columns needs the call stops with the memory message before it starts, the layer as before; within
// the cap it works in strips that give the bytes of the blur done at once, and gives the memory back.
TEST_F(FilterScriptTest, TheBlurIsHeldToTheScriptsMemory)
{
    const char* source = "function main() fs_gaussian_blur(40) end";
    for (const int32_t kind : {tolv::CMangaLayer::kind32, tolv::CMangaLayer::kind8}) {
        const auto whole = fullRangeDocument(kind, 1024);
        CMangaFilterProgram unbounded;
        ASSERT_TRUE(unbounded.load(source));
        ASSERT_TRUE(unbounded.runOnLayer(&whole->doc, &whole->events, &black, &white)) << unbounded.errorMessage();
        const struct {
            uint64_t memoryBytes;
            bool fits;
        } cases[] = {{1u << 20, false}, {kind == tolv::CMangaLayer::kind32 ? 6u << 20 : 2u << 20, true}};
        for (const auto& c : cases) {
            const auto f = fullRangeDocument(kind, 1024);
            const TEditDocumentState before = f->state();
            // The blur at once does not fit either cap: the run that fits works in strips.
            const tolv::CFilterApplier plain;
            const tolv::CMangaLayer& layer = *f->doc.getActiveLayer();
            EXPECT_GT(kind == tolv::CMangaLayer::kind32 ? plain.boxGaussianBlurBytes32(layer.image32, 40)
                                                        : plain.boxGaussianBlurBytes8(layer.image8, 40),
                      c.memoryBytes);
            tolv::CLuaSandbox::TLimits limits = CMangaFilterProgram::defaultLimits();
            limits.memoryBytes = c.memoryBytes;
            CMangaFilterProgram one;
            one.setLimits(limits);
            ASSERT_TRUE(one.load(source));
            EXPECT_EQ(one.runOnLayer(&f->doc, &f->events, &black, &white), c.fits) << kind << " " << c.memoryBytes;
            if (c.fits) {
                EXPECT_EQ(f->state(), whole->state()) << kind;
            } else {
                EXPECT_NE(one.errorMessage().find("fs_gaussian_blur: not enough memory"), std::string::npos)
                    << one.errorMessage();
                EXPECT_EQ(f->state(), before) << kind;
            }
            EXPECT_LT(one.sandbox().memoryInUse(), c.memoryBytes / 2) << kind;
        }
    }
}

// The layer's tiles as objects: a tile written or copied is another one.
template <class Tile>
std::vector<const void*> tileObjects(const Tile& image)
{
    std::vector<const void*> tiles;
    for (int32_t row = 0; row < image.tilesY(); ++row)
        for (int32_t col = 0; col < image.tilesX(); ++col)
            tiles.push_back(image.tileAt(col, row));
    return tiles;
}

// A blur the memory cap cannot take is refused before anything is done: no tile of the layer is
// written or copied, nothing is recorded for undo (the history's counter has not moved), the document is
// not marked changed nor any area to draw again, and the run ends with its error.
TEST_F(FilterScriptTest, ABlurTheCapRefusesIsRefusedBeforeAnyWorkAndRecordsNothing)
{
    for (const int32_t kind : {tolv::CMangaLayer::kind32, tolv::CMangaLayer::kind8}) {
        const auto f = fullRangeDocument(kind, 1024);
        const TEditDocumentState before = f->state();
        const tolv::CMangaLayer& layer = *f->doc.getActiveLayer();
        const auto tiles = kind == tolv::CMangaLayer::kind32 ? tileObjects(layer.image32) : tileObjects(layer.image8);
        const uint64_t changes = f->history.getChangeCounter();
        f->doc.modified = 0;
        f->doc.getDirtyRect() = tolv::TRect();
        tolv::CLuaSandbox::TLimits limits = CMangaFilterProgram::defaultLimits();
        limits.memoryBytes = 1u << 20;
        CMangaFilterProgram one;
        one.setLimits(limits);
        ASSERT_TRUE(one.load("function main() fs_gaussian_blur(200) end"));
        EXPECT_FALSE(one.runOnLayer(&f->doc, &f->events, &black, &white)) << kind;
        EXPECT_NE(one.errorMessage().find("fs_gaussian_blur: not enough memory"), std::string::npos)
            << one.errorMessage();
        EXPECT_EQ(kind == tolv::CMangaLayer::kind32 ? tileObjects(layer.image32) : tileObjects(layer.image8), tiles)
            << kind;
        EXPECT_EQ(f->state(), before) << kind;
        EXPECT_EQ(f->entries(), 0) << kind;
        EXPECT_EQ(f->history.getChangeCounter(), changes) << kind;
        EXPECT_EQ(f->doc.modified, 0) << kind;
        EXPECT_TRUE(f->doc.getDirtyRect().isNull()) << kind;
    }
}

// Texts a script hands the host are held to what the interface shows: its error is cut to a message's
// length (the layer and the undo history as before), and a tight loop of cheap host calls sends at most
// a run's bound of log lines, then one notice; the next run has its own.
TEST_F(FilterScriptTest, ScriptTextsReachTheHostCut)
{
    {
        const auto f = rampDocument(tolv::CMangaLayer::kind32);
        const TEditDocumentState before = f->state();
        CMangaFilterProgram one;
        ASSERT_TRUE(one.load("function main() error(string.rep('E', 16 * 2^20), 0) end"));
        EXPECT_FALSE(one.runOnLayer(&f->doc, &f->events, &black, &white));
        EXPECT_EQ(one.errorMessage(), std::string(tolv::kShownMessageUnits, 'E') + "\xE2\x80\xA6");
        EXPECT_EQ(f->state(), before);
        EXPECT_EQ(f->entries(), 0);
    }
    const SteppedClock clock;
    tolv::CLuaSandbox::TLimits limits = CMangaFilterProgram::defaultLimits();
    limits.budgetMsec = 30000;
    limits.totalMsec = 60000;
    program.setLimits(limits);
    CImageTile<CImage8> image;
    fillImage(image, 4, 2, ramp8);
    for (int run = 0; run < 2; ++run) {
        messages.clear();
        EXPECT_FALSE(runScript("function main() while true do fs_param1() end end", image));
        EXPECT_EQ(program.errorMessage(), tolv::CLuaSandbox::budgetMessage());
        ASSERT_EQ(messages.size(), size_t(CMangaFilterProgram::maxRunMessages) + 1);
        EXPECT_EQ(messages.front(), "fs_param1 called");
        EXPECT_EQ(messages.back(), CMangaFilterProgram::messagesLeftOutText());
    }
}

// Every host function whose work grows with the layer or its arguments, at its most expensive legal
// arguments, on a layer of 64 tiles: each polls the run's cancel flag between its rows, bands, tiles or
// passes (a poll a millisecond of the stepped clock), so one call stops within its budget and a fifth,
// with the layer as before and no undo entry; then, through a selection over the whole layer, the
// functions whose walk takes another path there; and, as the control, a call on one tile that succeeds
// well inside the budget. The rest cost what no layer can make long: fs_size,
// fs_param1 and fs_remove nothing, fs_create the empty tiles of one image, fs_duplicate one copy of the
// layer's tiles. On the calling thread alone, whose polls read the clock.
TEST_F(FilterScriptTest, EveryLongHostCallStopsWithinItsBudget)
{
    const SteppedClock clock;
    const bool threads = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(false);
    tolv::CLuaSandbox::TLimits limits = CMangaFilterProgram::defaultLimits();
    limits.budgetMsec = 40;
    const char* both[] = {
        "fs_perlin(0, 0, 1, 1, 1, 0, 16, 1, 0, 0)",
        "fs_perlin(1, 1, 1, 1, 1, 0, 16, 1, 0.5, 0)",
        "fs_gaussian_blur(1e9)",
        "fs_gaussian_blur(40)",
        "fs_binary_halftone(1, 1)",
        "fs_binary_halftone(2, 1)",
        "fs_binary_halftone(3, 1)",
        "fs_binary(128)",
        "fs_binary_auto()",
        "fs_mosaic(1)",
        "fs_mosaic(65536)",
        "fs_duplicate(0) fs_blend(1, 0)",
        "fs_level(0.1, 0, 255, 0, 255)",
        "fs_inverse()",
        "fs_opacity_homogen(128)",
        "fs_opacity_posterize(2)",
        "fs_opacity_lowcut(128)",
    };
    const char* only8[] = {"fs_dilation(4096)", "fs_erosion(4096)", "fs_bilateral(1, 1, 16)"};
    const char* only32[] = {
        "fs_bilateral(1, 1, 16, 2)", "fs_extract_line(0.1, 0, 255, 0, 255)",
        "fs_hsv(180, 100, 100)",     "fs_posterize(2)",
        "fs_transparent()",          "fs_opaque()",
        "fs_grayscale_avg()",        "fs_grayscale_y()",
    };
    const char* selected[] = {"fs_mask()", "fs_duplicate(0) fs_blend(1, 0)", "fs_inverse()", "fs_opacity_homogen(128)"};
    for (const int32_t kind : {tolv::CMangaLayer::kind32, tolv::CMangaLayer::kind8}) {
        std::vector<std::string> calls(std::begin(both), std::end(both));
        if (kind == tolv::CMangaLayer::kind8)
            calls.insert(calls.end(), std::begin(only8), std::end(only8));
        else
            calls.insert(calls.end(), std::begin(only32), std::end(only32));
        const auto f = fullRangeDocument(kind, 1024);
        const auto stopsInTime = [&](const std::string& call) {
            const TEditDocumentState before = f->state();
            CMangaFilterProgram one;
            one.setLimits(limits);
            ASSERT_TRUE(one.load(("function main() " + call + " end").c_str())) << one.errorMessage();
            const int64_t start = SteppedClock::now();
            EXPECT_FALSE(one.runOnLayer(&f->doc, &f->events, &black, &white)) << call << " " << kind;
            EXPECT_LE(SteppedClock::now() - start, limits.budgetMsec * 6 / 5) << call << " " << kind;
            EXPECT_EQ(one.errorMessage(), tolv::CLuaSandbox::budgetMessage()) << call << " " << kind;
            EXPECT_EQ(f->state(), before) << call << " " << kind;
            EXPECT_EQ(f->entries(), 0) << call << " " << kind;
        };
        for (const std::string& call : calls)
            stopsInTime(call);
        ASSERT_TRUE(f->doc.activeSelectionMask()->mask.fillRect(0, 0, 1024, 1024, uint8_t(255)));
        for (const char* call : selected)
            stopsInTime(call);
        // The control: the same limits and clock let a call on one tile end well inside the budget, with
        // its change and its entry, so the stops above are the calls' own.
        const auto small = fullRangeDocument(kind, 64);
        const TEditDocumentState before = small->state();
        CMangaFilterProgram one;
        one.setLimits(limits);
        ASSERT_TRUE(one.load("function main() fs_inverse() end"));
        const int64_t start = SteppedClock::now();
        EXPECT_TRUE(one.runOnLayer(&small->doc, &small->events, &black, &white)) << one.errorMessage() << " " << kind;
        EXPECT_LT(SteppedClock::now() - start, limits.budgetMsec / 2) << kind;
        EXPECT_NE(small->state(), before) << kind;
        EXPECT_EQ(small->entries(), 1) << kind;
    }
    tolv::setMultiThreadEnabled(threads);
}

// Scratch images count against the script's memory cap at their whole size: a stack that would not fit
// stops the script with the memory message, a removed image gives its share back, and after a run the
// script holds no image's share.
TEST_F(FilterScriptTest, StackedImagesStopAtTheMemoryCap)
{
    tolv::CLuaSandbox::TLimits limits = CMangaFilterProgram::defaultLimits();
    // Two 4 MiB images of the 1024 x 1024 layer fit beside the script's own heap, a third does not.
    limits.memoryBytes = 10u << 20;
    const uint64_t layerBytes = uint64_t(1024) * 1024 * sizeof(uint32_t);
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"function main() for i = 1, 9 do fs_duplicate(0) end end", "fs_duplicate: not enough memory"},
        {"function main() for i = 1, 9 do fs_create() end end", "fs_create: not enough memory"},
        {"function main() fs_create() for i = 1, 9 do fs_duplicate() end end", "fs_duplicate: not enough memory"},
        {"function main() for i = 1, 30 do fs_duplicate(0) fs_remove() end end", ""},
        {"function main() fs_duplicate(0) fs_duplicate(0) end", ""},
    };
    const auto f = fullRangeDocument(tolv::CMangaLayer::kind32, 1024);
    const TEditDocumentState before = f->state();
    for (const auto& c : cases) {
        CMangaFilterProgram one;
        one.setLimits(limits);
        ASSERT_TRUE(one.load(c.source)) << c.source;
        EXPECT_EQ(one.runOnLayer(&f->doc, &f->events, &black, &white), *c.error == 0) << c.source;
        if (*c.error != 0) {
            EXPECT_NE(one.errorMessage().find(c.error), std::string::npos) << c.source << ": " << one.errorMessage();
        }
        EXPECT_LT(one.sandbox().memoryInUse(), layerBytes) << c.source;
        EXPECT_EQ(f->state(), before) << c.source;
    }
}
