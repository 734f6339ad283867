/*
 * Builds the new-canvas dialog with its Standard and comic pages and makes a canvas from the page
 * in front. The constructor creates both panes, lays them out and restores the inputs stored under
 * "newDialog/". createCanvas reads the current page, initialises the document, fills in background
 * and colour profiles, and then has saveSettings store the inputs. newCanvas links those last
 * steps: nothing is saved until it is set, and the stored background colour is read back from its
 * document.
 */
#include "ui/features/newcanvas/dialog_new2.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/widget_bg.h"
#include "ui/dialogs/widget_new_comic.h"
#include "ui/dialogs/widget_new_standard.h"
#include "ui/dialogs/widget_select_color_profile.h"

namespace {

constexpr int newDialogWidth = 541;
constexpr int newDialogHeight = 405;
constexpr int newPageIconSide = 64;
constexpr int newTitleId = 2;
constexpr int newStandardTextId = 64;
constexpr int newComicTextId = 65;
// The comic pane's templates of the new-canvas dialog.
constexpr int newComicTemplateGroup = 0;
// Document layer kinds of the first layer.
constexpr int32_t newLayerKind8 = 1;
constexpr int32_t newLayerKind32 = 2;
// Laid out as alpha, red, green, blue from the highest byte down.
constexpr uint32_t newOpaqueWhite = 0xffffffffu;

QString newKey(const char* name)
{
    return QStringLiteral("newDialog/") + QLatin1String(name);
}

// The stored value, invalid when the key is absent.
QVariant newStored(const ICanvasHost& host, const char* name)
{
    // The invalid default tells an absent key from a stored 0 or empty text, which are valid and
    // get applied.
    return host.settingsStore().value(newKey(name), QVariant());
}

// Hands the stored value to apply when the key is present; an absent key leaves the field as it is.
template <class Apply>
void withNewStored(const ICanvasHost& host, const char* name, const Apply& apply)
{
    if (const QVariant value = newStored(host, name); value.isValid())
        apply(value);
}

// The button is checkable but knows nothing of its neighbour; the constructor's button group makes
// the two exclusive.
QToolButton* newPageButton(QWidget* parent, const char* objectName, const QString& icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("border-style: none;"));
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(newPageIconSide, newPageIconSide));
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return button;
}

// Neither the page nor the pane needs a parent beforehand: the layout moves the pane into the
// page, and the stacked widget takes the page over when it is added. A null pane gives an empty
// page.
QWidget* newPage(const char* objectName, QWidget* pane)
{
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(objectName));
    auto* layout = new QHBoxLayout(page);
    if (pane)
        layout->addWidget(pane);
    return page;
}

} // namespace

DialogNew2::DialogNew2(ICanvasHost* host, QWidget* parent) : QDialog(parent), host_(host)
{
    // Both panes must exist before setupUi, which puts them into the pages; a pane still null
    // there would leave its page empty.
    standardPane = new WidgetNewStandard(nullptr);
    comicPane = new WidgetNewComic(nullptr, newComicTemplateGroup);
    setupUi();
    const AppContext& texts = AppContext::instance();
    setWindowTitle(texts.newImageText(newTitleId));
    buttonIllust->setText(texts.newImageText(newStandardTextId));
    buttonComic->setText(texts.newImageText(newComicTextId));
    // A button group is exclusive by default, so checking one button unchecks the other. It must
    // be filled before loadSettings, since setCurrentPage checks only the button it wants and
    // relies on the other being released.
    pageButtons_ = new QButtonGroup(this);
    pageButtons_->addButton(buttonIllust);
    pageButtons_->addButton(buttonComic);
    // clicked comes from the user's clicks and not from setChecked, so setCurrentPage calls the
    // slot itself.
    connect(buttonIllust, &QToolButton::clicked, this, &DialogNew2::onButtonClick);
    connect(buttonComic, &QToolButton::clicked, this, &DialogNew2::onButtonClick);
    // Comes last, as it writes into the widgets, panes and button group made above.
    loadSettings();
}

DialogNew2::~DialogNew2() = default;

