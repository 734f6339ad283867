/*
 * Drives the export wizard through its widgets and checks the page order, enabled controls,
 * summary texts and stored settings. The fixture holds a project and settings; wizard() builds a
 * wizard from them, so a test changes either one before that call. Choices made on one page affect
 * others: the format decides which pages are visited, which option groups appear and which
 * sections the summary has. Most checks work on a wizard that is never shown, so they ask for a
 * widget's state relative to its page.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

#include "tests/support/ui_test_application.h"
#include "ui/comicexport/comic_export_format_pages.h"
#include "ui/comicexport/comic_export_page_number.h"
#include "ui/comicexport/comic_export_size_pages.h"
#include "ui/comicexport/comic_export_wizard.h"
#include "ui/dialogs/widget_jpeg_options.h"
#include "ui/dialogs/widget_tiff_options.h"
#include "ui/kesvmodel/kesv_image_container.h"

// A comic of 2000 x 3000 pixels at 350 dpi, read left to right.
class ComicExportWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        project.setDefaultWidth(2000);
        project.setDefaultHeight(3000);
        project.setDefaultDPI(350);
        project.setDefaultUnit(Kesv::ImageContainerBase::unitPx);
        project.setPageProgressionDirection(1);
    }

    // Overwrites the format in the fixture's settings and leaves the rest, so other fields set by
    // a test reach the wizard.
    std::unique_ptr<ComicExportWizard> wizard(const QString& format = QStringLiteral("PNG"))
    {
        settings.format = format;
        return std::make_unique<ComicExportWizard>(&project, settings);
    }

    // The ids the wizard walks through from the first page.
    static std::vector<int> flow(ComicExportWizard& w)
    {
        // Follows nextId() from page 0 until it returns -1, without showing the wizard or filling
        // in its pages. The assignment inside the loop condition moves to the next page and tests
        // for the end at once; for KZP the result is 0, 2, 4, 5.
        std::vector<int> ids{0};
        for (int id = 0; (id = w.page(id)->nextId()) != -1;)
            ids.push_back(id);
        return ids;
    }

    Kesv::Comic project{1};
    ComicExportSettings settings;
};

TEST_F(ComicExportWizardTest, PagesFollowTheFormat)
{
    auto w = wizard();
    struct TCase {
        const char* format;
        bool rasterize;
        std::vector<int> ids;
        bool numberSection;
    };
    // KZP skips pages 1 and 3, and a PSD that keeps its layers skips only page 3. The page number
    // section of the summary appears exactly where page 3 is visited.
    const TCase cases[] = {
        {"KZP", true, {0, 2, 4, 5}, false},
        {"PSD", false, {0, 1, 2, 4, 5}, false},
        {"PSD", true, {0, 1, 2, 3, 4, 5}, true},
        {"PNG", true, {0, 1, 2, 3, 4, 5}, true},
    };
    for (const TCase& c : cases) {
        // One wizard serves all cases in turn, so the flow and the summary have to follow a
        // changed choice and not just the opening one.
        w->formatWidget()->combo()->setCurrentText(QString::fromLatin1(c.format));
        w->optionWidget()->psdRasterizeBox()->setChecked(c.rasterize);
        EXPECT_EQ(flow(*w), c.ids) << c.format;
        const QString summary = w->summaryText();
        EXPECT_EQ(summary.contains(QStringLiteral("\n\nPage number\n")), c.numberSection) << c.format;
        EXPECT_EQ(summary.contains(QStringLiteral("Export File Settings")), QLatin1String(c.format) != "KZP");
        EXPECT_TRUE(summary.startsWith(QStringLiteral("File Type\n  ") + QString::fromLatin1(c.format)));
        if (QLatin1String(c.format) == "KZP") { // three sections
            // Sections are parted by an empty line, so three sections have two gaps.
            EXPECT_EQ(summary.count(QStringLiteral("\n\n")), 2) << summary.toStdString();
        }
    }
    // An unknown stored format opens on PNG.
    EXPECT_EQ(wizard(QStringLiteral("GIF"))->format(), QStringLiteral("PNG"));
}

TEST_F(ComicExportWizardTest, OptionGroupsByFormat)
{
    auto w = wizard();
    ComicExportOption* o = w->optionWidget();
    struct TCase {
        const char* format;
        bool png, jpeg, tiff, psd;
    };
    const TCase cases[] = {{"PNG", true, false, false, false},  {"JPEG", false, true, false, false},
                           {"TIFF", false, false, true, false}, {"PSD", false, false, false, true},
                           {"BMP", false, false, false, false}, {"KZP", false, false, false, false}};
    for (const TCase& c : cases) {
        w->formatWidget()->combo()->setCurrentText(QString::fromLatin1(c.format));
        // isVisibleTo() tells whether the group would be seen if the option page were shown;
        // isVisible() would be false for all of them, as the wizard is not on screen.
        EXPECT_EQ(o->pngGroup()->isVisibleTo(o), c.png) << c.format;
        EXPECT_EQ(o->jpegGroup()->isVisibleTo(o), c.jpeg) << c.format;
        EXPECT_EQ(o->tiffGroup()->isVisibleTo(o), c.tiff) << c.format;
        EXPECT_EQ(o->psdGroup()->isVisibleTo(o), c.psd) << c.format;
    }
    w->formatWidget()->combo()->setCurrentText(QStringLiteral("PSD"));
    o->psdRasterizeBox()->setChecked(false);
    // With PSD the rasterize settings matter only if the layers are flattened, so the group is
    // greyed along with the switch.
    EXPECT_FALSE(o->rasterizeGroup()->isEnabled());
    o->psdRasterizeBox()->setChecked(true);
    EXPECT_TRUE(o->rasterizeGroup()->isEnabled());
}

TEST_F(ComicExportWizardTest, CmykWithoutProfilesKeepsNextDisabled)
{
    settings.useCmyk = true;
    auto w = wizard();
    ComicExportOption* o = w->optionWidget();
    QWizardPage* page = w->page(ComicExportWizard::optionPage);
    // Whether profiles are found depends on the machine, so this part is checked only where they
    // are lacking.
    if (!o->cmykAvailable()) {
        // Without both profile lists the switch is off and greyed, whatever was stored.
        EXPECT_FALSE(o->cmykBox()->isChecked());
        EXPECT_FALSE(o->cmykBox()->isEnabled());
    }
    EXPECT_TRUE(page->isComplete());
    // setChecked() also works on a greyed box, which stops only the user, so the switch can be
    // turned on here without any profile installed.
    o->cmykBox()->setChecked(true);
    EXPECT_FALSE(page->isComplete());
    o->cmykBox()->setChecked(false);
    EXPECT_TRUE(page->isComplete());
}

TEST_F(ComicExportWizardTest, ElideText)
{
    const QString forty(40, QLatin1Char('x'));
    // The limit counts the kept characters without the dots: 40 characters become 30 plus 3.
    EXPECT_EQ(ComicExportOption::elideText(forty, 30, QStringLiteral("...")), QString(30, QLatin1Char('x')) + "...");
    EXPECT_EQ(ComicExportOption::elideText(QStringLiteral("short"), 30, QStringLiteral("...")),
              QStringLiteral("short"));
    // A line break can shorten a text that is well within the limit: the break at index 3 cuts
    // here, while the one at index 1 in the next case does not.
    EXPECT_EQ(ComicExportOption::elideText(QStringLiteral("abc\ndef"), 30, QStringLiteral("...")),
              QStringLiteral("abc..."));
    EXPECT_EQ(ComicExportOption::elideText(QStringLiteral("a\nbc"), 30, QStringLiteral("...")),
              QStringLiteral("a\nbc"));
}

TEST_F(ComicExportWizardTest, OptionSummaries)
{
    // Differs from the default of 100, so the summary must show the wizard's setting and not a
    // fixed text.
    settings.jpegQuality = 85;
    auto w = wizard(QStringLiteral("JPEG"));
    EXPECT_EQ(w->optionWidget()->summaryText(),
              QStringLiteral(
                  "Export File Settings\n  Quality(5-100): 85\n\n"
                  "Rasterize Settings\n  Color (32bpp)\n  Do not exclude text layers.\n  Rasterize Area: Finish Line"));
    // The whole confirmation of a plain PNG export.
    auto png = wizard(QStringLiteral("PNG"));
    // A fixed folder makes the destination section the same on every machine.
    png->destinationWidget()->folderField()->setText(QStringLiteral("/out"));
    // Must come before show(): a QWizard begins at its start id when first shown and initialises
    // that page, so the confirmation is reached without walking through the others.
    png->setStartId(ComicExportWizard::confirmationPage);
    png->show();
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(png->confirmationWidget()->label()->text().toStdString(),
              QStringLiteral("Export all images with the following settings.\n\nFile Type\n  PNG\n\n"
                             "Export File Settings\n  Do Not Make Background Transparent\n\n"
                             "Rasterize Settings\n  Color (32bpp)\n  Do not exclude text layers.\n"
                             "  Rasterize Area: Finish Line\n\nReduce Image Settings\n  Do not reduce image.\n\n"
                             "Page number\n  Do not put the Page number\n\nDestination Settings\n  /out\n"
                             "  Open the folder after exporting all the files to it.\n"
                             "  Serial number  of the exported file name: 4")
                  .toStdString());
}

TEST_F(ComicExportWizardTest, ReductionPage)
{
    auto w = wizard(QStringLiteral("KZP"));
    ComicExportReduceImgSize* size = w->sizeWidget();
    QWizardPage* page = w->page(ComicExportWizard::sizePage);
    struct TCase {
        const char* format;
        const char* percent;
        bool warning;
        bool complete;
    };
    // The warning belongs to KZP at anything but 100 percent, while completeness depends on the
    // percentage alone and needs a whole number from 1 to 100. So KZP at 75 warns but may go on,
    // and PNG at 150 stops without a warning.
    const TCase cases[] = {{"KZP", "75", true, true}, {"KZP", "100", false, true},  {"PNG", "75", false, true},
                           {"KZP", "0", true, false}, {"PNG", "150", false, false}, {"PNG", "", false, false}};
    for (const TCase& c : cases) {
        // The page is told the format directly; the wizard's own format box stays on KZP.
        size->onFormatChanged(QString::fromLatin1(c.format));
        size->percentBox()->setCurrentText(QString::fromLatin1(c.percent));
        EXPECT_EQ(size->warningLabel()->isVisibleTo(size), c.warning) << c.format << c.percent;
        EXPECT_EQ(page->isComplete(), c.complete) << c.format << c.percent;
    }
    size->percentBox()->setCurrentText(QStringLiteral("50"));
    size->unitBox()->setCurrentText(QStringLiteral("cm"));
    // 2000 x 3000 px at 350 dpi: 14.514… x 21.771… cm, halved 7.257… x 10.885… cm.
    EXPECT_EQ(size->referenceLine()->text(), QStringLiteral("Width: 14.5cm / Height: 21.8cm / 350dpi "));
    // Rounded to one decimal from the exact value. The resolution stays at 350, since the
    // reduction changes the size and not the dpi.
    EXPECT_EQ(size->reducedLine()->text(), QStringLiteral("Width: 7.3cm / Height: 10.9cm / 350dpi "));
    size->unitBox()->setCurrentText(QStringLiteral("inch"));
    // 2000 / 350 is 5.714 and 3000 / 350 is 8.571 inches.
    EXPECT_EQ(size->referenceLine()->text(), QStringLiteral("Width: 5.7inch / Height: 8.6inch / 350dpi "));
    size->unitBox()->setCurrentText(QStringLiteral("px"));
    // Pixels are shown without decimals: half of 2000 x 3000.
    EXPECT_EQ(size->reducedLine()->text(), QStringLiteral("Width: 1000px / Height: 1500px / 350dpi "));
    EXPECT_EQ(
        size->summaryText(),
        QStringLiteral("Reduce Image Settings\n  50%\n  Process for Halftone Layers: Lock in place before reducing"));
    // At full size nothing is reduced, so the halftone line goes away together with the
    // percentage.
    size->percentBox()->setCurrentText(QStringLiteral("100"));
    EXPECT_EQ(size->summaryText(), QStringLiteral("Reduce Image Settings\n  Do not reduce image."));
}

TEST_F(ComicExportWizardTest, ProjectSizesAreConvertedToPixelsFirst)
{
    // 182 x 257 mm at 0 dpi shows 0.0 everywhere; in millimetres at 254 dpi, 1820 x 2570 pixels.
    project.setDefaultUnit(Kesv::ImageContainerBase::unitMm);
    project.setDefaultWidth(182);
    project.setDefaultHeight(257);
    // 254 dpi is 10 pixels per millimetre, so 182 mm gives 1820 pixels.
    project.setDefaultDPI(254);
    auto w = wizard();
    w->sizeWidget()->percentBox()->setCurrentText(QStringLiteral("100"));
    EXPECT_EQ(w->sizeWidget()->referenceLine()->text(), QStringLiteral("Width: 1820px / Height: 2570px / 254dpi "));
    // Turning pixels into centimetres divides by the resolution, so 0 dpi needs its own answer:
    // the size is shown as 0.0 and not as infinity.
    project.setDefaultDPI(0);
    project.setDefaultUnit(Kesv::ImageContainerBase::unitPx);
    auto zero = wizard();
    zero->sizeWidget()->unitBox()->setCurrentText(QStringLiteral("cm"));
    EXPECT_EQ(zero->sizeWidget()->referenceLine()->text(), QStringLiteral("Width: 0.0cm / Height: 0.0cm / 0dpi "));
}

TEST_F(ComicExportWizardTest, PageNumberPage)
{
    auto w = wizard();
    ComicExportPageNumber* n = w->numberWidget();
    // controls() holds the widgets that depend on the print switch, which is off when the wizard
    // opens.
    for (QWidget* control : n->controls())
        EXPECT_FALSE(control->isEnabled());
    EXPECT_EQ(n->summaryText(), QStringLiteral("Page number\n  Do not put the Page number"));
    n->printBox()->setChecked(true);
    for (QWidget* control : n->controls())
        EXPECT_TRUE(control->isEnabled());
    n->blindBox()->setChecked(true);
    // A blind number has a fixed place, so just the position and the horizontal spacing stay
    // greyed; all other controls remain usable.
    for (QWidget* control : n->controls())
        EXPECT_EQ(control->isEnabled(), control != n->positionBox() && control != n->horizontalBox());
    // The index can be set although the box is greyed. The summary must still say "Lower Inside",
    // because the blind setting overrides the chosen position.
    n->positionBox()->setCurrentIndex(4); // Upper Center
    n->startBox()->setValue(3);
    EXPECT_TRUE(n->summaryText().contains(QStringLiteral("\n  Lower Inside\n")));
    EXPECT_TRUE(n->summaryText().startsWith(QStringLiteral("Page number\n  Blind Page number\n  Font: ")));
    EXPECT_EQ(n->pageTypeText(), QStringLiteral("Sequence number(Start number: 3)"));
    // With the pages' own numbers the start number has no meaning and drops out of the text.
    n->numberingBox()->setCurrentIndex(1);
    EXPECT_EQ(n->pageTypeText(), QStringLiteral("Use specified page number"));
}

TEST_F(ComicExportWizardTest, FinishedChoicesAreStoredAndCancelStoresNothing)
{
    QTemporaryDir dir;
    QSettings config(dir.filePath(QStringLiteral("Config.ini")), QSettings::IniFormat);
    {
        // The scope destroys the cancelled wizard before the file is checked, so its destructor is
        // covered as well.
        auto w = wizard(QStringLiteral("TIFF"));
        w->sizeWidget()->percentBox()->setCurrentText(QStringLiteral("33"));
        w->reject();
    }
    EXPECT_TRUE(config.allKeys().isEmpty());
    auto w = wizard(QStringLiteral("TIFF"));
    w->sizeWidget()->percentBox()->setCurrentText(QStringLiteral("33"));
    w->saveComicExportSettings(config);
    EXPECT_EQ(w->projectDpi(), 350);
    // The output path is not checked here, so an empty desktop folder will do.
    const ComicExportSettings s = readComicExportSettings(config, QString());
    EXPECT_EQ(s.format, QStringLiteral("TIFF"));
    EXPECT_EQ(s.reduceImgSize, QStringLiteral("33"));
    // "33" opens as the combo box's text, added as a fifth item.
    settings = s;
    // The new wizard opens on the settings just read back, as a later session would. The
    // percentage box must then select "33", which is not among its four ready entries.
    auto again = wizard(QStringLiteral("TIFF"));
    EXPECT_EQ(again->sizeWidget()->percentBox()->currentText(), QStringLiteral("33"));
    EXPECT_EQ(again->sizeWidget()->percentBox()->count(), 5);
}
