/*
 * Checks how the noise dialog ties its controls to a shared noise record, to the active layer and
 * to the undo history. Blend mode, opacity and, on 8-bit layers, colour go to the layer while the
 * dialog is open; accept() records what changed as one undo group, and reject() puts the
 * attributes back. Presets, JSON, the clipboard and the random button are further ways to fill the
 * same controls. Tests that set the opacity slider in code call onLayerAlphaChanged() afterwards
 * to carry the value to the layer.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QJsonDocument>

#include <cmath>

#include "engine/base/unit_conversion.h"
#include "engine/document/manga_engine.h"
#include "engine/filter/noise_param.h"
#include "engine/history/undo_kind.h"
#include "engine/paint/redud_state.h"
#include "tests/ui/filters/filter_test_support.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/common/widget_color_button.h"
#include "ui/common/widget_double_spin_slider.h"
#include "ui/common/widget_spin_slider.h"
#include "ui/filters/dialog_filter_noise_perlin.h"

namespace {

using filter_test::FilterDialogTest;
using tolv::UndoKind;

class NoiseDialogTest : public FilterDialogTest {
protected:
    void SetUp() override
    {
        FilterDialogTest::SetUp();
        tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
        // The engine instance is shared by the whole process, so both colours are set before each
        // test instead of being inherited from an earlier one. They differ, so a mix-up of the two
        // would show.
        state.setForeColor(0xFF102030u);
        state.setBackColor(0xFFE0D0C0u);
    }
    // The kinds of the newest entries, newest last.
    std::vector<UndoKind> newestKinds(int32_t count)
    {
        const tolv::CMangaUndo& history = *canvasEngine(*canvas).history;
        std::vector<UndoKind> kinds;
        // Counts down to 1 because the head is the position after the newest entry: with the head
        // at 5 and a count of 3 it reads entries 2, 3 and 4. The history must hold at least count
        // entries, which is why the callers assert undoCount() first.
        for (int32_t i = count; i >= 1; --i)
            kinds.push_back(history.entryAt(history.getHead() - i).kind);
        return kinds;
    }
    static void choosePreset(DialogFilterNoisePerlin& dialog, int data)
    {
        // Looks the preset up by its data number, not by its place in the list. An unknown number
        // gives index -1, which clears the selection instead of choosing a preset.
        dialog.presets()->setCurrentIndex(dialog.presets()->findData(data));
    }
};

TEST_F(NoiseDialogTest, OpensOnTheSharedRecordAndTheLayer)
{
    open(8, 8);
    // Set before the dialog is built, since it takes its opening values from the layer.
    layer().attributes.alpha = 128;
    layer().attributes.mode = 4; // not offered: the list keeps its first entry, the layer its mode
    DialogFilterNoisePerlin dialog(window->current);
    EXPECT_EQ(dialog.xZoom()->value(), 128);
    EXPECT_EQ(dialog.octave()->value(), 4);
    EXPECT_EQ(dialog.persistence()->value(), 50);
    EXPECT_EQ(dialog.cutOff()->value(), 20);
    EXPECT_EQ(dialog.gamma()->value(), 1.0);
    // 128 x 100 / 255 = 50.2, truncated.
    EXPECT_EQ(dialog.opacity()->value(), 50);
    EXPECT_EQ(dialog.blend()->currentIndex(), 0);
    EXPECT_EQ(layer().attributes.mode, 4);
    EXPECT_EQ(dialog.foreColor()->color(), 0xFF102030u);
    ASSERT_NE(dialog.bgColor(), nullptr);
    EXPECT_EQ(dialog.bgColor()->color(), 0xFFE0D0C0u);
    // The dialog is not shown here, so isVisible() would be false for every child. isVisibleTo()
    // tells whether the group would appear once the dialog does.
    EXPECT_FALSE(dialog.detailGroup()->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.levels()->isEnabled());
    EXPECT_EQ(dialog.settingsDirectory(), QStringLiteral("dialogSettings/DialogFilterBase/DialogFilterNoisePerlin/"));
    EXPECT_EQ(dialog.presets()->count(), 13);
    EXPECT_EQ(dialog.blend()->count(), 17);
    dialog.reject();
}

// Opacity away and back leaves the layer as it was: OK records the group with the pixel entry only.
TEST_F(NoiseDialogTest, OpacityAwayAndBackRecordsNoAttributeEntry)
{
    open(8, 8);
    // Full opacity survives the trip through whole percent: 255 shows as 100 and returns as 255.
    // An alpha of 128 would show as 50 and come back as 127.
    ASSERT_EQ(layer().attributes.alpha, 255);
    const std::vector<uint32_t> before = pixels(layer().image32);
    const int32_t entries = undoCount();
    DialogFilterNoisePerlin dialog(window->current);
    EXPECT_EQ(dialog.opacity()->value(), 100);
    dialog.opacity()->setValue(50);
    dialog.onLayerAlphaChanged();
    EXPECT_EQ(layer().attributes.alpha, 127); // 50 x 255 / 100, truncated
    dialog.opacity()->setValue(1);
    dialog.onLayerAlphaChanged();
    // 1 x 255 / 100 = 2.55, truncated.
    EXPECT_EQ(layer().attributes.alpha, 2);
    dialog.opacity()->setValue(100);
    dialog.onLayerAlphaChanged();
    EXPECT_EQ(layer().attributes.alpha, 255);
    dialog.accept();
    // Begin, pixels, end. The opacity was moved three times, but what counts is that it ends where
    // it started.
    ASSERT_EQ(undoCount(), entries + 3);
    EXPECT_EQ(newestKinds(3), (std::vector<UndoKind>{UndoKind::groupBegin, UndoKind::region32, UndoKind::groupEnd}));
    EXPECT_NE(pixels(layer().image32), before);
}

TEST_F(NoiseDialogTest, ABlendChangeIsRecordedWithTheNoiseAndUndoneTogether)
{
    open(8, 8);
    const std::vector<uint32_t> before = pixels(layer().image32);
    const int32_t entries = undoCount();
    DialogFilterNoisePerlin dialog(window->current);
    // findData() searches by mode number, which need not equal the position in the list. The new
    // mode reaches the layer at once, with no handler called by hand.
    dialog.blend()->setCurrentIndex(dialog.blend()->findData(7));
    EXPECT_EQ(layer().attributes.mode, 7);
    dialog.accept();
    ASSERT_EQ(undoCount(), entries + 4);
    EXPECT_EQ(
        newestKinds(4),
        (std::vector<UndoKind>{UndoKind::groupBegin, UndoKind::attributes, UndoKind::region32, UndoKind::groupEnd}));
    // One undo() takes back all four entries, because the group markers make them a single step.
    ASSERT_TRUE(canvas->undo());
    EXPECT_EQ(layer().attributes.mode, 1);
    EXPECT_EQ(pixels(layer().image32), before);
}

TEST_F(NoiseDialogTest, CancelPutsTheLayerAttributesBack)
{
    open(8, 8);
    const std::vector<uint32_t> before = pixels(layer().image32);
    const int32_t entries = undoCount();
    DialogFilterNoisePerlin dialog(window->current);
    dialog.blend()->setCurrentIndex(dialog.blend()->findData(12));
    dialog.opacity()->setValue(30);
    dialog.onLayerAlphaChanged();
    EXPECT_EQ(layer().attributes.mode, 12);
    // Drops the requests made by the live changes, so that the ones checked below come from
    // reject().
    window->refreshes.clear();
    dialog.reject();
    EXPECT_EQ(layer().attributes.mode, 1);
    EXPECT_EQ(layer().attributes.alpha, 255);
    EXPECT_EQ(undoCount(), entries);
    EXPECT_EQ(pixels(layer().image32), before);
    // The layer list's entry shows the attributes put back: LAYER.
    ASSERT_FALSE(window->refreshes.empty());
    EXPECT_EQ(window->refreshes.front(), 0x001u);
}

TEST_F(NoiseDialogTest, SketchSetsOverlayAtOpacity150AndTurnsPosterizationOff)
{
    open(8, 8);
    DialogFilterNoisePerlin dialog(window->current);
    // Switched on first, so that the preset has something to turn off.
    dialog.posterization()->setChecked(true);
    dialog.onValueChanged();
    EXPECT_TRUE(dialog.levels()->isEnabled());
    choosePreset(dialog, 104);
    EXPECT_EQ(layer().attributes.mode, 6);
    EXPECT_EQ(layer().attributes.alpha, 150); // 59 x 255 / 100 = 150.45
    EXPECT_EQ(dialog.rotate()->value(), -30);
    // The control holds degrees, the record radians.
    EXPECT_DOUBLE_EQ(DialogFilterNoisePerlin::sharedParam().angle, -30 * M_PI / 180);
    EXPECT_EQ(dialog.xZoom()->value(), 16);
    EXPECT_EQ(DialogFilterNoisePerlin::sharedParam().denomY, 512.0);
    EXPECT_EQ(DialogFilterNoisePerlin::sharedParam().persistence, 0.9);
    EXPECT_EQ(DialogFilterNoisePerlin::sharedParam().cutoff, 0.6);
    EXPECT_FALSE(dialog.posterization()->isChecked());
    EXPECT_EQ(dialog.levels()->value(), 8);
    EXPECT_FALSE(dialog.levels()->isEnabled());
    // "Flame" gives its colours to the noise record.
    choosePreset(dialog, 101);
    EXPECT_EQ(DialogFilterNoisePerlin::sharedParam().foreColor, 0xFFFF1300u);
    EXPECT_EQ(DialogFilterNoisePerlin::sharedParam().backColor, 0xFFFFB200u);
    // The preset brings its own blend mode, so nothing of the overlay set by the one before
    // remains.
    EXPECT_EQ(layer().attributes.mode, 1);
    EXPECT_EQ(dialog.defaultPresetNote(), QStringLiteral("Blend: Normal\nOpacity: 100%"));
    dialog.reject();
}

TEST_F(NoiseDialogTest, PosterizationLevelsFromJson)
{
    open(8, 8);
    DialogFilterNoisePerlin dialog(window->current);
    struct Case {
        const char* json;
        bool checked;
        int levels;
    };
    // The level is clamped to 2..64 separately from the on/off choice: 100 gives 64 and stays on,
    // 256 also gives 64 but switches posterization off, and 0 gives 2. A missing key means off,
    // with the level at 8.
    const Case cases[] = {
        {R"({"pStep":100})", true, 64},
        {R"({"pStep":256})", false, 64},
        {R"({"pStep":5})", true, 5},
        {R"({"pStep":0})", true, 2},
        {R"({})", false, 8},
    };
    for (const Case& c : cases) {
        // One dialog serves all the cases, so each must also replace what the last one left: the
        // empty object has to switch off the posterization that {"pStep":0} turned on and move the
        // level from 2 to 8.
        dialog.fromJson(QJsonDocument::fromJson(QByteArray(c.json)).object());
        EXPECT_EQ(dialog.posterization()->isChecked(), c.checked) << c.json;
        EXPECT_EQ(dialog.levels()->value(), c.levels) << c.json;
        EXPECT_EQ(dialog.levels()->isEnabled(), c.checked) << c.json;
    }
    dialog.fromJson(QJsonDocument::fromJson(R"({"pStep":7})").object());
    EXPECT_EQ(dialog.toJson().value(QStringLiteral("pStep")).toInt(), 7);
    // The JSON held only pStep. A missing opacity counts as 0, hence 0%, and a missing blend mode
    // reads as Normal.
    EXPECT_EQ(dialog.defaultPresetNote(), QStringLiteral("Blend: Normal\nOpacity: 0%\nPosterization: 7"));
    dialog.reject();
}

TEST_F(NoiseDialogTest, CopyThenRestoreReproducesEveryControl)
{
    open(8, 8);
    DialogFilterNoisePerlin dialog(window->current);
    choosePreset(dialog, 109);
    // Fractional values, which would show digits lost on the way through the text.
    dialog.gamma()->setValue(2.37);
    dialog.variation()->setValue(12.345);
    dialog.posterization()->setChecked(true);
    dialog.levels()->setValue(12);
    dialog.onValueChanged();
    const TNoiseSettings copied = dialog.settings();
    dialog.toClipboard();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("\n#KesvNoiseFilter")));
    choosePreset(dialog, 103);
    // Makes sure that the restore below has something to bring back.
    EXPECT_NE(dialog.settings(), copied);
    dialog.fromClipboard();
    EXPECT_EQ(dialog.settings(), copied);
    // 70 x 255 / 100 = 178.5, truncated.
    EXPECT_EQ(layer().attributes.alpha, 178); // 70 %
    // The same object over several lines is not taken.
    QGuiApplication::clipboard()->setText(QStringLiteral("{\n\"x\": 3,\n\"layer_alpha\": 10\n}"));
    dialog.fromClipboard();
    EXPECT_EQ(dialog.settings(), copied);
    // Braces around no JSON reset every value as missing; the sliders clamp.
    QGuiApplication::clipboard()->setText(QStringLiteral("{oops}"));
    dialog.fromClipboard();
    // The missing numbers count as 0: the size is raised to its minimum of 1 and gamma to 0.01,
    // while 0 is a valid opacity and goes through to the layer. This text has no marker line, so
    // reading does not depend on one.
    EXPECT_EQ(dialog.xZoom()->value(), 1);
    EXPECT_EQ(dialog.gamma()->value(), 0.01);
    EXPECT_EQ(dialog.opacity()->value(), 0);
    EXPECT_EQ(layer().attributes.alpha, 0);
    EXPECT_EQ(dialog.foreColor()->color(), 0xFF000000u);
    EXPECT_FALSE(dialog.posterization()->isChecked());
    dialog.reject();
    // reject() returns to the state at opening, however many restores changed the alpha in
    // between.
    EXPECT_EQ(layer().attributes.alpha, 255);
}

TEST_F(NoiseDialogTest, RandomStaysInRangeAndKeepsTheRest)
{
    open(8, 8);
    DialogFilterNoisePerlin dialog(window->current);
    dialog.variation()->setValue(3.5);
    // Blend mode and opacity are moved off their opening values, 1 and 100, so that a reset by
    // RandomGen() would be noticed.
    dialog.blend()->setCurrentIndex(dialog.blend()->findData(9));
    dialog.opacity()->setValue(40);
    dialog.onLayerAlphaChanged();
    const TNoiseSettings before = dialog.settings();
    // The draws are random, so many rounds are needed to exercise the ranges, whose bounds are
    // inclusive. ASSERT stops at the first round that breaks one.
    for (int i = 0; i < 200; ++i) {
        dialog.RandomGen();
        const TNoiseSettings s = dialog.settings();
        ASSERT_TRUE(s.x >= 1 && s.x <= 2048 && s.y >= 1 && s.y <= 2048);
        ASSERT_TRUE(s.rotate >= -90 && s.rotate <= 90);
        ASSERT_TRUE(s.octaves >= 1 && s.octaves <= 16);
        ASSERT_TRUE(s.persistence >= 1 && s.persistence <= 100);
        ASSERT_TRUE(s.cutoff >= 0 && s.cutoff <= 500);
        ASSERT_TRUE(s.gamma >= 0.01 && s.gamma <= 5.0);
        ASSERT_TRUE(s.offset >= -255 && s.offset <= 255);
        ASSERT_EQ(s.zValue, before.zValue);
        ASSERT_EQ(s.foreColor, before.foreColor);
        ASSERT_EQ(s.bgColor, before.bgColor);
        ASSERT_EQ(s.blend, 9);
        ASSERT_EQ(s.layerAlpha, 40);
        ASSERT_EQ(s.pStep, before.pStep);
    }
    // RandomGen() also writes its draw to the shared record; no handler is called here to do it.
    EXPECT_EQ(DialogFilterNoisePerlin::sharedParam().denomX, double(dialog.xZoom()->value()));
    dialog.reject();
}

// On an 8-bit layer the noise becomes the values, the colour button sets the layer's colour live, and
// there is neither a background colour nor posterization.
TEST_F(NoiseDialogTest, EightBitLayersTakeTheColourAsTheLayerColour)
{
    open(8, 8, tolv::CMangaLayer::kind8);
    // Differs from the foreground colour given in SetUp(), which shows that the button takes the
    // layer's colour here.
    layer().attributes.color = 0xFF0000FFu;
    const int32_t entries = undoCount();
    DialogFilterNoisePerlin dialog(window->current);
    // Both accessors return null on such a layer, so code that uses them has to check.
    EXPECT_EQ(dialog.bgColor(), nullptr);
    EXPECT_EQ(dialog.posterization(), nullptr);
    EXPECT_EQ(dialog.foreColor()->color(), 0xFF0000FFu);
    // The key is written even without a button, as opaque black. 0xFF000000 does not fit a signed
    // 32-bit int, hence toInteger().
    EXPECT_EQ(dialog.toJson().value(QStringLiteral("bg_color")).toInteger(), 0xFF000000);
    const uint32_t recordBack = DialogFilterNoisePerlin::sharedParam().backColor;
    // Colours are decimal numbers in the JSON: 4278255360 is 0xFF00FF00 and 4294901760 is
    // 0xFFFF0000. The background colour and pStep have no control on this layer and must be
    // ignored.
    dialog.fromJson(
        QJsonDocument::fromJson(R"({"x":64,"y":64,"octaves":2,"persistence":50,"gamma":1,"fore_color":4278255360,)"
                                R"("bg_color":4294901760,"blend":1,"layer_alpha":100,"pStep":4})")
            .object());
    EXPECT_EQ(layer().attributes.color, 0xFF00FF00u);
    EXPECT_EQ(DialogFilterNoisePerlin::sharedParam().backColor, recordBack);
    EXPECT_FALSE(dialog.toJson().contains(QStringLiteral("pStep")));
    dialog.onColorChanging(0xFF123456u);
    EXPECT_EQ(layer().attributes.color, 0xFF123456u);
    dialog.accept();
    ASSERT_EQ(undoCount(), entries + 4);
    EXPECT_EQ(
        newestKinds(4),
        (std::vector<UndoKind>{UndoKind::groupBegin, UndoKind::attributes, UndoKind::region8, UndoKind::groupEnd}));
    ASSERT_TRUE(canvas->undo());
    // Undo goes back to the colour at opening, not to either of the two set while the dialog was
    // open.
    EXPECT_EQ(layer().attributes.color, 0xFF0000FFu);
}

// The noise is bit for bit the engine's filter with the dialog's record, on the preview's capture and
// on the layer.
TEST_F(NoiseDialogTest, PreviewAndApplyRunTheEngineNoiseWithTheRecord)
{
    open(16, 16);
    DialogFilterNoisePerlin dialog(window->current);
    dialog.xZoom()->setValue(8);
    dialog.yZoom()->setValue(4);
    dialog.posterization()->setChecked(true);
    dialog.levels()->setValue(3);
    // Moves the control values into the shared record. The expected image is computed from that
    // record, so this has to come first.
    dialog.onValueChanged();
    tolv::CImageTile<tolv::CImage32> expected;
    // Works on a copy, so the layer still holds its source pixels when the dialog applies the
    // noise.
    expected.copyFrom(layer().image32);
    tolv::CFilterApplier applier;
    applier.rect = tolv::TRect(0, 0, 16, 16);
    applier.perlinNoise32(expected, DialogFilterNoisePerlin::sharedParam());
    // Posterizing comes second because it reduces the levels of the noise, not those of the source
    // pixels.
    applier.posterize32(expected, 3);
    dialog.show();
    // The test clock is moved on and the timer event sent by hand, so the preview is drawn without
    // real waiting. The event must carry the dialog's own timer id.
    filter_test::clockNow() += 201;
    QTimerEvent tick(dialog.previewTimerId());
    QApplication::sendEvent(&dialog, &tick);
    EXPECT_FALSE(dialog.isPreviewPending());
    EXPECT_EQ(view().preview.image32.getPixel32(3, 5), expected.getPixel32(3, 5));
    dialog.accept();
    EXPECT_EQ(pixels(layer().image32), pixels(expected));
}

} // namespace

namespace {

// A layer the noise cannot paint still takes blend mode and opacity; OK records only those, and
// nothing at all when they are as they were.
TEST_F(NoiseDialogTest, OtherLayersRecordOnlyAttributeChanges)
{
    open(8, 8);
    int32_t index = -1;
    ASSERT_NE(document().addVectorLayer(index, false), nullptr);
    document().setActiveLayer(index);
    // Counted after the layer is added, so that anything recorded by adding it stays out of the
    // sums.
    const int32_t entries = undoCount();
    {
        // Scoped, so that this dialog is gone before the second one opens on the same layer.
        DialogFilterNoisePerlin dialog(window->current);
        EXPECT_EQ(dialog.bgColor(), nullptr);
        dialog.accept();
        // Not even an empty group is left behind.
        EXPECT_EQ(undoCount(), entries);
    }
    DialogFilterNoisePerlin dialog(window->current);
    dialog.blend()->setCurrentIndex(dialog.blend()->findData(2));
    dialog.accept();
    // The group holds the attribute entry alone, with no pixel entry between the markers.
    ASSERT_EQ(undoCount(), entries + 3);
    EXPECT_EQ(newestKinds(3), (std::vector<UndoKind>{UndoKind::groupBegin, UndoKind::attributes, UndoKind::groupEnd}));
    EXPECT_EQ(document().getActiveLayer()->attributes.mode, 2);
}

} // namespace