void DialogNew2::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DialogNew2"));
    resize(newDialogWidth, newDialogHeight);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setSpacing(2);
    verticalLayout->setContentsMargins(1, 1, 1, 1);
    auto* widgetMain = new QWidget(this);
    widgetMain->setObjectName(QStringLiteral("widget_main"));
    auto* horizontalLayout = new QHBoxLayout(widgetMain);
    horizontalLayout->setSpacing(2);
    horizontalLayout->setContentsMargins(1, 1, 1, 1);

    auto* widgetLeft = new QWidget(widgetMain);
    widgetLeft->setObjectName(QStringLiteral("widget_left"));
    // The button column never grows beyond its size hint, so extra width goes to the expanding
    // right side.
    widgetLeft->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* leftLayout = new QVBoxLayout(widgetLeft);
    leftLayout->setSpacing(1);
    leftLayout->setContentsMargins(1, 6, 1, 1);
    buttonIllust = newPageButton(widgetLeft, "button_illust", QStringLiteral(":/images/dialognew2_button_illust.png"));
    buttonComic = newPageButton(widgetLeft, "button_comic", QStringLiteral(":/images/dialognew2_button_comic.png"));
    leftLayout->addWidget(buttonIllust);
    leftLayout->addWidget(buttonComic);
    // Takes up the spare height, keeping both buttons at the top.
    leftLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* widgetRight = new QWidget(widgetMain);
    widgetRight->setObjectName(QStringLiteral("widget_right"));
    widgetRight->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* rightLayout = new QVBoxLayout(widgetRight);
    rightLayout->setSpacing(1);
    rightLayout->setContentsMargins(1, 1, 1, 1);
    stackedWidget = new QStackedWidget(widgetRight);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    // The order of adding sets the indexes: Standard is 0 and comic is 1. pageStandard and
    // pageComic are used as indexes into this stack, so a new page or another order must agree
    // with them, and with the stored tabIndex.
    stackedWidget->addWidget(newPage("page_illust", standardPane));
    stackedWidget->addWidget(newPage("page_comic", comicPane));
    rightLayout->addWidget(stackedWidget);

    horizontalLayout->addWidget(widgetLeft);
    horizontalLayout->addWidget(widgetRight);
    verticalLayout->addWidget(widgetMain);
    buttonBox = addOkCancelRow(*this, *verticalLayout);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    // Only a starting state: loadSettings picks the page again before the constructor ends.
    stackedWidget->setCurrentIndex(pageComic);
}

int DialogNew2::currentPage() const
{
    return stackedWidget->currentIndex();
}

// Any value other than pageComic selects the Standard page, so a stored index out of range does no
// harm. The button has to be checked before onButtonClick runs, because that slot derives the page
// from the buttons alone.
void DialogNew2::setCurrentPage(int page)
{
    const bool comic = page == pageComic;
    stackedWidget->setCurrentIndex(comic ? pageComic : pageStandard);
    (comic ? buttonComic : buttonIllust)->setChecked(true);
    buttonBox->setContentsMargins(0, 0, 28, 15);
    onButtonClick();
}

void DialogNew2::onButtonClick()
{
    // Comic needs its own button checked and the other one released; any other combination,
    // including none checked, shows Standard.
    const bool comic = !buttonIllust->isChecked() && buttonComic->isChecked();
    stackedWidget->setCurrentIndex(comic ? pageComic : pageStandard);
}

QString DialogNew2::historyPath() const
{
    // The name is appended directly, so dataFolder() has to end with a separator for the file to
    // lie inside that folder.
    return host_->dataFolder() + QStringLiteral("NewHistory.ini");
}

void DialogNew2::loadSettings()
{
    // An absent key reads as 0 here, the index of the page added first.
    setCurrentPage(newStored(*host_, "tabIndex").toInt());
    loadStandardSettings();
    loadComicSettings();
}

void DialogNew2::loadComicSettings()
{
    WidgetNewComic& pane = *comicPane;
    // The combo boxes are restored before the sizes, so that a slot reacting to their change
    // cannot overwrite the stored texts set below.
    withNewStored(*host_, "comicTemplate", [&](const QVariant& v) { pane.templateBox->setCurrentIndex(v.toInt()); });
    withNewStored(*host_, "comicCanvasSizeIdx",
                  [&](const QVariant& v) { pane.manuscriptBox->setCurrentIndex(v.toInt()); });
    const std::pair<const char*, QLineEdit*> fields[] = {{"width2", pane.finishWidth},
                                                         {"height2", pane.finishHeight},
                                                         {"width3", pane.safeWidth},
                                                         {"height3", pane.safeHeight},
                                                         {"nuritashi", pane.bleed}};
    for (const auto& [name, field] : fields)
        withNewStored(*host_, name, [field](const QVariant& v) { field->setText(v.toString()); });
    // Stored as text and not as an index, so a resolution typed by hand comes back as well.
    withNewStored(*host_, "dpi2", [&](const QVariant& v) { pane.dpiBox->setEditText(v.toString()); });
    withNewStored(*host_, "frameWidth", [&](const QVariant& v) { pane.frameWidthBox->setValue(v.toInt()); });
    withNewStored(*host_, "bgIndex2", [&](const QVariant& v) { pane.setBackgroundIndex(v.toInt()); });
    // Run once all fields hold their restored values, also when no key was stored.
    pane.updateFrameWidthState();
    pane.updateCaption();
}

