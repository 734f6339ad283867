#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSettings>

#include <functional>

#include "engine/colour/color_management.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/redud_state.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "tests/ui/shell/main_window_parts.h"
#include "ui/brush/widget_brush_gamma.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/panels/widget_navi.h"
#include "ui/panels/widget_navi_rot.h"
#include "ui/settings/dialog_cms.h"
#include "ui/settings/dialog_env.h"
#include "ui/settings/dialog_env_brush.h"

// The two settings dialogs own no setting: their commands load the holders and write them back on OK.
class EnvCommandsTest : public FreshMainWindowTest {
protected:
    // The copies are taken once the base has set up, and TearDown restores them before the base
    // tears down.
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        kept = *tolv::CMangaEngine::instance().settings();
        keptGamma = paint().pressureGamma;
        keptSwitch = paint().tabletSmoothingAlways;
    }
    void TearDown() override
    {
        *tolv::CMangaEngine::instance().settings() = kept;
        paint().pressureGamma = keptGamma;
        paint().tabletSmoothingAlways = keptSwitch;
        FreshMainWindowTest::TearDown();
    }
    static tolv::TMangaSettings& engine() { return *tolv::CMangaEngine::instance().settings(); }
    static tolv::CMangaRedudState& paint() { return *tolv::CMangaEngine::instance().redudState(); }
    template <class Dialog>
    void answer(const std::function<void(Dialog&)>& edit, bool accept)
    {
        // The runner is called only after answer() has returned, so it captures edit and accept by
        // value. It stays installed until the next answer() replaces it.
        window->hooks().dialogRunner = [edit, accept](QDialog& shown) {
            // A cast to a reference throws std::bad_cast when another kind of dialog is shown, so
            // a command that opens the wrong one cannot pass unnoticed.
            edit(dynamic_cast<Dialog&>(shown));
            return accept;
        };
    }
    // A key that was never written gives an invalid QVariant, which reads as 0 or false.
    QVariant setting(const char* key) const { return window->settings().value(QLatin1String(key)); }

    // A full copy of the settings, so a test may change any field without restoring it itself.
    tolv::TMangaSettings kept;
    double keptGamma = 1.0;
    uint8_t keptSwitch = 0;
};

TEST_F(EnvCommandsTest, ApplicationSettingsCancelChangesNoHolder)
{
    engine().rotateStep = 30;
    window->settings().setValue(QStringLiteral("env/autoSaveInterval"), 15);
    answer<DialogEnv>(
        [](DialogEnv& d) {
            EXPECT_EQ(d.rotateStep->currentText(), QStringLiteral("30"));
            EXPECT_EQ(d.editMode->currentText(), QStringLiteral("Professional"));
            EXPECT_FALSE(d.editMode->isEnabled());
            EXPECT_EQ(d.interval->text(), QStringLiteral("15"));
            // From here on only widgets are edited; after Cancel both the engine settings and the
            // options must still hold their earlier values.
            d.rotateStep->setCurrentIndex(0);
            d.wheelInvert->setChecked(true);
            d.naviRotationBar->setChecked(true);
            d.interval->setText(QStringLiteral("40"));
        },
        false);
    window->onFileEnv();
    EXPECT_EQ(engine().rotateStep, 30);
    EXPECT_EQ(engine().invertWheelZoom, 0);
    EXPECT_EQ(setting("env/autoSaveInterval").toInt(), 15);
    EXPECT_FALSE(setting("env/showNaviRot").toBool());
    EXPECT_TRUE(window->isProfessionalMode());
}

TEST_F(EnvCommandsTest, ApplicationSettingsTakeOddValuesToTheirNearestItems)
{
    // What is stored beforehand, what the dialog then shows, and what OK writes back. OK stores
    // the item shown, not the old value: a step of 17 has no item and comes up as 90, not 15, so
    // 90 is saved, and a preview of 60 comes up as Small and is saved as 50.
    struct Case {
        int storedStep;
        int storedPreview;
        const char* shownStep;
        const char* shownPreview;
        int savedStep;
        int savedPreview;
    };
    const Case cases[] = {
        {15, 100, "15", "Large", 15, 100},
        {45, 75, "45", "Medium", 45, 75},
        {17, 60, "90", "Small", 90, 50},
    };
    for (const Case& c : cases) {
        engine().rotateStep = c.storedStep;
        window->settings().setValue(QStringLiteral("env/textPreviewMag"), c.storedPreview);
        answer<DialogEnv>(
            [&c](DialogEnv& d) {
                EXPECT_EQ(d.rotateStep->currentText(), QLatin1String(c.shownStep));
                EXPECT_EQ(d.textPreviewSize->currentText(), QLatin1String(c.shownPreview));
                d.interval->clear();
            },
            true);
        window->onFileEnv();
        EXPECT_EQ(engine().rotateStep, c.savedStep);
        EXPECT_EQ(setting("env/textPreviewMag").toInt(), c.savedPreview);
        // An empty interval is no number: the default 15 minutes.
        EXPECT_EQ(setting("env/autoSaveInterval").toInt(), 15);
    }
}

