/*
 * Checks the brush record and its parameter table against written-out expected numbers. Choosing a
 * kind fills the table and the flags that go with it, and the later queries (soft stroke, plain
 * opacity, size at a pressure, tip lookups) are answered from that state. The tests therefore look
 * at when the table is refilled, what a setter leaves untouched and where values are clamped. The
 * last test covers the one thing records share: a tip set they point to but do not own.
 */
#include "engine/paint/brush_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/paint/brush_tip_set.h"

namespace {

// Expected numbers for one parameter. min, max and def are in stored units; offset is what gets
// added for display, so the angle's stored 0..100 with offset -50 reads as -50..50.
struct TBrushParamRow {
    std::u16string label;
    int32_t min, max, def, offset;
};

struct TBrushKindRow {
    uint32_t kind;
    const char* typeName;
    std::vector<TBrushParamRow> params;
    // Expected flag after choosing the kind on a fresh record. It is 1 for kinds 11 to 13 only,
    // which is why those kinds fail the plain opacity check in KindPredicates.
    uint8_t pressTrans;
};

const std::u16string kRotate = u"ストロークに合わせて回転";
const std::u16string kAngle = u"回転角度";
const std::u16string kRandomTurn = u"ランダム回転";
const std::u16string kForeColour = u"前景色の適用";

// Rows are in parameter index order, and that order is part of the contract: other tests address
// parameters by number, for instance value[2] as the bitmap angle. Inserting a parameter in the
// middle shifts those indexes and the slots the legacy conversions write to.
std::vector<TBrushKindRow> brushKindRows()
{
    return {
        {0, "pen", {}, 0},
        {1, "air", {}, 0},
        {2, "wc", {{u"周辺影響", 0, 100, 70, 0}, {u"色補充", 0, 100, 30, 0}}, 0},
        {3, "erase", {}, 0},
        {4, "edge", {{u"ふち幅", 5, 80, 25, 0}}, 0},
        {5, "edge2", {{u"ふち幅 (px)", 1, 100, 2, 0}}, 0},
        {6, "blur", {{u"ぼかし量", 0, 100, 40, 0}}, 0},
        {7, "finger", {}, 0},
        {8, "mix", {}, 0},
        {9, "program", {}, 0},
        {10,
         "bitmap",
         {{u"描画間隔", 2, 100, 50, 0},
          {kRotate, 0, 1, 1, 0},
          {kAngle, 0, 100, 50, -50},
          {kRandomTurn, 0, 100, 0, 0},
          {kForeColour, 0, 1, 1, 0},
          {u"色ジッター", 0, 100, 0, 0},
          {u"色相ジッター", 0, 100, 0, 0}},
         0},
        {11,
         "bitmapwc",
         {{u"描画間隔", 2, 100, 25, 0},
          {kRotate, 0, 1, 1, 0},
          {kAngle, 0, 100, 50, -50},
          {kRandomTurn, 0, 100, 0, 0},
          {u"混ざりやすさ", 0, 100, 70, 0},
          {u"色補充", 0, 100, 30, 0}},
         1},
        {12,
         "scatter",
         {{u"散布強さ", 1, 100, 20, 0},
          {u"粒子サイズ", 5, 100, 30, 0},
          {u"粒子ランダム", 0, 100, 20, 0},
          {kRotate, 0, 1, 1, 0},
          {kAngle, 0, 100, 50, -50},
          {kRandomTurn, 0, 100, 100, 0},
          {kForeColour, 0, 1, 1, 0},
          {u"色ジッター", 0, 100, 40, 0},
          {u"色相ジッター", 0, 100, 0, 0}},
         1},
        {13,
         "scatterwc",
         {{u"散布強さ", 1, 100, 80, 0},
          {u"粒子サイズ", 5, 100, 50, 0},
          {u"粒子ランダム", 0, 100, 20, 0},
          {kRotate, 0, 1, 1, 0},
          {kAngle, 0, 100, 50, -50},
          {kRandomTurn, 0, 100, 100, 0},
          {u"混ざりやすさ", 0, 100, 70, 0},
          {u"色補充", 0, 100, 30, 0}},
         1},
        {14,
         "pattern",
         {{kForeColour, 0, 1, 0, 0},
          {u"ランダムずらし", 0, 100, 0, 0},
          {u"ずらし方向を固定", 0, 1, 0, 0},
          {u"ずらし方向", 0, 100, 0, 0}},
         0},
        {15,
         "roller",
         {{u"色の適用", 0, 1, 1, 0},
          {u"色相", 0, 100, 0, 0},
          {u"色相ジッター", 0, 100, 0, 0},
          {u"一巡だけ描画", 0, 1, 0, 0},
          {u"繰り返し描画", 0, 1, 1, 0},
          {u"ランダム描画", 0, 1, 0, 0}},
         0},
    };
}

TEST(BrushInfo, NewRecordIsAPlainPen)
{
    const tolv::TBrushInfo b;
    EXPECT_EQ(b.kind, 0u);
    EXPECT_TRUE(b.isPen());
    EXPECT_EQ(b.name, u"NONAME");
    EXPECT_EQ(b.size, 10.0);
    EXPECT_EQ(b.storedSize, 10.0);
    EXPECT_EQ(b.group, -1);
    EXPECT_EQ(b.alpha, 1.0);
    EXPECT_EQ(b.minR, 0.0);
    EXPECT_EQ(b.pressWidth, 1);
    EXPECT_EQ(b.pressTrans, 0);
    EXPECT_EQ(b.control, 1.0);
    EXPECT_EQ(b.correction, -1);
    EXPECT_EQ(b.lineOption, 1);
    EXPECT_EQ(b.cloudId, -1);
    EXPECT_EQ(b.params.count, 0);
    EXPECT_EQ(b.tips, nullptr);
    EXPECT_EQ(b.tipCount(), 0);
    EXPECT_EQ(b.firstTip(), nullptr);
    // With no tip set attached, lookups return null instead of failing, so callers must check the
    // pointer before using it.
    double scale = 0;
    EXPECT_EQ(b.tipAt(3, scale), nullptr);
    // Unused parameters hold the reset values.
    EXPECT_EQ(b.params.label[0], u"name");
    EXPECT_EQ(b.params.hint[9], u"hint");
    EXPECT_EQ(b.params.value[9], 50);
    EXPECT_EQ(b.params.reserved[9], -1);
}

TEST(BrushInfo, EveryKindDefinesItsParameterTable)
{
    for (const TBrushKindRow& row : brushKindRows()) {
        tolv::TBrushInfo b;
        b.setKind(row.kind);
        EXPECT_EQ(b.kind, row.kind);
        EXPECT_STREQ(tolv::brushKindTypeName(row.kind), row.typeName);
        // Stops the test on a mismatch, because the loop below indexes the table by the expected
        // row's length.
        ASSERT_EQ(b.params.count, int32_t(row.params.size())) << row.typeName;
        EXPECT_EQ(b.pressTrans, row.pressTrans) << row.typeName;
        for (size_t i = 0; i < row.params.size(); ++i) {
            const TBrushParamRow& p = row.params[i];
            EXPECT_EQ(b.params.label[i], p.label) << row.typeName << i;
            EXPECT_EQ(b.params.min[i], p.min) << row.typeName << i;
            EXPECT_EQ(b.params.max[i], p.max) << row.typeName << i;
            EXPECT_EQ(b.params.def[i], p.def) << row.typeName << i;
            // The record is new for each row, so value equals def here. A record already of this
            // kind would keep its edited values.
            EXPECT_EQ(b.params.value[i], p.def) << row.typeName << i;
            EXPECT_EQ(b.params.offset[i], p.offset) << row.typeName << i;
            // Only two roller parameters, repeated drawing (4) and random drawing (5), carry this
            // mark.
            EXPECT_EQ(b.params.needsTips[i], row.kind == 15 && (i == 4 || i == 5)) << row.typeName << i;
            EXPECT_EQ(b.params.hint[i], u"hint");
            // A parameter counts as a switch purely by its range 0..1; there is no separate type
            // field to keep in step.
            EXPECT_EQ(b.params.isSwitch(int32_t(i)), p.min == 0 && p.max == 1);
        }
        EXPECT_EQ(b.usesTipImage(), row.kind >= 10);
    }
    // 16 is the first number past the last kind; an unknown kind gives an empty string, not null.
    EXPECT_STREQ(tolv::brushKindTypeName(16), "");
}

TEST(BrushInfo, SameKindKeepsValuesAndAnotherKindRestoresDefaults)
{
    tolv::TBrushInfo b;
    b.setBitmapKind();
    b.params.value[0] = 7;
    b.params.value[2] = 90;
    // Choosing the current kind again must not refill the table, or the edited 7 would return to
    // the default 50.
    b.setKind(10);
    EXPECT_EQ(b.params.value[0], 7);
    b.setKind(99); // no such kind
    EXPECT_EQ(b.kind, 10u);
    EXPECT_EQ(b.params.value[2], 90);
    // The bitmap brush shows its angle default as 0.
    EXPECT_EQ(b.params.def[2] + b.params.offset[2], 0);

    // The edge kind has one parameter, so it writes slot 0 and leaves the 90 in slot 2. Code that
    // reads past count sees such leftovers.
    b.setEdgeKind();
    EXPECT_EQ(b.params.count, 1);
    // Beyond the count, parameters keep what they held.
    EXPECT_EQ(b.params.value[2], 90);
    // This is a real change of kind, edge to bitmap, so both edited values go back to their
    // default of 50.
    b.setBitmapKind();
    EXPECT_EQ(b.params.value[0], 50);
    EXPECT_EQ(b.params.value[2], 50);

    // The pattern setter writes labels and values only: offset, reserved and needsTips stay.
    b.setRibbonKind();
    b.params.offset[1] = 9;
    b.params.reserved[2] = 4;
    b.setPatternKind();
    EXPECT_EQ(b.params.offset[1], 9);
    EXPECT_EQ(b.params.reserved[2], 4);
    // Set by the ribbon setter and outside the pattern's four parameters, so it survives the
    // switch.
    EXPECT_EQ(b.params.needsTips[4], 1);
    EXPECT_EQ(b.params.value[1], 0);
}

TEST(BrushInfo, BitmapBrushFromATipFile)
{
    // From a fresh pen (small, no width ratio) and from a bitmap brush whose spacing was changed:
    // the kind's table is set up only when the kind changes.
    struct Case {
        bool alreadyBitmap;
        int32_t spacing;
    };
    for (const Case c : {Case{false, 50}, Case{true, 7}}) {
        tolv::TBrushInfo b;
        if (c.alreadyBitmap) {
            b.setBitmapKind();
            b.params.value[0] = 7;
        }
        // setSize leaves storedSize alone, so both are set to 3 by hand; the 70 expected below
        // then proves that the call replaces both.
        b.setSize(3.0);
        b.storedSize = 3.0;
        b.initBitmapBrush(u"1765000000_leaf.png", u"leaf");
        EXPECT_EQ(b.kind, 10u);
        EXPECT_EQ(b.tipFile, u"1765000000_leaf.png");
        EXPECT_EQ(b.name, u"leaf");
        EXPECT_EQ(b.minR, 0.8);
        EXPECT_EQ(b.size, 70.0);
        EXPECT_EQ(b.storedSize, 70.0);
        EXPECT_EQ(b.params.value[0], c.spacing);
    }
}

TEST(BrushInfo, SizeRatioAndPressure)
{
    tolv::TBrushInfo b;
    const struct {
        double in, out;
    } sizes[] = {{0.5, 1}, {5000, 1000}, {37.5, 37.5}, {1, 1}, {1000, 1000}, {-3, 1}};
    for (const auto& c : sizes) {
        // Sizes are clamped to 1..1000 and the clamped size is returned: 0.5 and -3 give 1, 5000
        // gives 1000.
        EXPECT_EQ(b.setSize(c.in), c.out);
        EXPECT_EQ(b.size, c.out);
        EXPECT_EQ(b.storedSize, 10.0);
    }
    b.setMinR(1.5);
    EXPECT_EQ(b.minR, 1.0);
    b.setMinR(-0.5);
    EXPECT_EQ(b.minR, 0.0);

    b.setBasics(20.0, 1, 0, 0.25);
    EXPECT_EQ(b.storedSize, 20.0);
    const struct {
        uint8_t pressWidth;
        double pressure, scaled;
    } pressures[] = {{1, 0.0, 5.0}, {1, 1.0, 20.0}, {1, 0.5, 12.5}, {0, 0.0, 20.0}, {0, 0.3, 20.0}};
    // The width ratio 0.25 is the share left at zero pressure: 20 x 0.25 = 5. At pressure 0.5 the
    // result is 20 x (0.25 + 0.75 x 0.5) = 12.5. With pressWidth 0 the pressure is ignored and the
    // size stays 20.
    for (const auto& c : pressures) {
        b.pressWidth = c.pressWidth;
        EXPECT_DOUBLE_EQ(b.scaleByPressure(20.0, c.pressure), c.scaled);
        EXPECT_DOUBLE_EQ(b.getSizeAtPressure(c.pressure), c.scaled);
    }
    EXPECT_EQ(b.pressureCurve(-0.1), 0.0);
    EXPECT_EQ(b.pressureCurve(0.5), 0.5);
    // control bends the curve: at 1 the pressure 0.5 comes back unchanged, at 2 it becomes 0.5 x
    // 0.5 = 0.25.
    b.control = 2.0;
    EXPECT_DOUBLE_EQ(b.pressureCurve(0.5), 0.25);
}

TEST(BrushInfo, KindPredicates)
{
    // Per kind: soft stroke without and with the soft edge, build-up without and with it.
    const struct {
        uint32_t kind;
        bool soft, softWithEdge, buildUp, buildUpWithEdge, waterColour, plain;
    } cases[] = {
        {0, false, false, false, false, false, true},  {1, true, true, true, true, false, true},
        {2, false, true, true, true, true, true},      {3, false, true, false, true, false, true},
        {6, true, true, false, false, false, true},    {7, true, true, false, false, false, true},
        {11, false, false, false, false, true, false}, {13, false, false, false, false, true, false},
        {14, false, true, false, false, false, true},  {15, false, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        tolv::TBrushInfo b;
        b.setKind(c.kind);
        EXPECT_EQ(b.isSoftStroke(), c.soft) << c.kind;
        EXPECT_EQ(b.isBuildUpKind(), c.buildUp) << c.kind;
        EXPECT_EQ(b.isWaterColorKind(), c.waterColour) << c.kind;
        EXPECT_EQ(b.isPlainOpacity(), c.plain) << c.kind; // kinds 11..13 switch pressTrans on
        // Switched on only after the first round of checks, since the same record serves both.
        // Kinds 2 and 3 become soft through it, while kinds 11 and 13 do not react.
        b.softEdge = 1;
        EXPECT_EQ(b.isSoftStroke(), c.softWithEdge) << c.kind;
        EXPECT_EQ(b.isBuildUpKind(), c.buildUpWithEdge) << c.kind;
    }
    tolv::TBrushInfo b;
    // Opacity must be full to count as plain; 0.999 is not rounded up.
    b.alpha = 0.999;
    EXPECT_FALSE(b.isPlainOpacity());
    EXPECT_TRUE(tolv::TBrushInfo().isPen());
    b.setBlurKind();
    EXPECT_TRUE(b.isBlur());
}

TEST(BrushInfo, ClampAndLegacyConversions)
{
    tolv::TBrushParamTable t;
    // The untouched value 50 is first raised to 60 and then cut to 40. Applying max before min
    // would end at 60.
    t.min[0] = 60;
    t.max[0] = 40;
    t.value[1] = -5;
    t.value[2] = 500;
    t.clampValues();
    EXPECT_EQ(t.value[0], 40); // max wins over a larger min
    EXPECT_EQ(t.value[1], 0);
    EXPECT_EQ(t.value[2], 100);
    t.setParam(10, 1, 2, 3); // outside the table: nothing
    t.resetParam(-1);
    EXPECT_FALSE(t.isSwitch(10));

    using Convert = void (tolv::TBrushParamTable::*)();
    // Mostly distinct numbers, so each move can be traced. The bitmap conversions turn the switch
    // in slot 2 into a strength in slot 3 (1 x 100 = 100) and put the neutral angle 50 in slot 2.
    // The scatter ones put that 50 in slot 4 and move 33 and 44 from slots 4 and 5 to 6 and 7.
    const int32_t old[10] = {11, 1, 1, 0, 33, 44, 55, 66, 77, 88};
    const struct {
        Convert convert;
        int32_t expected[10];
    } cases[] = {
        {&tolv::TBrushParamTable::convertLegacyBitmapOptions, {11, 1, 50, 100, 0, 0, 0, 66, 77, 88}},
        {&tolv::TBrushParamTable::convertLegacyBitmapWaterColorOptions, {11, 1, 50, 100, 0, 33, 55, 66, 77, 88}},
        {&tolv::TBrushParamTable::convertLegacyScatterOptions, {11, 1, 1, 0, 50, 0, 33, 44, 55, 88}},
        {&tolv::TBrushParamTable::convertLegacyScatterWaterColorOptions, {11, 1, 1, 0, 50, 0, 33, 44, 77, 88}},
    };
    for (const auto& c : cases) {
        tolv::TBrushParamTable p;
        std::copy(old, old + 10, p.value);
        (p.*c.convert)();
        for (int32_t i = 0; i < 10; ++i)
            EXPECT_EQ(p.value[i], c.expected[i]) << i;
    }
    // A switch value from a damaged file does not overflow.
    tolv::TBrushParamTable big;
    // Times 100 this would be 200000000000, beyond 32 bits, so the result stops at the largest
    // int32_t.
    big.value[2] = 2000000000;
    big.convertLegacyBitmapOptions();
    EXPECT_EQ(big.value[3], INT32_MAX);
}

TEST(BrushInfo, CopiesShareTheTipSetAndLeaveItAlive)
{
    auto tips = std::make_unique<tolv::TBrushTipSet>();
    tolv::CImage32 image(8, 4);
    image.fill(0xff000000);
    ASSERT_TRUE(tips->setTip(&image, 1));
    tolv::TBrushInfo original;
    original.setScatterKind();
    // The record only borrows the set; the unique_ptr above owns it and must outlive the records
    // that use it.
    original.tips = tips.get();
    original.name = u"dots";
    original.mix.c0 = 12.0;
    {
        auto copy = std::make_unique<tolv::TBrushInfo>(original);
        EXPECT_EQ(copy->tips, tips.get());
        EXPECT_EQ(copy->name, u"dots");
        EXPECT_EQ(copy->kind, 12u);
        EXPECT_EQ(copy->params.def[1], 30);
        EXPECT_EQ(copy->mix.c0, 0.0); // the stroke's paint is not copied
        tolv::TBrushInfo assigned;
        assigned = *copy;
        EXPECT_EQ(assigned.tips, tips.get());
        // Self-assignment must leave the record intact, including its string.
        assigned = assigned;
        EXPECT_EQ(assigned.name, u"dots");
    }
    // Both copies are gone; the set is intact.
    EXPECT_EQ(original.tipCount(), 2);
    double scale = 0;
    EXPECT_EQ(original.tipAt(1, scale)->width, 8);
    // Slot 0 still holds the 1 x 1 placeholder, yet the scale is 1, so the tip's side of 8 is not
    // measured against it.
    EXPECT_EQ(scale, 1.0);
    EXPECT_EQ(original.firstTip()->width, 1);
}

} // namespace
