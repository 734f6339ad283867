/*
 * Checks the starting values of the paint tool state, the behaviour of its colour pair, and how
 * its options pass through an ini file. The state tests work on the object alone. The settings
 * tests put a QSettings on an ini file in a temporary folder, run readRedudSettings or
 * writeRedudSettings over it and compare the state's fields afterwards. Each test builds its own
 * state, and the table-driven reading test builds a new file and state per row, so no result
 * depends on what ran before.
 */
#include "engine/paint/redud_state.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "engine/paint/redud_settings.h"

namespace {

TEST(RedudState, BrushesAndStrokeInputAtConstruction)
{
    tolv::CMangaRedudState state;
    // These are address comparisons: the state hands out pointers to its own brush members, not
    // copies, so a brush obtained this way lives no longer than the state.
    EXPECT_EQ(state.getBrush(), &state.defaultBrush);
    EXPECT_EQ(state.strokeInput.getBrush(), &state.defaultBrush);
    EXPECT_TRUE(state.defaultBrush.isPen());
    EXPECT_EQ(state.eraserBrush.kind, 3u);
    EXPECT_EQ(state.eraserBrush.minR, 0.0);
    EXPECT_EQ(state.cloneBrush.kind, 14u);
    EXPECT_EQ(state.cloneBrush.size, 30.0);
    EXPECT_EQ(state.cloneBrush.params.count, 4);
    state.setBrush(&state.eraserBrush);
    EXPECT_EQ(state.getBrush(), &state.eraserBrush);
    EXPECT_EQ(state.strokeInput.getBrush(), &state.defaultBrush); // bound separately
}

TEST(RedudState, OptionDefaults)
{
    const tolv::CMangaRedudState s;
    EXPECT_EQ(s.brushAntialias, 1);
    EXPECT_EQ(s.selectPenAntialias, 1);
    EXPECT_EQ(s.selectionAntialias, 0);
    EXPECT_EQ(s.shapeAntialias, 0);
    EXPECT_EQ(s.bucketRefusal, 1);
    EXPECT_EQ(s.wandMarkSelection, 1);
    EXPECT_EQ(s.bucketTolerance, 64u);
    EXPECT_EQ(s.wandTolerance, 64u);
    EXPECT_EQ(s.gradientColorMode, 1);
    EXPECT_EQ(s.curveOption, 1);
    EXPECT_EQ(s.pressureGamma, 1.0);
    EXPECT_EQ(s.nativePressure, 1.0);
    EXPECT_EQ(s.shapeLineWidth, 10.0);
    EXPECT_EQ(s.shapeOpacity, 255u);
    EXPECT_EQ(s.shapeCornerRatio, 1.0);
    EXPECT_EQ(s.selectionCornerRatio, 1.0);
    EXPECT_EQ(s.divideX, 4);
    EXPECT_EQ(s.divideY, 8);
    EXPECT_EQ(s.dotSize, 1);
    EXPECT_EQ(s.strokeCorrection, 0);
    EXPECT_EQ(s.taper.start, 0.5);
    EXPECT_EQ(s.taper.end, 0.5);
    EXPECT_EQ(s.taper.curve, 1);
    EXPECT_EQ(s.clonePattern32, nullptr);
    // The taper record already holds its 0.5 / 0.5 shares while the taper is off, because the
    // switch is a separate flag.
    EXPECT_FALSE(s.isTaperOn());
}

TEST(RedudState, ColoursStayOpaqueAndGiveTheirInkValues)
{
    tolv::CMangaRedudState state;
    // The first two greys are one step apart and sit on either side of the point where the one-bit
    // ink flips: ink 127 gives 0 and ink 128 gives 1.
    const struct {
        uint32_t colour;
        int ink8;
        int ink1;
    } cases[] = {
        {0xff808080, 127, 0},                       // 255 - 384 / 3
        {0xff7f7f7f, 128, 1},                       // 255 - 381 / 3
        {0x00000000, 255, 1},                       // alpha forced to 255
        {0xffffffff, 0, 0},   {0x80ff0000, 170, 1}, // 255 - 255 / 3
    };
    for (const auto& c : cases) {
        state.setForeColor(c.colour);
        EXPECT_EQ(state.getForeColor(), c.colour | 0xff000000u);
        EXPECT_EQ(state.getForeColor8(), c.ink8) << std::hex << c.colour;
        EXPECT_EQ(state.getForeColor1(), c.ink1) << std::hex << c.colour;
    }
    // Both inputs have alpha 0, so the checks after the swap also show that each colour was made
    // opaque when it was set.
    state.setForeColor(0x00123456);
    state.setBackColor(0x00abcdef);
    // Set to a non-default-looking 1 before the swaps to show that exchanging the two colours
    // leaves this selection alone.
    state.transparentColorSelected = 1;
    state.swapColors();
    EXPECT_EQ(state.getForeColor(), 0xffabcdefu);
    EXPECT_EQ(state.getBackColor(), 0xff123456u);
    state.swapColors();
    EXPECT_EQ(state.getForeColor(), 0xff123456u);
    EXPECT_EQ(state.transparentColorSelected, 1);
    state.resetColors();
    EXPECT_EQ(state.getForeColor(), 0xff000000u);
    EXPECT_EQ(state.getBackColor(), 0xffffffffu);
    state.taperFlag = 1;
    EXPECT_TRUE(state.isTaperOn());
    // A flag of 2 reads as off, so isTaperOn is not a plain test for non-zero.
    state.taperFlag = 2;
    EXPECT_FALSE(state.isTaperOn());
}

// The order of the members matters: settings is built from dir's path, and it is destroyed first,
// so its last write happens while the folder still exists.
struct RedudSettingsFile {
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("Config.ini")), QSettings::IniFormat};
};