void DialogNew2::loadStandardSettings()
{
    WidgetNewStandard& pane = *standardPane;
    // Pairs each key with the pane's setter, applied in table order: sizes before units. Keys must
    // match those written by saveStandardSettings. A stored value that is no number arrives as 0.
    const std::pair<const char*, void (WidgetNewStandard::*)(int)> numbers[] = {
        {"width", &WidgetNewStandard::setPixelWidth},
        {"height", &WidgetNewStandard::setPixelHeight},
        {"dpi", &WidgetNewStandard::setDpi},
        {"layer", &WidgetNewStandard::setLayerIndex},
        {"widthUnit", &WidgetNewStandard::setWidthUnit},
        {"heightUnit", &WidgetNewStandard::setHeightUnit}};
    for (const auto& [name, set] : numbers)
        withNewStored(*host_, name, [&pane, set = set](const QVariant& v) { (pane.*set)(v.toInt()); });
    // Written after numbers and units, so that the stored text is the last thing this function
    // puts into both edits.
    const std::pair<const char*, QLineEdit*> texts[] = {{"widthStr", pane.widthEdit}, {"heightStr", pane.heightEdit}};
    for (const auto& [name, field] : texts)
        withNewStored(*host_, name, [field](const QVariant& v) { field->setText(v.toString()); });

    withNewStored(*host_, "bgIndex", [&](const QVariant& v) { pane.setBackgroundIndex(v.toInt()); });
    // Starts from white, so a channel without a stored value stays 255 and alpha stays opaque.
    uint32_t colour = newOpaqueWhite;
    const struct {
        const char* name;
        int shift;
    } channels[] = {{"bgColorR", 16}, {"bgColorG", 8}, {"bgColorB", 0}};
    for (const auto& channel : channels) {
        withNewStored(*host_, channel.name, [&](const QVariant& v) {
            // Clears the channel's byte, then puts in the low 8 bits of the stored value. From
            // white, a red of 18 gives 0xff12ffff.
            colour = (colour & ~(0xffu << channel.shift)) | (uint32_t(v.toInt()) & 0xffu) << channel.shift;
        });
    }
    // Needs the background index restored above, and the colour with all three channels merged.
    pane.swatch->setBackground(pane.backgroundIndex(), colour);

    // The pane may have no profile chooser; the stored paths are then left unread.
    if (WidgetSelectColorProfile* chooser = pane.profileChooser) {
        withNewStored(*host_, "profileRGB", [chooser](const QVariant& v) { chooser->rgbProfilePath = v.toString(); });
        withNewStored(*host_, "profileCMYK", [chooser](const QVariant& v) { chooser->cmykProfilePath = v.toString(); });
        // The paths are plain fields, so the labels are refreshed once both are set.
        chooser->updateProfileLabels();
    }
    // The size history lives in its own file, apart from the settings store, and must be loaded
    // before the list is refreshed from it.
    pane.loadHistory(historyPath());
    pane.refreshHistoryList();
}

// Returns the new canvas without a parent widget, or null when its document cannot be initialised;
// in that case newCanvas and the stored settings stay as they were.
WidgetChild* DialogNew2::createCanvas()
{
    auto* canvas = new WidgetChild(host_, nullptr);
    const bool comic = currentPage() == pageComic;
    // Each side is capped on its own, so a size over the limit on one side changes the
    // proportions.
    const int32_t width = std::min(comic ? comicPane->canvasWidth() : standardPane->pixelWidth(), maxSide);
    const int32_t height = std::min(comic ? comicPane->canvasHeight() : standardPane->pixelHeight(), maxSide);
    const int32_t dpi = comic ? comicPane->dpi() : standardPane->dpi();
    // Only the Standard page offers the choice: its layer index 1 gives the 8 kind, while every
    // other index and all comic canvases get the 32 kind.
    const int32_t kind = !comic && standardPane->layerIndex() == 1 ? newLayerKind8 : newLayerKind32;
    if (!canvas->initDocument(width, height, dpi, kind)) {
        delete canvas;
        return nullptr;
    }
    // Set before saveSettings, which returns without storing anything while this is null.
    newCanvas = canvas;
    const auto fill = [this, comic](tolv::CMangaDocument& document) {
        if (comic)
            comicPane->applyToCanvas(document);
        else {
            // A transparent background only switches the checkerboard on; the document's
            // background colour is left as it was.
            const bool transparent = standardPane->backgroundIndex() == WidgetBG::kindTransparent;
            document.checkerBG = transparent ? 1 : 0;
            if (!transparent) {
                const uint32_t colour = standardPane->swatch->colour;
                // The casts keep the low byte of each shift: 0xff1280c0 gives 18, 128 and 192. The
                // alpha byte is not used.
                document.background.r = uint8_t(colour >> 16);
                document.background.g = uint8_t(colour >> 8);
                document.background.b = uint8_t(colour);
            }
        }
        // The Standard page's profiles serve comic canvases too.
        if (standardPane->profileChooser)
            standardPane->profileChooser->applyToColorManagement(document.getColorManagement());
        return true;
    };
    canvas->setUpDocument(fill, WidgetChild::TSavePoint::unsaved);
    // Must follow setUpDocument, because the background colour is saved from the filled document
    // and not from the swatch.
    saveSettings();
    return canvas;
}

