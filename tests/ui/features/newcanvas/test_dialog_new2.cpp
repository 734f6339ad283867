/*
 * Drives DialogNew2 through a fake canvas host and checks both the canvas it makes and what it
 * leaves in the settings map and in NewHistory.ini. Where a test needs a starting state it seeds
 * newDialog/ keys before opening the dialog, since those values decide the page and fields shown.
 * Canvas tests then click OK, call createCanvas and inspect the engine document behind the result.
 * Host and folder last for one test, so a dialog opened later in that test sees what an earlier
 * one stored. The last two tests make no canvas and compare text widths with widget widths under
 * the application-wide style sheet and language.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/dialogs/widget_bg.h"
#include "ui/dialogs/widget_new_comic.h"
#include "ui/dialogs/widget_new_standard.h"
#include "ui/features/newcanvas/dialog_new2.h"

// googletest builds a new fixture for each test, so no test sees the settings or the history file
// of another.
class DialogNew2Test : public ::testing::Test {
protected:
    // Runs before each test body. A failed ASSERT here keeps the body from running, so no test
    // works with a folder that could not be created.
    void SetUp() override
    {
        // Qt needs an application object before the first widget is constructed, so this comes
        // before any call of open().
        uiTestApplication();
        ASSERT_TRUE(folder.isValid());
        // The trailing slash is required: file names are appended straight to dataPath, as
        // historyGroups() does.
        host.dataPath = folder.path() + QStringLiteral("/");
    }

    // Uses show() rather than exec(), so control returns at once and the test can click and read
    // widgets itself. Seed host.settings before calling this. The dialog has no parent, so the
    // returned pointer is its owner.
    std::unique_ptr<DialogNew2> open()
    {
        auto dialog = std::make_unique<DialogNew2>(&host, nullptr);
        dialog->show();
        return dialog;
    }

    // What OK then createCanvas make, as the main window asks for it; the test owns the canvas.
    std::unique_ptr<WidgetChild> accept(DialogNew2& dialog)
    {
        // The click is delivered before mouseClick returns, so the result can be read on the next
        // line. A disabled OK button would ignore it and leave the result at Rejected.
        QTest::mouseClick(dialog.buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // EXPECT rather than ASSERT, because googletest's fatal checks only compile in functions
        // that return void. Callers therefore test the returned pointer before using it.
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        return std::unique_ptr<WidgetChild>(dialog.createCanvas());
    }

    // An absent key gives an invalid QVariant, whose toInt() is 0. Checks on whether a key was
    // written at all therefore use isValid().
    QVariant stored(const char* name) const
    {
        return host.settings.value(QStringLiteral("newDialog/") + QLatin1String(name));
    }

    // Counts the top-level groups of the history file. Each remembered size is a group named by
    // its position, "0" being the newest; a file that does not exist counts as 0.
    int historyGroups() const
    {
        QSettings file(host.dataPath + QStringLiteral("NewHistory.ini"), QSettings::IniFormat);
        return int(file.childGroups().size());
    }

    // Declared before the host so that it is destroyed after it: the directory is deleted only
    // once the host is gone.
    QTemporaryDir folder;
    FakeCanvasHost host;
};

TEST_F(DialogNew2Test, FirstRunMakesTheStandardCanvasAndStoresItsInputs)
{
    auto dialog = open();
    EXPECT_EQ(dialog->currentPage(), DialogNew2::pageStandard);
    EXPECT_TRUE(dialog->buttonIllust->isChecked());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Create New Image"));
    EXPECT_EQ(dialog->buttonIllust->text(), QStringLiteral("Standard"));
    EXPECT_EQ(dialog->buttonComic->text(), QStringLiteral("Comic"));
    EXPECT_EQ(dialog->standardPane->widthEdit->text(), QStringLiteral("1600"));
    EXPECT_EQ(dialog->standardPane->heightEdit->text(), QStringLiteral("1200"));
    EXPECT_EQ(dialog->standardPane->dpi(), 350);

    const std::unique_ptr<WidgetChild> canvas = accept(*dialog);
    ASSERT_NE(canvas, nullptr);
    // No parent means that the unique_ptr from accept() is the only owner; a Qt parent would
    // delete the canvas a second time.
    EXPECT_EQ(canvas->parent(), nullptr);
    const tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
    EXPECT_EQ(document.width, 1600);
    EXPECT_EQ(document.height, 1200);
    EXPECT_EQ(document.dpi, 350);
    // Fatal, because the next line reads layer 0.
    ASSERT_EQ(document.layers.count(), 1);
    EXPECT_EQ(document.getLayer(0)->kind, tolv::CMangaLayer::kind32);
    EXPECT_EQ(document.checkerBG, 1);

    EXPECT_EQ(stored("tabIndex").toInt(), 0);
    EXPECT_EQ(stored("width").toInt(), 1600);
    EXPECT_EQ(stored("height").toInt(), 1200);
    EXPECT_EQ(stored("dpi").toInt(), 350);
    // The text of the width field has a key of its own beside the numeric width.
    EXPECT_EQ(stored("widthStr").toString(), QStringLiteral("1600"));
    EXPECT_EQ(stored("bgIndex").toInt(), 0);
    // Background 0 is the transparent choice, so OK writes no colour keys.
    EXPECT_FALSE(stored("bgColorR").isValid());
    EXPECT_TRUE(stored("profileRGB").isValid());
    EXPECT_TRUE(stored("profileCMYK").isValid());
    EXPECT_EQ(historyGroups(), 1);
    // The keys are written to the file at once, where a failure would be logged.
    EXPECT_EQ(host.settingsFlushes, 1);
}

// The limit is 20000 and is applied on the way out, not on loading: the field shows 30000, while
// the document and the stored width both become 20000. The stored layer choice 1 gives a kind8
// layer instead of the kind32 of a first run.
TEST_F(DialogNew2Test, AStoredSideOverTheLimitShowsAsStoredAndMakesTheLimit)
{
    host.settings.insert(QStringLiteral("newDialog/width"), 30000);
    host.settings.insert(QStringLiteral("newDialog/layer"), 1);
    auto dialog = open();
    EXPECT_EQ(dialog->standardPane->widthEdit->text(), QStringLiteral("30000"));
    const std::unique_ptr<WidgetChild> canvas = accept(*dialog);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvasEngine(*canvas).document->width, 20000);
    EXPECT_EQ(canvasEngine(*canvas).document->getLayer(0)->kind, tolv::CMangaLayer::kind8);
    EXPECT_EQ(stored("width").toInt(), 20000);
    EXPECT_EQ(stored("layer").toInt(), 1);
}

TEST_F(DialogNew2Test, TheBackgroundColourIsStoredOnlyWithAColourChoiceAndRestoredFromTheLastOne)
{
    host.settings.insert(QStringLiteral("newDialog/bgIndex"), 1);
    // Channels are stored as separate decimal keys. 10 is 0x0a and 30 is 0x1e, so with green at
    // 255 the swatch reads 0xff0aff1e, alpha first.
    host.settings.insert(QStringLiteral("newDialog/bgColorR"), 10);
    host.settings.insert(QStringLiteral("newDialog/bgColorB"), 30);
    {
        auto dialog = open();
        EXPECT_EQ(dialog->standardPane->backgroundIndex(), 1);
        // Green was never stored and stays white's.
        EXPECT_EQ(dialog->standardPane->swatch->colour, 0xff0aff1eu);
        const std::unique_ptr<WidgetChild> canvas = accept(*dialog);
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvasEngine(*canvas).document->checkerBG, 0);
        EXPECT_EQ(canvasEngine(*canvas).document->background.value(), 0xff0aff1eu);
        // OK writes back the green that the swatch showed, so the key that was missing now exists.
        EXPECT_EQ(stored("bgColorG").toInt(), 255);
    }
    // A transparent canvas writes no colour; the next opening still shows the last colour.
    host.settings.insert(QStringLiteral("newDialog/bgColorG"), 20);
    {
        auto dialog = open();
        // The dialog opened on choice 1 from the settings; this switches it to transparent before
        // OK.
        dialog->standardPane->setBackgroundIndex(0);
        const std::unique_ptr<WidgetChild> canvas = accept(*dialog);
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvasEngine(*canvas).document->checkerBG, 1);
    }
    EXPECT_EQ(stored("bgIndex").toInt(), 0);
    EXPECT_EQ(stored("bgColorG").toInt(), 20);
    auto dialog = open();
    // The stored choice is now 0, yet the swatch is still filled from the colour keys: 10, 20, 30
    // is 0x0a, 0x14, 0x1e.
    EXPECT_EQ(dialog->standardPane->swatch->colour, 0xff0a141eu);
}

TEST_F(DialogNew2Test, TheStoredPageOpensAndTheButtonsSwitchPages)
{
    // The stored value is a QVariant because one case is text that is not a number.
    struct Case {
        QVariant stored;
        int page;
    };
    // Of these values only 1 opens the Comic page. A number past the last page, a negative one and
    // unreadable text all fall back to Standard.
    const Case cases[] = {{1, DialogNew2::pageComic},
                          {2, DialogNew2::pageStandard},
                          {-1, DialogNew2::pageStandard},
                          {QStringLiteral("x"), DialogNew2::pageStandard}};
    for (const Case& c : cases) {
        host.settings.insert(QStringLiteral("newDialog/tabIndex"), c.stored);
        auto dialog = open();
        EXPECT_EQ(dialog->currentPage(), c.page) << c.stored.toString().toStdString();
        EXPECT_EQ((c.page == DialogNew2::pageComic ? dialog->buttonComic : dialog->buttonIllust)->isChecked(), true);
    }
    // The loop ended on a Standard case, so this dialog starts there. The first click lands on the
    // button already chosen and must keep its page; the second moves to Comic.
    auto dialog = open();
    QTest::mouseClick(dialog->buttonIllust, Qt::LeftButton);
    EXPECT_EQ(dialog->currentPage(), DialogNew2::pageStandard);
    EXPECT_FALSE(dialog->buttonComic->isChecked());
    EXPECT_TRUE(dialog->buttonBox->button(QDialogButtonBox::Ok)->isEnabled());
    QTest::mouseClick(dialog->buttonComic, Qt::LeftButton);
    EXPECT_EQ(dialog->currentPage(), DialogNew2::pageComic);
    // Asks the stacked widget itself, so the visible page is checked and not just the number that
    // currentPage() reports.
    EXPECT_EQ(dialog->stackedWidget->currentWidget()->objectName(), QStringLiteral("page_comic"));
}

TEST_F(DialogNew2Test, TheComicPageMakesItsPageAndStoresOnlyItsOwnKeys)
{
    host.settings.insert(QStringLiteral("newDialog/tabIndex"), 1);
    // A key of the Standard page, planted to show at the end that a comic canvas leaves it at 800.
    host.settings.insert(QStringLiteral("newDialog/width"), 800);
    // The last comic inputs come back: box item 9, the four-panel template (row 8) at 600 dpi, a 20-pixel frame.
    host.settings.insert(QStringLiteral("newDialog/comicTemplate"), 9);
    host.settings.insert(QStringLiteral("newDialog/frameWidth"), 20);
    host.settings.insert(QStringLiteral("newDialog/bgIndex2"), 1);
    auto dialog = open();
    ASSERT_NE(dialog->comicPane, nullptr);
    EXPECT_EQ(dialog->comicPane->templateBox->currentData().toInt(), 8);
    EXPECT_TRUE(dialog->comicPane->frameWidthBox->isEnabled());
    EXPECT_EQ(dialog->comicPane->frameWidthBox->value(), 20);
    const std::unique_ptr<WidgetChild> canvas = accept(*dialog);
    ASSERT_NE(canvas, nullptr);
    const tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
    // 22 x 31 cm and 7 mm bleed on each side at 600 dpi: round(5196.85 + 2 x 165.35) = 5528,
    // round(7322.83 + 2 x 165.35) = 7654.
    EXPECT_EQ(document.width, 5528);
    EXPECT_EQ(document.height, 7654);
    EXPECT_EQ(document.getDpi(), 600u);
    EXPECT_EQ(document.checkerBG, 0);
    EXPECT_EQ(document.comicGuide.present, 1);
    EXPECT_EQ(document.comicGuide.innerWidth, 18.0);
    EXPECT_EQ(document.layers.count(), 2);
    EXPECT_EQ(document.getLayer(0)->attributes.name, u"Panels");
    EXPECT_EQ(stored("comicTemplate").toInt(), 9);
    // dpi2 and nuritashi are kept as text, unlike the Standard page's numeric dpi. Nuritashi was
    // not seeded here: 7 is the bleed in millimetres that came with the template.
    EXPECT_EQ(stored("dpi2").toString(), QStringLiteral("600"));
    EXPECT_EQ(stored("nuritashi").toString(), QStringLiteral("7"));
    EXPECT_EQ(stored("frameWidth").toInt(), 20);
    EXPECT_EQ(stored("width").toInt(), 800);
}

TEST_F(DialogNew2Test, TheComicPageRestoresItsOwnKeysAndLeavesTheStandardOnesAlone)
{
    host.settings.insert(QStringLiteral("newDialog/tabIndex"), 1);
    host.settings.insert(QStringLiteral("newDialog/width"), 800);
    // Above the cap of 2400, so both the box and the key written on OK must come back as 2400.
    host.settings.insert(QStringLiteral("newDialog/dpi2"), QStringLiteral("9999"));
    host.settings.insert(QStringLiteral("newDialog/nuritashi"), QStringLiteral("5"));
    host.settings.insert(QStringLiteral("newDialog/bgIndex2"), 1);
    {
        auto dialog = open();
        EXPECT_TRUE(dialog->buttonComic->isChecked());
        // A resolution above 2400 is capped when the caption is refreshed.
        EXPECT_EQ(dialog->comicPane->dpiBox->currentText(), QStringLiteral("2400"));
        EXPECT_EQ(dialog->comicPane->bleed->text(), QStringLiteral("5"));
        EXPECT_EQ(dialog->comicPane->backgroundIndex(), 1);
        // The pane's own size is read before OK, to compare with the document afterwards.
        const int width = dialog->comicPane->canvasWidth();
        const int height = dialog->comicPane->canvasHeight();
        const std::unique_ptr<WidgetChild> canvas = accept(*dialog);
        ASSERT_NE(canvas, nullptr);
        // The pane may report more than a canvas can have: at 2400 dpi, 20000 pixels are only
        // about 21.2 cm, so a longer side is cut to 20000.
        EXPECT_EQ(canvasEngine(*canvas).document->width, std::min(width, 20000));
        EXPECT_EQ(canvasEngine(*canvas).document->height, std::min(height, 20000));
        EXPECT_EQ(canvasEngine(*canvas).document->dpi, 2400u);
        EXPECT_EQ(canvasEngine(*canvas).document->getLayer(0)->kind, tolv::CMangaLayer::kind32);
        // A white comic background shows no checkerboard.
        EXPECT_EQ(canvasEngine(*canvas).document->checkerBG, 0);
    }
    EXPECT_EQ(stored("tabIndex").toInt(), 1);
    EXPECT_EQ(stored("dpi2").toString(), QStringLiteral("2400"));
    EXPECT_EQ(stored("nuritashi").toString(), QStringLiteral("5"));
    EXPECT_EQ(stored("bgIndex2").toInt(), 1);
    EXPECT_TRUE(stored("comicTemplate").isValid());
    EXPECT_TRUE(stored("profileRGB").isValid());
    EXPECT_EQ(stored("width").toInt(), 800);
    // Standard's OK would write widthStr and a history entry; a comic canvas does neither, so the
    // key is absent and the file is not even created.
    EXPECT_FALSE(stored("widthStr").isValid());
    EXPECT_FALSE(QFile::exists(host.dataPath + QStringLiteral("NewHistory.ini")));

    // The reverse: a Standard canvas leaves the comic keys as they were.
    const QHash<QString, QVariant> before = host.settings;
    // The stored page is still Comic, hence the click on the Standard button before OK.
    auto dialog = open();
    QTest::mouseClick(dialog->buttonIllust, Qt::LeftButton);
    ASSERT_NE(accept(*dialog), nullptr);
    // A key absent both before and after compares as two invalid values, which are equal, so this
    // also catches a Standard canvas that creates a comic key.
    for (const char* key : {"comicTemplate", "comicCanvasSizeIdx", "width2", "height2", "width3", "height3", "dpi2",
                            "nuritashi", "frameWidth", "bgIndex2"})
        EXPECT_EQ(stored(key), before.value(QStringLiteral("newDialog/") + QLatin1String(key))) << key;
    EXPECT_EQ(stored("tabIndex").toInt(), 0);
    // Two canvases were made, but only the Standard one entered the history.
    EXPECT_EQ(historyGroups(), 1);
}

// The order runs 640, then 800 640, then 640 800: the repeated size moves to the front instead of
// being added a third time.
TEST_F(DialogNew2Test, ARepeatedSizeStaysOneHistoryEntryAtTheHead)
{
    for (const char* width : {"640", "800", "640"}) {
        auto dialog = open();
        QLineEdit* edit = dialog->standardPane->widthEdit;
        // Typed digits replace selected text. Without the selection they would be added to the
        // width restored from the previous round.
        edit->selectAll();
        QTest::keyClicks(edit, QLatin1String(width));
        const std::unique_ptr<WidgetChild> canvas = accept(*dialog);
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvasEngine(*canvas).document->width, QByteArray(width).toInt());
    }
    EXPECT_EQ(historyGroups(), 2);
    QSettings file(host.dataPath + QStringLiteral("NewHistory.ini"), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("0/width")).toDouble(), 640.0);
    EXPECT_EQ(file.value(QStringLiteral("1/width")).toDouble(), 800.0);
    EXPECT_EQ(stored("widthStr").toString(), QStringLiteral("640"));
}

// Under the program's style sheet, the Comic page at the dialog's first size shows the manuscript size
// whole, in the box and in its open list: the Malay "Jangan tambah jidar di luar garis limpahan cetak."
// was cut to "Jangan tambah jidar di luar garis limpahan c…".
TEST_F(DialogNew2Test, TheComicPagesManuscriptChoicesAreShownWhole)
{
    QFile css(QStringLiteral(":/stylesheet/default.css"));
    ASSERT_TRUE(css.open(QIODevice::ReadOnly | QIODevice::Text));
    // The style sheet belongs to the whole application, so the old one is kept to be put back for
    // later tests.
    const QString previousSheet = qApp->styleSheet();
    qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
    for (const char* language : {"Malay", "English"}) {
        // Set before open(), so that the dialog is built and laid out in this language.
        AppContext::instance().setLanguageFromName(QString::fromLatin1(language));
        auto dialog = open();
        dialog->setCurrentPage(DialogNew2::pageComic);
        // Lets pending layout events run; widths read earlier could be from before the page
        // switch.
        QCoreApplication::processEvents();
        QComboBox* box = dialog->comicPane->manuscriptBox;
        ASSERT_TRUE(box->isVisible()) << language;
        QStyleOptionComboBox option;
        // Copies the box's rectangle, font and state into the option, from which the style works
        // out the text field, leaving out the arrow and frame.
        option.initFrom(box);
        const QRect field =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        // The list gets its real width only when the popup is shown.
        box->showPopup();
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(list->isVisible()) << language;
        for (int i = 0; i < box->count(); ++i) {
            const std::string text = box->itemText(i).toStdString();
            EXPECT_GE(field.width(), box->fontMetrics().horizontalAdvance(box->itemText(i))) << text;
            // The size hint is the width the item asks for, including the margins of its delegate,
            // so it is a stricter test than the bare text.
            EXPECT_GE(list->viewport()->width(), list->sizeHintForIndex(list->model()->index(i, 0)).width()) << text;
        }
        box->hidePopup();
    }
    AppContext::instance().setLanguageFromName(QStringLiteral("English"));
    qApp->setStyleSheet(previousSheet);
}

// Under the program's style sheet, in every language, the dialog at its first size shows the whole of
// each choice of its pages' lists and every caption beside them: Russian "Цветной слой" was cut to
// "Цветной сл…".
TEST_F(DialogNew2Test, EveryChoiceAndCaptionIsShownWhole)
{
    QFile css(QStringLiteral(":/stylesheet/default.css"));
    ASSERT_TRUE(css.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString previousSheet = qApp->styleSheet();
    qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
    for (const char* language : {"Russian", "Malay", "German", "English"}) {
        AppContext::instance().setLanguageFromName(QString::fromLatin1(language));
        auto dialog = open();
        QCoreApplication::processEvents();
        for (const QComboBox* box : dialog->standardPane->findChildren<QComboBox*>()) {
            // Hidden boxes need no room on this page, and an editable box draws its text in a line
            // edit, which this measurement does not describe.
            if (!box->isVisible() || box->isEditable())
                continue;
            QStyleOptionComboBox option;
            option.initFrom(box);
            // initFrom() fills only what every widget has in common, so the members particular to
            // a combo box are set by hand.
            option.editable = false;
            option.currentText = box->currentText();
            const QRect field =
                box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
            // Only the current choice of each box is measured here, against the field the style
            // leaves for it.
            EXPECT_GE(field.width(), box->fontMetrics().horizontalAdvance(box->currentText()))
                << language << " " << box->currentText().toStdString();
        }
        for (const QLabel* label : dialog->standardPane->findChildren<QLabel*>()) {
            // A wrapping label may spread over several lines, so the width of its text on one line
            // says nothing about whether it fits.
            if (label->isVisible() && !label->wordWrap()) {
                EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                    << language << " " << label->text().toStdString();
            }
        }
    }
    // Other tests compare English captions such as "Create New Image", so the language has to end
    // as English when they share the process.
    AppContext::instance().setLanguageFromName(QStringLiteral("English"));
    qApp->setStyleSheet(previousSheet);
}