TEST_F(EnvCommandsTest, ApplicationSettingsActAtOnceOnTheSupportBarAndTheNavigator)
{
    // Both widgets are dereferenced after the dialog, so a missing one must end the test here.
    ASSERT_NE(window->findChild<ToolBarKeyboardlessSupport*>(), nullptr);
    ASSERT_NE(panelOf<WidgetNavi>(*window, "DockNavi"), nullptr);
    answer<DialogEnv>(
        [](DialogEnv& d) {
            EXPECT_TRUE(d.supportButtonText->isChecked());
            d.supportButtonText->setChecked(false);
            d.naviRotationBar->setChecked(true);
            d.folderBlendNormal->setChecked(true);
            // The interval and its unit follow the auto-save box; it is switched back on to show
            // that the interval becomes editable again.
            d.autoSave->setChecked(false);
            EXPECT_FALSE(d.interval->isEnabled());
            EXPECT_FALSE(d.intervalUnit->isEnabled());
            d.autoSave->setChecked(true);
            EXPECT_TRUE(d.interval->isEnabled());
        },
        true);
    window->onFileEnv();
    // The bar changes as soon as the dialog is accepted, without a new window, and the option is
    // stored as well.
    EXPECT_EQ(window->findChild<ToolBarKeyboardlessSupport*>()->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_FALSE(setting("env/keyboardSupportButtonText").toBool());
    EXPECT_TRUE(panelOf<WidgetNavi>(*window, "DockNavi")->rotation->isEnabled());
    EXPECT_TRUE(setting("env/showNaviRot").toBool());
    EXPECT_EQ(engine().defaultLayerFolderBlend, 1);
}

TEST_F(EnvCommandsTest, BrushSettingsShowTheFreshDefaultsAndCancelKeepsTheCurve)
{
    // Gives the curve a known start, so that the value shown and the value kept after Cancel can
    // both be checked.
    paint().pressureGamma = 1.0;
    answer<DialogEnvBrush>(
        [](DialogEnvBrush& d) {
            EXPECT_EQ(d.coordinateSource->currentText(), QStringLiteral("Use Tablet Coordinate (recommended)"));
            EXPECT_TRUE(d.nativePressure->isChecked());
            EXPECT_FALSE(d.tabletAndMouse->isChecked());
            EXPECT_FALSE(d.ignoreTablet->isChecked());
            EXPECT_EQ(d.rightButton->currentText(), QStringLiteral("Eyedropper"));
            EXPECT_FALSE(d.tabletMaker->isChecked());
            EXPECT_DOUBLE_EQ(d.pressureCurve->gamma, 1.0);
            d.pressureCurve->setFromPosition(0.0);
            d.tabletMaker->setChecked(true);
            d.rightButton->setCurrentIndex(0);
        },
        false);
    window->onFileEnvBrush();
    EXPECT_DOUBLE_EQ(paint().pressureGamma, 1.0);
    // The switch is the inverse of the tabletMaker box: unchecked in the dialog means 1 here.
    EXPECT_EQ(paint().tabletSmoothingAlways, 1);
    EXPECT_EQ(engine().rightButtonEyedropper, 1);
}

TEST_F(EnvCommandsTest, BrushSettingsTabletMakerFlipsTheSwitchAndDoubleClickStoresOne)
{
    // Starts away from 1.0, so that the 1.0 stored after the double-click is a real change.
    paint().pressureGamma = 2.5;
    answer<DialogEnvBrush>(
        [](DialogEnvBrush& d) {
            d.tabletMaker->setChecked(true);
            // The click position is worked out from the curve's size, so the dialog is sized and
            // shown first to have it laid out.
            d.resize(d.sizeHint());
            d.show();
            const QPointF at(d.pressureCurve->width() / 5.0, d.pressureCurve->height() / 2.0);
            QMouseEvent twice(QEvent::MouseButtonDblClick, at, d.pressureCurve->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            // sendEvent delivers at once, so the double-click has been handled before the runner
            // returns and OK is applied.
            QApplication::sendEvent(d.pressureCurve, &twice);
        },
        true);
    window->onFileEnvBrush();
    EXPECT_EQ(paint().tabletSmoothingAlways, 0);
    EXPECT_EQ(paint().pressureGamma, 1.0);

    answer<DialogEnvBrush>(
        [](DialogEnvBrush& d) {
            // The first round left the switch at 0, which the reopened dialog must show as a
            // checked box.
            EXPECT_TRUE(d.tabletMaker->isChecked());
            d.tabletMaker->setChecked(false);
            d.coordinateSource->setCurrentIndex(1);
        },
        true);
    window->onFileEnvBrush();
    EXPECT_EQ(paint().tabletSmoothingAlways, 1);
    // The second coordinate source, chosen above, takes effect in the canvas host as soon as OK is
    // given.
    EXPECT_FALSE(window->canvasHost().surroundings().tabletEventsDriveStrokes());
}

TEST_F(EnvCommandsTest, ColourSettingsMarkTheCanvasOnlyOnARealChangeAndCancelRestores)
{
    window->show();
    // The canvas used here is the one present after the startup tick; the test makes none itself.
    window->startupTick();
    WidgetChild* child = window->currentChild();
    ASSERT_NE(child, nullptr);
    tolv::CMangaDocument& document = *canvasEngine(*child).document;
    tolv::CColorManagement& state = document.getColorManagement();
    const bool enabled = state.isEnabled();
    // Cleared so that any mark found later comes from the settings dialog.
    document.modified = 0;

    // OK without an edit must not mark the document as modified.
    answer<DialogCMS>([](DialogCMS&) {}, true);
    window->onViewCMSSettings();
    EXPECT_EQ(document.modified, 0);
    EXPECT_FALSE(child->hasUnsavedChanges());

    answer<DialogCMS>(
        [](DialogCMS& d) {
            // Calls the dialog's own handlers, as its controls would; after Cancel the intent, the
            // black point and the enabled state must all be as they were.
            d.onComboIntent(3);
            d.onBlackPoint(false);
            d.onComboRGB(1);
        },
        false);
    window->onViewCMSSettings();
    EXPECT_EQ(state.getIntent(), 0);
    EXPECT_TRUE(state.getBlackPointCompensation());
    EXPECT_EQ(state.isEnabled(), enabled);
    EXPECT_EQ(document.modified, 0);

    answer<DialogCMS>(
        [](DialogCMS& d) {
            d.onComboIntent(1);
            d.useMonitor->setChecked(false);
        },
        true);
    window->onViewCMSSettings();
    EXPECT_EQ(state.getIntent(), 1);
    // The intent went from 0 to 1, a real change, so this time the document is marked and the
    // canvas reports unsaved changes.
    EXPECT_EQ(document.modified, 1);
    EXPECT_TRUE(child->hasUnsavedChanges());
    EXPECT_FALSE(setting("env/useMonitorProfile").toBool());
}

// The interval field: a whole number within 1 to 120 minutes is taken as typed, one outside is brought to
// the nearer end, and anything that is no number gives 15.
TEST_F(EnvCommandsTest, TheAutoSaveIntervalIsAWholeNumberOfMinutesWithinItsRange)
{
    // Text typed and minutes stored. 0 lies below the range and becomes 1, and 999 becomes 120;
    // 2.5 is not rounded but counts as no whole number and gives 15.
    const struct {
        const char* typed;
        int stored;
    } rows[] = {{"30", 30}, {"abc", 15}, {"0", 1}, {"1", 1}, {"120", 120}, {"999", 120}, {"2.5", 15}};
    for (const auto& row : rows) {
        answer<DialogEnv>([&row](DialogEnv& d) { d.interval->setText(QLatin1String(row.typed)); }, true);
        window->onFileEnv();
        EXPECT_EQ(setting("env/autoSaveInterval").toInt(), row.stored) << row.typed;
    }
    // Cancel keeps the last value.
    answer<DialogEnv>([](DialogEnv& d) { d.interval->setText(QStringLiteral("42")); }, false);
    window->onFileEnv();
    // This 15 comes from the last row, 2.5, so changing the order of the rows changes the value
    // expected here.
    EXPECT_EQ(setting("env/autoSaveInterval").toInt(), 15);
}
