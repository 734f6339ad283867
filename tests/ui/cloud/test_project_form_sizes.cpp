/*
 * Drives the project settings form against a fake cloud server and checks what it shows, what it
 * accepts and what it writes into the project. The fixture clears the shared team list, signs in a
 * user and sets the team reply before a test builds its form. The tests then choose presets, click
 * or type, and read the sizes back in pixels, centimetres and inches, or accept the form and read
 * the project and its exported JSON. Replies arrive through the event loop, so a test that depends
 * on one waits for it before it looks at the form.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "tests/ui/kesvwidgets/network_dialog_test_support.h"
#include "ui/cloud/dialog_project_config.h"
#include "ui/cloud/team_combo_loader.h"
#include "ui/kesvmodel/kesv_image_container.h"

namespace {

using Unit = DialogProjectConfig::SizeUnit;
using Field = DialogProjectConfig::SizeField;

// A row of sizes as "w x h" in one unit.
QString formSizes(const DialogProjectConfig& form, Unit unit, Field width)
{
    // The height is reached by adding one to the width's value, so in SizeField each height must
    // directly follow its width.
    return form.sizeField(unit, width)->text() + QStringLiteral(" x ") + form.sizeField(unit, Field(width + 1))->text();
}

// The canvas in the three units: "px | cm | in".
QString canvasSizes(const DialogProjectConfig& form)
{
    // Each unit is read from its own fields, so a unit that was not converted along with the
    // others shows up in the compared text.
    return formSizes(form, Unit::unitPx, Field::canvasWidth) + QStringLiteral(" | ")
        + formSizes(form, Unit::unitCm, Field::canvasWidth) + QStringLiteral(" | ")
        + formSizes(form, Unit::unitIn, Field::canvasWidth);
}

// What a user's typing does: the text, then the edit signal.
void typeSize(QLineEdit* field, const QString& text)
{
    // QLineEdit::setText emits textChanged but not textEdited, so the signal is sent by hand to
    // reach whatever listens to user edits only.
    field->setText(text);
    emit field->textEdited(text);
}

const QByteArray teamsPath = "/drive-api/v1/teams/";
// The roles and ids are chosen to differ in effect: the writer's team is listed but disabled, the
// moderator's can be picked, and 13 is the primary team of the user signed in by SetUp, so it is
// the one selected by default.
const QByteArray threeTeams = R"({"totalItems":3,"items":[)"
                              R"({"id":11,"name":"Readers","requesterPermission":"writer"},)"
                              R"({"id":12,"name":"Studio","requesterPermission":"moderator"},)"
                              R"({"id":13,"name":"Home","requesterPermission":"owner"}]})";

} // namespace

// The team list and the signed-in user outlive a form and a test, so both are reset before and
// after each test.
class ProjectFormTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        // The base set-up runs first and its tear-down last, so the server it holds is there for
        // the whole of this fixture's own work.
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        // With a list left from an earlier test the form would fill from it without asking the
        // server, and the request counts and fetch checks would be off.
        TeamComboLoader::clearSharedTeamList();
        Kesv::authUser().importFromJson(QJsonDocument::fromJson(R"({"id":5,"primaryTeamId":13})").object());
        // This is the default reply; a test that needs another one answers the same path again.
        server.answer(teamsPath, FakeCloudServer::envelopeReply("S000000", threeTeams));
    }
    void TearDown() override
    {
        TeamComboLoader::clearSharedTeamList();
        Kesv::authUser().importFromJson(QJsonObject());
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }
    static bool okEnabled(const DialogProjectConfig& form)
    {
        return form.buttonBox->button(QDialogButtonBox::Ok)->isEnabled();
    }
    // Presets are counted from 0 but sit one place further down in the box, whose index 0 is shown
    // when the sizes are typed by hand. Preset 2 is thus index 3.
    static void choosePreset(DialogProjectConfig& form, int row) { form.combo_preset->setCurrentIndex(row + 1); }
    // Counts the requests the server recorded for the team path, which tells a list that was
    // fetched again from one that was reused.
    int teamRequests() const
    {
        return int(std::count_if(server.requests.begin(), server.requests.end(),
                                 [](const FakeCloudServer::TRequest& r) { return r.path == teamsPath; }));
    }
    static void waitForTeams(DialogProjectConfig& form)
    {
        // qWaitFor runs the event loop until the box has an entry or five seconds pass. A timeout
        // is recorded as a failure but does not stop the test. A reply that yields no team would
        // run into that timeout, so such cases wait on the loader instead.
        EXPECT_TRUE(QTest::qWaitFor([&form] { return form.combo_team->count() > 0; }, 5000));
    }
};

// Expected sizes worked by hand: pixels = dpi x cm / 2.54 to the nearest, centimetres to 1 decimal,
// inches to 3; the bleed's pixel box takes the whole part.
TEST_F(ProjectFormTest, APresetShowsItsSizesInEveryUnitAtItsResolution)
{
    const struct {
        const char* name;
        int row;
        Unit unit;
        bool crop;
        const char* canvas;
        // A bare " x " means that both fields are empty, as they are for a preset without crop
        // marks.
        const char* finishedPx;
        const char* safePx;
        int bleedPx;
        // This is the page resolution alone. The cover is expected at 350 in each case, even where
        // the pages are at 600.
        const char* dpi;
        int colourMode;
        int direction;
        int firstSpread;
    } cases[] = {
        // 960 px at 350 dpi: 6.966 cm, 2.743 in.
        {"web", 0, Unit::unitPx, false, "960 x 1280 | 7.0 x 9.3 | 2.743 x 3.657", " x ", " x ", 0, "350", 1, 3, 1},
        // A5 with 3 mm bleed: 154 x 216 mm; 350 x 15.4 / 2.54 = 2122.05; finished 14.8 cm = 2039.37 px,
        // safe 12.2 x 18.0 cm = 1681.1 x 2480.3 px, bleed 0.3 cm = 41.34 px.
        {"A5 colour", 2, Unit::unitCm, true, "2122 x 2976 | 15.4 x 21.6 | 6.063 x 8.504", "2039 x 2894", "1681 x 2480",
         41, "350", 1, 2, 3},
        // 9.75 + 2 x 0.25 = 10.25 inches at 600 dpi; 9.0 in = 5400 px, bleed 150.
        {"LDR grey", 9, Unit::unitIn, true, "6150 x 9300 | 26.0 x 39.4 | 10.250 x 15.500", "5850 x 9000", "5400 x 8550",
         150, "600", 2, 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The id -1 stands for a new project, which the form fills with defaults at once. Tests
        // with a positive id have the form fetch the project first.
        Kesv::Comic project(-1);
        DialogProjectConfig form(&project, nullptr);
        choosePreset(form, c.row);
        EXPECT_EQ(canvasSizes(form), QLatin1String(c.canvas));
        EXPECT_EQ(formSizes(form, Unit::unitPx, Field::finishedWidth), QLatin1String(c.finishedPx));
        EXPECT_EQ(formSizes(form, Unit::unitPx, Field::safeAreaWidth), QLatin1String(c.safePx));
        EXPECT_EQ(form.spin_bleedPx->value(), c.bleedPx);
        EXPECT_EQ(form.button_useCrop->isChecked(), c.crop);
        EXPECT_EQ(form.combo_dpiPages->currentText(), QLatin1String(c.dpi));
        EXPECT_EQ(form.combo_dpiCover->currentText(), QStringLiteral("350"));
        EXPECT_EQ(form.combo_colorModePages->currentData().toInt(), c.colourMode);
        EXPECT_EQ(form.combo_colorModeCover->currentData().toInt(), 1);
        EXPECT_EQ(form.combo_pageProgressionDirection->currentData().toInt(), c.direction);
        EXPECT_EQ(form.combo_renditionFirstPageSpread->currentData().toInt(), c.firstSpread);
        // The preset stays shown; only the active unit's fields of the crop state can be edited.
        EXPECT_EQ(form.combo_preset->currentIndex(), c.row + 1);
        // With crop marks the finished size is typed and the canvas follows from it; without them
        // the canvas itself is typed. Of these six width fields just one is therefore open in each
        // case: for A5, the finished width in centimetres.
        for (Unit unit : {Unit::unitPx, Unit::unitCm, Unit::unitIn}) {
            EXPECT_EQ(form.sizeField(unit, Field::canvasWidth)->isEnabled(), unit == c.unit && !c.crop) << unit;
            EXPECT_EQ(form.sizeField(unit, Field::finishedWidth)->isEnabled(), unit == c.unit && c.crop) << unit;
        }
        // The form is not shown in this test, so isVisible() would be false for each field.
        // isVisibleTo() asks whether the field would appear if the form did.
        EXPECT_EQ(form.sizeField(Unit::unitPx, Field::finishedWidth)->isVisibleTo(&form), c.crop);
        // The print group sits in the detail column, which starts hidden.
        EXPECT_EQ(!form.group_printableBuilding->isHidden(), c.crop);
    }
    // The A5 bleed in the other units: 0.3 cm, 0.118 in.
    Kesv::Comic project(-1);
    DialogProjectConfig form(&project, nullptr);
    choosePreset(form, 2);
    EXPECT_DOUBLE_EQ(form.spin_bleedCm->value(), 0.3);
    EXPECT_DOUBLE_EQ(form.spin_bleedIn->value(), 0.118);
    // Finished size plus the bleed on both sides gives the canvas expected above: 14.8 + 2 x 0.3 =
    // 15.4 and 21.0 + 2 x 0.3 = 21.6.
    EXPECT_EQ(formSizes(form, Unit::unitCm, Field::finishedWidth), QStringLiteral("14.8 x 21.0"));
    EXPECT_EQ(formSizes(form, Unit::unitCm, Field::safeAreaWidth), QStringLiteral("12.2 x 18.0"));
}

// A canvas side may come to 20000 pixels at most and may not be 0. Sizes in centimetres or inches
// are converted at the page and at the cover resolution, and both results must fit, so a missing
// or zero resolution refuses the form too.
TEST_F(ProjectFormTest, TheCanvasIsLimitedAtThePageAndTheCoverResolution)
{
    const struct {
        const char* name;
        Unit unit;
        const char* width;
        const char* height;
        const char* pageDpi;
        // The low 72 in the centimetre and inch rows keeps the cover out of the decision: 145.2 cm
        // is only 4115.9 px there, so the page resolution alone refuses it. The "cover resolution"
        // row turns this round.
        const char* coverDpi;
        bool valid;
    } cases[] = {
        {"px at the limit", Unit::unitPx, "20000", "20000", "350", "350", true},
        {"px width beyond", Unit::unitPx, "20001", "100", "350", "350", false},
        {"px height beyond", Unit::unitPx, "100", "20001", "350", "350", false},
        {"px width 0", Unit::unitPx, "0", "100", "350", "350", false},
        // 350 x 145.1 / 2.54 = 19994.1; 145.2 cm gives 20007.9.
        {"cm within", Unit::unitCm, "10", "145.1", "350", "72", true},
        {"cm beyond", Unit::unitCm, "10", "145.2", "350", "72", false},
        // 100 cm is 2834.6 px at 72 dpi but 23622 px at the cover's 600.
        {"cover resolution", Unit::unitCm, "100", "10", "72", "600", false},
        {"page resolution 0", Unit::unitCm, "10", "10", "0", "350", false},
        {"page resolution empty", Unit::unitCm, "10", "10", "", "350", false},
        {"cover resolution 0", Unit::unitCm, "10", "10", "350", "0", false},
        // 10.5 in x 2000 dpi = 21000.
        {"inch beyond", Unit::unitIn, "10.5", "1", "2000", "72", false},
        {"inch within", Unit::unitIn, "10", "1", "2000", "72", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Kesv::Comic project(-1);
        DialogProjectConfig form(&project, nullptr);
        // The cases type into the canvas fields, which are open only while crop marks are off.
        ASSERT_FALSE(form.button_useCrop->isChecked());
        // The array is indexed by the unit, so its order must be that of SizeUnit: pixels,
        // centimetres, inches.
        QToolButton* units[3] = {form.button_unitPx, form.button_unitCm, form.button_unitIn};
        // The unit is made active before anything is typed, since only the active unit's fields
        // take edits.
        units[c.unit]->click();
        form.combo_dpiPages->setCurrentText(QLatin1String(c.pageDpi));
        form.combo_dpiCover->setCurrentText(QLatin1String(c.coverDpi));
        typeSize(form.sizeField(c.unit, Field::canvasWidth), QLatin1String(c.width));
        typeSize(form.sizeField(c.unit, Field::canvasHeight), QLatin1String(c.height));
        // The button and the outcome of accepting are checked apart, because accept() can also be
        // called without the button.
        EXPECT_EQ(okEnabled(form), c.valid);
        EXPECT_EQ(acceptOnStep(form) == QDialog::Accepted, c.valid);
    }
}

// A new form can be accepted as it opens. An empty title closes OK, while a single space counts as
// a title. A description that is too long is shortened in place instead of blocking the form.
TEST_F(ProjectFormTest, TheTitleMustBeGivenAndTheDescriptionIsCut)
{
    Kesv::Comic project(-1);
    DialogProjectConfig form(&project, nullptr);
    EXPECT_EQ(form.text_title->text(), QStringLiteral("UNTITLED"));
    EXPECT_EQ(form.spin_initialNumberOfPages->value(), 3);
    EXPECT_TRUE(form.button_createCover->isChecked());
    EXPECT_TRUE(okEnabled(form));
    // The helper serves the title as well, since it does no more than set the text and send the
    // edit signal.
    typeSize(form.text_title, QString());
    EXPECT_FALSE(okEnabled(form));
    typeSize(form.text_title, QStringLiteral(" "));
    EXPECT_TRUE(okEnabled(form));
    // 5000 characters go in and 4096 stay. The cursor has to end up behind the last kept one, so
    // that typing goes on at the end of the text.
    form.text_description->setPlainText(QString(5000, QLatin1Char('d')));
    EXPECT_EQ(form.text_description->toPlainText().size(), 4096);
    EXPECT_EQ(form.text_description->textCursor().position(), 4096);
}

TEST_F(ProjectFormTest, KeepingTheAspectFollowsEditsAndSwaps)
{
    Kesv::Comic project(-1);
    DialogProjectConfig form(&project, nullptr);
    QLineEdit* width = form.text_canvasWidthPx;
    QLineEdit* height = form.text_canvasHeightPx;
    typeSize(width, QStringLiteral("1200"));
    typeSize(height, QStringLiteral("1600"));
    form.button_keepAspect->click();
    // The ratio is height over width, taken at the click: 1600 / 1200 = 4 / 3. A new width is
    // multiplied by it, so 900 gives 1200, and a new height is divided by it.
    EXPECT_DOUBLE_EQ(form.aspectRatio, 1600.0 / 1200.0);
    typeSize(width, QStringLiteral("900"));
    EXPECT_EQ(height->text(), QStringLiteral("1200"));
    // 600 / (4 / 3) = 450.
    typeSize(height, QStringLiteral("600"));
    EXPECT_EQ(width->text(), QStringLiteral("450"));
    // An emptied side empties the other one too, instead of leaving an old number or a 0 there.
    typeSize(width, QString());
    EXPECT_EQ(height->text(), QString());

    // A swap turns the kept ratio over: 1200 x 1800 becomes 1800 x 1200, and 900 wide is 600 high.
    form.button_keepAspect->click();
    // A ratio of 0 means that the aspect is not kept. It has to be released here, or typing 1200
    // and then 1800 would change the width again.
    EXPECT_EQ(form.aspectRatio, 0.0);
    typeSize(width, QStringLiteral("1200"));
    typeSize(height, QStringLiteral("1800"));
    form.button_keepAspect->click();
    form.button_reverseWidthHeight->click();
    EXPECT_EQ(formSizes(form, Unit::unitPx, Field::canvasWidth), QStringLiteral("1800 x 1200"));
    // The other units follow the swap: 1800 px at 350 dpi = 13.06 cm.
    EXPECT_EQ(formSizes(form, Unit::unitCm, Field::canvasWidth), QStringLiteral("13.1 x 8.7"));
    typeSize(width, QStringLiteral("900"));
    EXPECT_EQ(height->text(), QStringLiteral("600"));
    // The sizes were typed and swapped by hand, so no preset is shown as chosen.
    EXPECT_EQ(form.combo_preset->currentIndex(), 0);
}

// With crop marks on, the canvas is worked out as the finished size plus twice the bleed, and it
// follows each change of either. The bleed is converted between the units at the page resolution,
// or at the cover's once that is asked for.
TEST_F(ProjectFormTest, CropMarksPutTheBleedAroundTheFinishedSize)
{
    Kesv::Comic project(-1);
    DialogProjectConfig form(&project, nullptr);
    // Turned on, the canvas becomes the finished size, without bleed.
    form.button_useCrop->click();
    EXPECT_EQ(formSizes(form, Unit::unitPx, Field::finishedWidth), QStringLiteral("960 x 1280"));
    // The bleed starts at 0, so the canvas keeps its size when the finished size takes it over.
    EXPECT_EQ(canvasSizes(form), QStringLiteral("960 x 1280 | 7.0 x 9.3 | 2.743 x 3.657"));
    // The roles of the fields change over: bleed and finished size become the input, and the
    // canvas can no longer be typed.
    EXPECT_TRUE(form.spin_bleedPx->isEnabled());
    EXPECT_FALSE(form.text_canvasWidthPx->isEnabled());
    // The bleed box changes the canvas at once: 960 + 2 x 10.
    form.spin_bleedPx->setValue(10);
    EXPECT_EQ(formSizes(form, Unit::unitPx, Field::canvasWidth), QStringLiteral("980 x 1300"));
    // An empty finished width leaves twice the bleed, or nothing without bleed.
    typeSize(form.sizeField(Unit::unitPx, Field::finishedWidth), QString());
    // The empty width counts as 0 in the sum, 0 + 2 x 10 = 20. That number alone does not make the
    // form valid, because the finished size is still missing.
    EXPECT_EQ(form.text_canvasWidthPx->text(), QStringLiteral("20"));
    EXPECT_FALSE(okEnabled(form));
    form.spin_bleedPx->setValue(0);
    // A sum of 0 is shown as an empty field, not as "0".
    EXPECT_EQ(form.text_canvasWidthPx->text(), QString());
    // A 10 cm bleed is 1377.95 px at 350 dpi, which the pixel box holds at its 1000.
    form.button_unitCm->click();
    form.spin_bleedCm->setValue(10.0);
    EXPECT_EQ(form.spin_bleedPx->value(), 1000);
    // The inches come from the centimetres, 10 / 2.54 = 3.937, and not from the pixel box, whose
    // limited 1000 would give 2.857 at 350 dpi.
    EXPECT_DOUBLE_EQ(form.spin_bleedIn->value(), 3.937);
    // Checking "Use Cover DPI" converts at the cover's resolution: 10 cm at 72 dpi = 283.46 px.
    form.combo_dpiCover->setCurrentText(QStringLiteral("72"));
    form.button_useCoverDpi->click();
    // The pixels are worked out anew from the 10 cm. Scaling the limited 1000 from 350 to 72 dpi
    // would give about 205 instead.
    EXPECT_EQ(form.spin_bleedPx->value(), 283);
}

// Accepting stores the sizes as whole numbers in a scale that depends on the active unit: pixels
// as they are, centimetres times 10 as millimetres, inches times 1000 as thousandths. The exported
// JSON is in pixels whichever unit was stored.
TEST_F(ProjectFormTest, OkWritesTheFormInTheUnitsScale)
{
    const struct {
        const char* name;
        int preset;
        Unit unit;
        // The project numbers its units differently from SizeUnit: here pixels are 1, inches 2 and
        // millimetres, shown as centimetres, 3.
        int storedUnit;
        int width;
        int height;
        bool transparent;
        // The inner frame is the safe area and the outer frame the finished size, in the same
        // scale as the width: 12.2 cm is stored as 122. Without crop marks all five are -1, which
        // is not the same as a bleed of 0.
        int bleed, innerWidth, innerHeight, outerWidth, outerHeight;
        // Three decimals of an inch are fine enough to arrive at the same pixels as the
        // centimetres do: 6.063 x 350 = 2122.05, 8.504 x 350 = 2976.4 and 0.118 x 350 = 41.3.
        QJsonObject json;
    } cases[] = {
        // 15.4 x 21.6 cm stored as 154 x 216 mm; sent in pixels at 350 dpi: 2122, 2976, bleed 41.
        {"A5 in centimetres", 2, Unit::unitCm, 3, 154, 216, false, 3, 122, 180, 148, 210,
         QJsonObject{{"defaultUnit", "px"},
                     {"defaultWidth", 2122},
                     {"defaultHeight", 2976},
                     {"defaultBleedWidth", 41},
                     {"defaultOuterFrameWidth", 2039},
                     {"defaultSpineWidth", 0},
                     {"defaultBackgroundColor", "#ffffff"},
                     {"pageProgressionDirection", "rtl"},
                     {"defaultRenditionFirstPageSpread", "left"},
                     {"renditionLayout", "pre-paginated"},
                     {"defaultDPICover", 350},
                     {"defaultColorModeCover", "rgba32"}}},
        // The same book in inches: 6.063 x 8.504 in stored as 6063 x 8504 thousandths; the bleed box
        // shows 0.118 in, the finished size 5.827 x 8.268 in and the safe area 4.803 x 7.087 in.
        {"A5 in inches", 2, Unit::unitIn, 2, 6063, 8504, true, 118, 4803, 7087, 5827, 8268,
         QJsonObject{{"defaultWidth", 2122}, {"defaultHeight", 2976}, {"defaultBleedWidth", 41}}},
        // Without crop marks the print format is none.
        {"web in pixels", 0, Unit::unitPx, 1, 960, 1280, false, -1, -1, -1, -1, -1,
         QJsonObject{{"defaultWidth", 960}, {"defaultHeight", 1280}, {"pageProgressionDirection", "ttb"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Kesv::Comic project(-1);
        DialogProjectConfig form(&project, nullptr);
        // The owner is taken from the team box, so the teams must be there before the form is
        // accepted; with an empty box the owner would be 0.
        waitForTeams(form);
        // The preset goes first because it switches the form to its own unit. Clicked before it,
        // the inches of the second case would be changed back to centimetres.
        choosePreset(form, c.preset);
        QToolButton* units[3] = {form.button_unitPx, form.button_unitCm, form.button_unitIn};
        units[c.unit]->click();
        if (c.transparent)
            form.button_bgTransparent->click();
        ASSERT_EQ(acceptOnStep(form), QDialog::Accepted);
        EXPECT_EQ(project.defaultUnit(), c.storedUnit);
        EXPECT_EQ(project.defaultWidth(), c.width);
        EXPECT_EQ(project.defaultHeight(), c.height);
        EXPECT_EQ(project.defaultDPI(), 350);
        // A transparent background is stored as 0, while the default is white with full alpha,
        // which is exported as "#ffffff".
        EXPECT_EQ(project.defaultBackgroundColor(), c.transparent ? 0u : 0xFFFFFFFFu);
        EXPECT_EQ(project.defaultBleedWidth(), c.bleed);
        EXPECT_EQ(project.defaultInnerFrameWidth(), c.innerWidth);
        EXPECT_EQ(project.defaultInnerFrameHeight(), c.innerHeight);
        EXPECT_EQ(project.defaultOuterFrameWidth(), c.outerWidth);
        EXPECT_EQ(project.defaultOuterFrameHeight(), c.outerHeight);
        // With crop marks an untouched spine is stored as 0; without them it is -1 like the other
        // print sizes.
        EXPECT_EQ(project.defaultSpineWidth(), c.bleed < 0 ? -1 : 0);
        EXPECT_EQ(project.bookbindingType(), 0);
        EXPECT_EQ(project.renditionLayout(), 1);
        // The team the user owns, which is the main team.
        EXPECT_EQ(project.ownerId(), 13);
        EXPECT_EQ(form.initialPageCount, 3);
        EXPECT_TRUE(form.createsCoverPage);
        QJsonObject json;
        project.exportToJson(json);
        // Only the keys named by the case are compared, so others may be exported without notice.
        // A named key that is absent reads as an undefined value and fails.
        for (auto it = c.json.begin(); it != c.json.end(); ++it)
            EXPECT_EQ(json.value(it.key()), it.value()) << it.key().toStdString();
    }
}

// The first form fetches the teams, the second one reuses them, and the reload button fetches them
// again. The blocks destroy the first form and its project before the second form is built.
TEST_F(ProjectFormTest, TheTeamSelectorListsTheUsersTeamsOnce)
{
    {
        Kesv::Comic project(-1);
        DialogProjectConfig form(&project, nullptr);
        waitForTeams(form);
        ASSERT_EQ(form.combo_team->count(), 3);
        EXPECT_EQ(form.combo_team->itemText(0), QStringLiteral("Readers"));
        EXPECT_EQ(form.combo_team->itemData(1).toLongLong(), 12);
        // A team where the user is less than moderator cannot own the project.
        auto* model = qobject_cast<QStandardItemModel*>(form.combo_team->model());
        // An entry's enabled state is read from its item, not from the combo box, which is why the
        // standard model is needed. The assertion ends the test before a null model is used.
        ASSERT_NE(model, nullptr);
        EXPECT_FALSE(model->item(0)->isEnabled());
        EXPECT_TRUE(model->item(1)->isEnabled());
        // The main team is chosen, and the selector is enabled once filled.
        EXPECT_EQ(form.combo_team->currentData().toLongLong(), 13);
        EXPECT_TRUE(form.combo_team->isEnabled());
        EXPECT_TRUE(form.button_reloadTeam->isEnabled());
        // A team other than the preselected one is picked, which shows that the owner follows the
        // box and not the user's main team.
        form.combo_team->setCurrentIndex(1);
        form.accept();
        EXPECT_EQ(project.ownerId(), 12);
    }
    ASSERT_EQ(teamRequests(), 1);
    {
        // The next form fills from the teams already fetched; the reload fetches them again.
        Kesv::Comic project(-1);
        DialogProjectConfig form(&project, nullptr);
        // There is no wait here: the box is filled while the form is being built, and the request
        // count stays at 1.
        EXPECT_EQ(form.combo_team->count(), 3);
        EXPECT_EQ(teamRequests(), 1);
        server.answer(teamsPath,
                      FakeCloudServer::envelopeReply(
                          "S000000", R"({"items":[{"id":12,"name":"Studio 2","requesterPermission":"admin"}]})"));
        // The reload button works on the shown form.
        form.show();
        form.button_reloadTeam->click();
        // The new reply holds one team where the box had three, so a count of 1 marks the end of
        // the reload. Waiting for any entry at all could be satisfied by the old ones.
        EXPECT_TRUE(QTest::qWaitFor([&form] { return form.combo_team->count() == 1; }, 5000));
        EXPECT_EQ(form.combo_team->currentText(), QStringLiteral("Studio 2"));
        EXPECT_EQ(teamRequests(), 2);
    }
}

// A reply that cannot be read leaves the form usable: it gets no teams, can still be accepted, and
// gives the project the owner 0.
TEST_F(ProjectFormTest, AMalformedTeamReplyLeavesTheSelectorEmptyAndTheOwnerZero)
{
    const struct {
        const char* name;
        // The "cut" reply announces 40 bytes and sends 4. In "entries mistyped" all four entries
        // are dropped: a number, a string, an object with its id as text, and one without an id.
        FakeCloudServer::TReply reply;
        int teams;
    } cases[] = {
        {"refused", FakeCloudServer::envelopeReply("E000403", "{}"), 0},
        {"not json", {200, "application/json", "<html>", {}, false}, 0},
        {"cut", {200, "application/json", {}, "HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n{\"co", false}, 0},
        {"items not an array", FakeCloudServer::envelopeReply("S000000", R"({"items":{"id":1}})"), 0},
        {"entries mistyped",
         FakeCloudServer::envelopeReply("S000000", R"({"items":[1,"x",{"id":"12","name":3},{"name":"no id"}]})"), 0},
        {"overlong name",
         FakeCloudServer::envelopeReply("S000000",
                                        "{\"items\":[{\"id\":7,\"name\":\"" + QByteArray(300, 'n') + "\"}]}"),
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A kept list would spare the form its request, and the check for a running fetch below
        // would fail.
        TeamComboLoader::clearSharedTeamList();
        server.answer(teamsPath, c.reply);
        Kesv::Comic project(-1);
        DialogProjectConfig form(&project, nullptr);
        ASSERT_TRUE(form.teamLoader()->isFetching());
        // The end of the fetch is what is waited for, since the number of entries stays 0 in most
        // cases and would tell nothing.
        ASSERT_TRUE(QTest::qWaitFor([&form] { return !form.teamLoader()->isFetching(); }, 5000));
        EXPECT_EQ(form.combo_team->count(), c.teams);
        if (c.teams > 0) {
            // The entry with 300 characters is kept with its name shortened to the limit, not
            // dropped.
            EXPECT_EQ(form.combo_team->itemText(0).size(), Kesv::Team::maxNameLength);
            continue;
        }
        ASSERT_EQ(acceptOnStep(form), QDialog::Accepted);
        EXPECT_EQ(project.ownerId(), 0);
    }
}

// This is the way back from the stored scale to the fields: 182 mm of outer frame appears as a
// finished width of 18.2 cm, and the canvas of 188 mm is that width plus 2 x 3 mm of bleed.
TEST_F(ProjectFormTest, EditingAFetchedProjectShowsItInItsOwnUnit)
{
    // A B5 comic in millimetres, covers at 600 dpi in grey.
    server.answer("/drive-api/v1/comics/42/",
                  FakeCloudServer::envelopeReply(
                      "S000000",
                      R"({"id":42,"type":"comic","title":"Book","ownerId":12,)"
                      R"("requesterPermission":"admin","defaultUnit":"mm","defaultDPI":350,)"
                      R"("defaultWidth":188,"defaultHeight":263,"defaultColorMode":"grayscale8",)"
                      R"("pageProgressionDirection":"ltr","renditionSpread":"both",)"
                      R"("defaultOuterFrameWidth":182,"defaultOuterFrameHeight":257,)"
                      R"("defaultInnerFrameWidth":150,"defaultInnerFrameHeight":220,)"
                      R"("defaultBleedWidth":3,"defaultSpineWidth":15,"bookbindingType":"perfectBind",)"
                      R"("defaultDPICover":600,"defaultColorModeCover":"rgba32"})"));
    Kesv::Comic project(42);
    DialogProjectConfig form(&project, nullptr);
    // The title comes with the project's reply, so its arrival tells that the fetched values are
    // in the form.
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.text_title->text() == QLatin1String("Book"); }, 5000));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Configure Manga Project: \"Book\""));
    EXPECT_TRUE(form.button_unitCm->isChecked());
    EXPECT_TRUE(form.button_useCrop->isChecked());
    EXPECT_EQ(formSizes(form, Unit::unitCm, Field::finishedWidth), QStringLiteral("18.2 x 25.7"));
    EXPECT_EQ(formSizes(form, Unit::unitCm, Field::safeAreaWidth), QStringLiteral("15.0 x 22.0"));
    EXPECT_EQ(formSizes(form, Unit::unitCm, Field::canvasWidth), QStringLiteral("18.8 x 26.3"));
    EXPECT_DOUBLE_EQ(form.spin_spineCm->value(), 1.5);
    EXPECT_EQ(form.combo_dpiCover->currentText(), QStringLiteral("600"));
    // The words of the reply become numbers in the boxes: "grayscale8" is 2, "ltr" 1, "both" 2 and
    // "perfectBind" 2.
    EXPECT_EQ(form.combo_colorModePages->currentData().toInt(), 2);
    EXPECT_EQ(form.combo_pageProgressionDirection->currentData().toInt(), 1);
    EXPECT_EQ(form.combo_renditionSpread->currentData().toInt(), 2);
    EXPECT_EQ(form.combo_bookBingingType->currentData().toInt(), 2);
    // The number of first pages is asked for new projects, not for one that already exists.
    EXPECT_FALSE(form.widget_npages->isVisibleTo(&form));
    // The team is shown but cannot change.
    EXPECT_FALSE(form.button_reloadTeam->isEnabled());
    waitForTeams(form);
    // The project's own team 12 is shown, although the user's main team is 13.
    EXPECT_EQ(form.combo_team->currentData().toLongLong(), 12);
    EXPECT_FALSE(form.combo_team->isEnabled());
    ASSERT_EQ(acceptOnStep(form), QDialog::Accepted);
    // Accepting without an edit must give back the fetched numbers. One decimal of a centimetre is
    // exactly a millimetre, so nothing is lost on the way: 188 to 18.8 to 188.
    EXPECT_EQ(project.defaultWidth(), 188);
    EXPECT_EQ(project.defaultSpineWidth(), 15);
    EXPECT_EQ(project.bookbindingType(), 2);
    EXPECT_EQ(project.defaultDPICover(), 600);
    EXPECT_EQ(project.ownerId(), 12);
}

// A draft has neither cover nor print format, so the form hides those widgets and the export
// leaves out their keys.
TEST_F(ProjectFormTest, ADraftProjectHasNoPrintSettings)
{
    server.answer("/drive-api/v1/draftcomics/7/",
                  FakeCloudServer::envelopeReply("S000000",
                                                 R"({"id":7,"type":"draftcomic","title":"Draft","defaultUnit":"px",)"
                                                 R"("defaultDPI":72,"defaultWidth":640,"defaultHeight":480})"));
    Kesv::DraftComic project(7);
    DialogProjectConfig form(&project, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&form] { return form.text_title->text() == QLatin1String("Draft"); }, 5000));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Configure Manga Draft Project: \"Draft\""));
    // The list type is spelled out because the pointers differ in type and none could be deduced.
    // isHidden() works before the form is shown, as it reports widgets that were hidden
    // explicitly.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{form.button_useCrop, form.button_useCoverDpi, form.combo_colorModeCover,
                                         form.combo_dpiCover, form.group_printableBuilding, form.spin_bleedPx})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    // Hiding the button is not enough: if it were checked, the canvas fields typed into below
    // would be closed.
    EXPECT_FALSE(form.button_useCrop->isChecked());
    // The canvas can be edited in its unit; with no cover resolution only the page's counts.
    EXPECT_TRUE(form.text_canvasWidthPx->isEnabled());
    typeSize(form.text_canvasWidthPx, QStringLiteral("800"));
    ASSERT_EQ(acceptOnStep(form), QDialog::Accepted);
    EXPECT_EQ(project.defaultWidth(), 800);
    QJsonObject json;
    project.exportToJson(json);
    EXPECT_FALSE(json.contains(QStringLiteral("defaultBleedWidth")));
    EXPECT_FALSE(json.contains(QStringLiteral("defaultDPICover")));
}

// The right to copy is judged by the role in the source's reply. A writer gets a message and a
// rejected form; a moderator gets a form filled from the source.
TEST_F(ProjectFormTest, CopyingNeedsModeratorRightsOnTheFetchedSource)
{
    const struct {
        const char* name;
        const char* role;
        bool denied;
    } cases[] = {{"writer", "writer", true}, {"moderator", "moderator", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer(
            "/drive-api/v1/draftcomics/9/",
            FakeCloudServer::envelopeReply("S000000",
                                           QByteArray(R"({"id":9,"type":"draftcomic","title":"Rough","ownerId":12,)")
                                               + R"("requesterPermission":")" + c.role + R"(","defaultUnit":"px",)"
                                               + R"("defaultDPI":72,"defaultWidth":640,"defaultHeight":480})"));
        // The recorder, the source and the project are declared before the form, so they are in
        // place when it reports something and are destroyed after it.
        CloudBoxRecorder boxes;
        Kesv::DraftComic source(9);
        Kesv::Comic project(-1);
        DialogProjectConfig form(&project, &source);
        // Either outcome ends the wait: a message box when copying is refused, or a loaded source.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes.empty() || source.isLoaded(); }, 5000));
        // The form has handled every answer once no call of it is under way.
        ASSERT_TRUE(QTest::qWaitFor([&form] { return cloudRepliesAlive(form) == 0; }, 5000));
        if (c.denied) {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Permission Denied"));
            EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Permission Denied"));
            EXPECT_EQ(form.result(), QDialog::Rejected);
            continue;
        }
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(form.text_title->text(), QStringLiteral("Copy From Rough"));
        EXPECT_EQ(form.text_forkFrom->text(), QStringLiteral("Rough"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("New Project"));
        waitForTeams(form);
        // The source's team 12 is preselected instead of the main team 13. The user is a moderator
        // there, so it may own the copy.
        EXPECT_EQ(form.combo_team->currentData().toLongLong(), 12);
        form.accept();
        EXPECT_EQ(project.copyfromId(), 9);
        EXPECT_EQ(project.ownerId(), 12);
        EXPECT_EQ(project.defaultWidth(), 640);
        // A copy asks for no first pages, where a new project asks for 3.
        EXPECT_EQ(form.initialPageCount, 0);
    }
}

// The reply stops in the middle of its JSON. The title then stays empty, unlike the "UNTITLED" of
// a new project, so the form cannot be accepted and nothing is written to the project.
TEST_F(ProjectFormTest, AFailedFetchIsShownAndTheFormKeepsItsDefaults)
{
    server.answer("/drive-api/v1/comics/42/", {200, "application/json", "{\"code\":", {}, false});
    CloudBoxRecorder boxes;
    Kesv::Comic project(42);
    DialogProjectConfig form(&project, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes.empty(); }, 5000));
    EXPECT_EQ(form.text_title->text(), QString());
    EXPECT_TRUE(form.button_useCrop->isChecked());
    EXPECT_FALSE(okEnabled(form));
    EXPECT_NE(acceptOnStep(form), QDialog::Accepted);
    EXPECT_EQ(project.title(), QString());
}