TEST(RedudSettings, ValuesFromTheFileAreClampedOrRefused)
{
    // Two policies show in the expected values. Gamma and stroke correction are clamped to the
    // nearest limit (10 becomes 4.0, 55 becomes 40), while a number outside the range of dotPixel,
    // bucketExtend or divideY falls back to a default (7 becomes 1, 40 becomes 0, 0 becomes 8).
    // Text that is not a number also ends at the default.
    const struct {
        const char* key;
        QVariant value;
        // The lambdas capture nothing, so they convert to this plain function pointer; integer
        // fields are widened to double to let one table serve both kinds.
        double (*read)(const tolv::CMangaRedudState&);
        double expected;
    } cases[] = {
        {"env/brushPressureGamma", 10, [](const auto& s) { return s.pressureGamma; }, 4.0},
        {"env/brushPressureGamma", 0.1, [](const auto& s) { return s.pressureGamma; }, 0.2},
        {"env/brushPressureGamma", 2.5, [](const auto& s) { return s.pressureGamma; }, 2.5},
        {"env/brushPressureGamma", "abc", [](const auto& s) { return s.pressureGamma; }, 1.0},
        {"env/brushPressureGamma", "nan", [](const auto& s) { return s.pressureGamma; }, 1.0},
        {"tool/brushCorrection", 55, [](const auto& s) { return double(s.strokeCorrection); }, 40},
        {"tool/brushCorrection", -3, [](const auto& s) { return double(s.strokeCorrection); }, 0},
        {"tool/brushCorrection", 12, [](const auto& s) { return double(s.strokeCorrection); }, 12},
        {"tool/brushCorrection", "abc", [](const auto& s) { return double(s.strokeCorrection); }, 0},
        {"tool/dotPixel", 3, [](const auto& s) { return double(s.dotSize); }, 3},
        {"tool/dotPixel", 7, [](const auto& s) { return double(s.dotSize); }, 1},
        {"tool/dotPixel", 2.5, [](const auto& s) { return double(s.dotSize); }, 1},
        {"tool/bucketExtend", -5, [](const auto& s) { return double(s.bucketExtend); }, -5},
        {"tool/bucketExtend", 40, [](const auto& s) { return double(s.bucketExtend); }, 0},
        {"tool/wandExtend", "x", [](const auto& s) { return double(s.wandExtend); }, 0},
        {"tool/divideX", 100, [](const auto& s) { return double(s.divideX); }, 100},
        {"tool/divideY", 0, [](const auto& s) { return double(s.divideY); }, 8},
        {"tool/divideUnitX", 1, [](const auto& s) { return double(s.divideUnitX); }, 1},
        {"tool/divideUnitY", 2, [](const auto& s) { return double(s.divideUnitY); }, 0},
        {"tool/spoitTarget", 1, [](const auto& s) { return double(s.spoitTarget); }, 1},
        {"tool/brushAA", 0, [](const auto& s) { return double(s.brushAntialias); }, 0},
        {"tool/brushAA", "yes", [](const auto& s) { return double(s.brushAntialias); }, 1},
        {"tool/selectPenAA", 5, [](const auto& s) { return double(s.selectPenAntialias); }, 1},
        {"tool/fillAA", 1, [](const auto& s) { return double(s.shapeAntialias); }, 1},
        {"tool/lassoEraserAllLayers", 1, [](const auto& s) { return double(s.lassoEraseAllLayers); }, 1},
        {"tool/eraserEdge", 1, [](const auto& s) { return s.eraserBrush.minR; }, 0.5},
        {"tool/eraserEdge", 1, [](const auto& s) { return double(s.eraserBrush.softEdge); }, 1},
        {"tool/eraserEdge", -1, [](const auto& s) { return double(s.eraserBrush.softEdge); }, 0},
    };
    for (const auto& c : cases) {
        // With a new file holding one key and a new state, a refused value can only show up as the
        // default.
        RedudSettingsFile file;
        file.settings.setValue(QLatin1String(c.key), c.value);
        tolv::CMangaRedudState state;
        tolv::readRedudSettings(state, file.settings);
        EXPECT_EQ(c.read(state), c.expected) << c.key << " " << c.value.toString().toStdString();
    }
}

TEST(RedudSettings, WriteClampsTheCorrectionAndReadsBack)
{
    RedudSettingsFile file;
    tolv::CMangaRedudState written;
    written.strokeCorrection = 55;
    written.dotSize = 2;
    written.bucketExtend = -7;
    written.pressureGamma = 0.5;
    written.selectPenAntialias = 0;
    // Only the flag is set here and minR stays 0.0. The 0.5 found after reading back is therefore
    // worked out from the flag on reading.
    written.eraserBrush.softEdge = 1;
    tolv::writeRedudSettings(written, file.settings);
    // Writing corrects the state itself and not just the stored number, so the caller's object
    // changes.
    EXPECT_EQ(written.strokeCorrection, 40);
    // Pushes unsaved values out to the file, so the second object does not depend on when the
    // first would have flushed by itself.
    file.settings.sync();

    QSettings again(file.settings.fileName(), QSettings::IniFormat);
    tolv::CMangaRedudState read;
    tolv::readRedudSettings(read, again);
    EXPECT_EQ(read.strokeCorrection, 40);
    EXPECT_EQ(read.dotSize, 2);
    EXPECT_EQ(read.bucketExtend, -7);
    EXPECT_EQ(read.pressureGamma, 0.5);
    EXPECT_EQ(read.selectPenAntialias, 0);
    EXPECT_EQ(read.eraserBrush.minR, 0.5);
}

} // namespace