void DialogNew2::saveSettings()
{
    SettingsStore& settings = host_->settingsStore();
    if (!newCanvas)
        return;
    settings.setValue(newKey("tabIndex"), currentPage());
    // Only the page that made the canvas is stored; the other page's keys keep the values of an
    // earlier run.
    if (currentPage() == pageStandard)
        saveStandardSettings();
    else
        saveComicSettings();
    // Saved for either page, as createCanvas applies the profiles to comic canvases too.
    settings.setValue(newKey("profileRGB"), standardPane->rgbProfilePath());
    settings.setValue(newKey("profileCMYK"), standardPane->cmykProfilePath());
    // Written now: the inputs are kept even when the program ends without closing; a failure is
    // logged by the host and the canvas stands.
    host_->flushSettings();
}

void DialogNew2::saveStandardSettings()
{
    SettingsStore& settings = host_->settingsStore();
    // Capped like the canvas itself, so the stored size is the one created.
    settings.setValue(newKey("width"), std::min(standardPane->pixelWidth(), maxSide));
    settings.setValue(newKey("height"), std::min(standardPane->pixelHeight(), maxSide));
    settings.setValue(newKey("widthUnit"), standardPane->widthUnit());
    settings.setValue(newKey("heightUnit"), standardPane->heightUnit());
    // The texts are kept beside the pixel numbers, so the edits return as entered and need no
    // conversion back from pixels.
    settings.setValue(newKey("widthStr"), standardPane->widthEdit->text());
    settings.setValue(newKey("heightStr"), standardPane->heightEdit->text());
    settings.setValue(newKey("dpi"), standardPane->dpi());
    settings.setValue(newKey("layer"), standardPane->layerIndex());
    settings.setValue(newKey("bgIndex"), standardPane->backgroundIndex());
    // With a transparent background the colour keys are not written, so the last solid colour
    // remains stored and returns to the swatch next time.
    if (standardPane->backgroundIndex() != WidgetBG::kindTransparent) {
        const tolv::TBackgroundColour& colour = newCanvas->document().background;
        settings.setValue(newKey("bgColorR"), int(colour.r));
        settings.setValue(newKey("bgColorG"), int(colour.g));
        settings.setValue(newKey("bgColorB"), int(colour.b));
    }
    // The entry has to be added before the history is written to its file.
    standardPane->addToHistory();
    standardPane->saveHistory(historyPath());
}

void DialogNew2::saveComicSettings()
{
    SettingsStore& settings = host_->settingsStore();
    // The two combo boxes are stored by position, so reordering or inserting entries would make
    // old settings select a different one.
    settings.setValue(newKey("comicTemplate"), comicPane->templateBox->currentIndex());
    settings.setValue(newKey("comicCanvasSizeIdx"), comicPane->manuscriptBox->currentIndex());
    // The sizes are stored as raw text and restored unchanged by loadComicSettings. The numbered
    // keys keep them apart from the Standard page's "width", "height", "dpi" and "bgIndex".
    settings.setValue(newKey("width2"), comicPane->finishWidth->text());
    settings.setValue(newKey("height2"), comicPane->finishHeight->text());
    settings.setValue(newKey("width3"), comicPane->safeWidth->text());
    settings.setValue(newKey("height3"), comicPane->safeHeight->text());
    settings.setValue(newKey("dpi2"), comicPane->dpiBox->currentText());
    settings.setValue(newKey("nuritashi"), comicPane->bleed->text());
    settings.setValue(newKey("frameWidth"), comicPane->frameWidthBox->value());
    settings.setValue(newKey("bgIndex2"), comicPane->backgroundIndex());
}
