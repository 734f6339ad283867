/*
 * Builds the page merge form and carries one join from loaded pages to a finished spread. setup
 * has to succeed first: it opens the pages, collects background, bleed and guide sizes in
 * settings_ and has fillForm show them. accept adds the user's choices from the controls to the
 * same settings_ and passes everything to joinSpreadPages. A joined document waits in
 * joinedDocument_ until takeJoinedDocument moves it out.
 */
#include "ui/project/dialog_kesv_create_spread_comic_item.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "ui/common/dialog_buttons.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_enum_texts.h"
#include "ui/kesvmodel/kesv_image_container.h"

namespace {

// Comic item types, compared with the target type and with each page's own type. The two covers
// decide whether bleed may be kept, and a spine page rules it out.
constexpr int spreadDialogCover14 = 8;
constexpr int spreadDialogCover23 = 9;
constexpr int spreadDialogSpine = 10;
// The project's direction value for left to right; fillForm shows right to left for every other
// value.
constexpr int spreadDialogLeftToRight = 1;

constexpr int spreadDialogTitleText = 4226;
constexpr int spreadDialogItemsText = 4227;
constexpr int spreadDialogPropertyText = 4228;
constexpr int spreadDialogJoinText = 4229;
constexpr int spreadDialogMergeLabelText = 4213;
constexpr int spreadDialogMergeAllText = 4214;
constexpr int spreadDialogKeepTextText = 4215;
constexpr int spreadDialogKeepLayersText = 4216;
constexpr int spreadDialogOrderLabelText = 4217;
constexpr int spreadDialogRightToLeftText = 4218;
constexpr int spreadDialogLeftToRightText = 4219;
constexpr int spreadDialogKeepBleedText = 4230;
constexpr int spreadDialogFailedText = 4233;
// These three ids go to artworkInfoText, the ones above to comicProjectText; the two lookups are
// not interchangeable.
constexpr int spreadDialogColorModeText = 1051;
constexpr int spreadDialogContentTypeText = 1053;
constexpr int spreadDialogDpiText = 1054;

constexpr int spreadDialogMargin = 5;
constexpr int spreadDialogInnerMargin = 3;
constexpr QSize spreadDialogSize{400, 320};

// A group box holding a grid, laid out as the form's three groups are.
QGridLayout* spreadDialogGroupGrid(QGroupBox* group)
{
    // The group's layout holds a single inner widget and the returned grid lies on that widget.
    // Callers create their controls with the group as parent; addWidget then moves them to the
    // inner widget. The margins add up: 5 around the widget and 3 inside it put the rows 8 pixels
    // in.
    auto* outer = new QVBoxLayout(group);
    outer->setSpacing(0);
    outer->setContentsMargins(spreadDialogMargin, spreadDialogMargin, spreadDialogMargin, spreadDialogMargin);
    auto* widget = new QWidget(group);
    outer->addWidget(widget);
    auto* grid = new QGridLayout(widget);
    grid->setContentsMargins(spreadDialogInnerMargin, spreadDialogInnerMargin, spreadDialogInnerMargin,
                             spreadDialogInnerMargin);
    return grid;
}

QLineEdit* spreadDialogReadOnly(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // Read-only rather than disabled, so the text can still be selected and copied.
    edit->setReadOnly(true);
    return edit;
}

} // namespace

// Only stores the page pointers and builds empty controls. No page is opened and no text beyond
// the window title is set until setup runs.
DialogKesvCreateSpreadComicItem::DialogKesvCreateSpreadComicItem(std::vector<SpreadSourcePage*> pages, QWidget* parent)
    : QDialog(parent), pages_(std::move(pages))
{
    setObjectName(QStringLiteral("DialogKesvCreateSpreadComicItem"));
    resize(spreadDialogSize);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setWindowTitle(AppContext::instance().comicProjectText(spreadDialogTitleText));

    auto* layoutMain = new QVBoxLayout(this);
    layoutMain->setSpacing(0);
    layoutMain->setContentsMargins(spreadDialogMargin, spreadDialogMargin, spreadDialogMargin, spreadDialogMargin);
    groupBoxTargetItems = new QGroupBox(this);
    // Kept as a member, unlike the other two grids, because its rows depend on the pages and are
    // added in fillForm.
    layoutTargetItems = spreadDialogGroupGrid(groupBoxTargetItems);
    layoutMain->addWidget(groupBoxTargetItems);

    groupBoxCreateImageProperty = new QGroupBox(this);
    QGridLayout* property = spreadDialogGroupGrid(groupBoxCreateImageProperty);
    labelColorMode = new QLabel(groupBoxCreateImageProperty);
    lineEditColorMode = spreadDialogReadOnly(groupBoxCreateImageProperty);
    labelDpi = new QLabel(groupBoxCreateImageProperty);
    lineEditDpi = spreadDialogReadOnly(groupBoxCreateImageProperty);
    labelComicItemType = new QLabel(groupBoxCreateImageProperty);
    lineEditComicItemType = spreadDialogReadOnly(groupBoxCreateImageProperty);
    property->addWidget(labelColorMode, 1, 0);
    property->addWidget(lineEditColorMode, 1, 1);
    property->addWidget(labelDpi, 2, 0);
    property->addWidget(lineEditDpi, 2, 1);
    property->addWidget(labelComicItemType, 3, 0);
    property->addWidget(lineEditComicItemType, 3, 1);
    layoutMain->addWidget(groupBoxCreateImageProperty);

    groupBoxJoinCond = new QGroupBox(this);
    QGridLayout* join = spreadDialogGroupGrid(groupBoxJoinCond);
    labelRasterize = new QLabel(groupBoxJoinCond);
    comboRasterize = new QComboBox(groupBoxJoinCond);
    labelPageProgDir = new QLabel(groupBoxJoinCond);
    comboPageProgDir = new QComboBox(groupBoxJoinCond);
    checkBoxKeepBleed = new QCheckBox(groupBoxJoinCond);
    checkBoxKeepBleed->setChecked(true);
    join->addWidget(labelRasterize, 1, 0);
    join->addWidget(comboRasterize, 1, 1);
    join->addWidget(labelPageProgDir, 2, 0);
    join->addWidget(comboPageProgDir, 2, 1);
    join->addWidget(checkBoxKeepBleed, 3, 0, 1, 2);
    layoutMain->addWidget(groupBoxJoinCond);
    // The stretch takes up the spare height, so the groups stay together at the top when the
    // dialog grows.
    layoutMain->addStretch();

    buttonBox = addOkCancelRow(*this, *layoutMain);
}

DialogKesvCreateSpreadComicItem::~DialogKesvCreateSpreadComicItem() = default;

// Moves the document out, so a second call returns null until another accept succeeds.
std::unique_ptr<tolv::CMangaDocument> DialogKesvCreateSpreadComicItem::takeJoinedDocument()
{
    return std::move(joinedDocument_);
}

// Call it once before showing the dialog: fillForm appends rows and combo entries without clearing
// earlier ones. The form is filled only when every check has passed.
bool DialogKesvCreateSpreadComicItem::setup(const Kesv::Comic* project, int dpi, int colorMode, int targetType)
{
    // Without a project project_ stays null, and accept then does nothing.
    if (!project)
        return false;
    project_ = project;
    settings_.dpi = dpi;
    settings_.colorMode = colorMode;
    settings_.targetType = targetType;
    // The pages are cover pages, made at the cover resolution.
    settings_.bleedPx = project->bleedWidthCoverPx();
    // Every page has to be open before the background and guide checks below, which work on the
    // whole set. The loop stops at the first page without a document; pages opened before it are
    // left open.
    for (SpreadSourcePage* page : pages_) {
        page->open();
        if (!page->loaded || !page->document)
            return false;
    }
    spreadCommonBackground(pages_, settings_.background, settings_.transparent);
    const SpreadGuideProblem problem = checkSpreadGuides(pages_, *project);
    if (problem.failed()) {
        QMessageBox box;
        box.setIcon(QMessageBox::Information);
        box.setText(problem.text);
        box.setInformativeText(problem.informativeText);
        box.setStandardButtons(QMessageBox::Ok);
        runCloudBox(box);
        return false;
    }
    // Only this target gets a guide built from the project; for others settings_.guide keeps its
    // initial state. The guide's lengths are in centimetres, while settings_.bleedPx above is in
    // pixels.
    if (targetType == spreadDialogCover14) {
        tolv::TComicGuide& guide = settings_.guide;
        guide.present = 1;
        guide.visible = 1;
        guide.spread = 1;
        guide.bleed = project->bleedWidthCm();
        guide.innerWidth = project->innerFrameWidthCm();
        guide.innerHeight = project->innerFrameHeightCm();
        guide.outerWidth = project->outerFrameWidthCm();
        guide.outerHeight = project->outerFrameHeightCm();
        guide.spineWidth = project->spineWidthCm();
    }
    fillForm();
    return true;
}

// Reads pages_, project_ and settings_, so setup calls it last, when all three are complete.
void DialogKesvCreateSpreadComicItem::fillForm()
{
    const AppContext& context = AppContext::instance();
    groupBoxTargetItems->setTitle(context.comicProjectText(spreadDialogItemsText));
    // One row per page in the caller's order: pages_[0] lands in row 0 with its type and a colon
    // on the left and its title on the right.
    for (size_t i = 0; i < pages_.size(); ++i) {
        const int row = int(i);
        layoutTargetItems->addWidget(
            new QLabel(Kesv::comicItemTypeDisplayText(pages_[i]->comicItemType()) + QLatin1Char(':'),
                       groupBoxTargetItems),
            row, 0);
        QLineEdit* title = spreadDialogReadOnly(groupBoxTargetItems);
        title->setText(pages_[i]->title);
        layoutTargetItems->addWidget(title, row, 1);
    }
    groupBoxCreateImageProperty->setTitle(context.comicProjectText(spreadDialogPropertyText));
    labelColorMode->setText(context.artworkInfoText(spreadDialogColorModeText));
    lineEditColorMode->setText(Kesv::colorModeDisplayText(settings_.colorMode));
    labelDpi->setText(context.artworkInfoText(spreadDialogDpiText));
    lineEditDpi->setText(QStringLiteral("%1dpi").arg(settings_.dpi));
    labelComicItemType->setText(context.artworkInfoText(spreadDialogContentTypeText));
    lineEditComicItemType->setText(Kesv::comicItemTypeDisplayText(settings_.targetType));

    groupBoxJoinCond->setTitle(context.comicProjectText(spreadDialogJoinText));
    labelRasterize->setText(context.comicProjectText(spreadDialogMergeLabelText));
    // The layer-keeping entry is offered only when the pages allow it, which shifts the others:
    // keepText is at index 1 with it and at index 0 without it. Each entry therefore carries its
    // SpreadMerge value as data, and accept reads that instead of the index.
    if (spreadCanKeepLayers(pages_))
        comboRasterize->addItem(context.comicProjectText(spreadDialogKeepLayersText), int(SpreadMerge::none));
    comboRasterize->addItem(context.comicProjectText(spreadDialogKeepTextText), int(SpreadMerge::keepText));
    comboRasterize->addItem(context.comicProjectText(spreadDialogMergeAllText), int(SpreadMerge::all));
    // Preselects the choice that merges least among those offered: none when present, otherwise
    // keepText.
    comboRasterize->setCurrentIndex(0);
    labelPageProgDir->setText(context.comicProjectText(spreadDialogOrderLabelText));
    comboPageProgDir->addItem(context.comicProjectText(spreadDialogRightToLeftText),
                              int(SpreadProgression::rightToLeft));
    comboPageProgDir->addItem(context.comicProjectText(spreadDialogLeftToRightText),
                              int(SpreadProgression::leftToRight));
    // The indexes follow the order of the two addItem calls above: 0 is right to left, 1 left to
    // right. Reordering those calls means changing this line too.
    comboPageProgDir->setCurrentIndex(project_->pageProgressionDirection() == spreadDialogLeftToRight ? 1 : 0);

    const bool hasSpine = std::any_of(pages_.begin(), pages_.end(), [](const SpreadSourcePage* page) {
        return page->comicItemType() == spreadDialogSpine;
    });
    const bool keepBleed =
        (settings_.targetType == spreadDialogCover14 || settings_.targetType == spreadDialogCover23) && !hasSpine;
    checkBoxKeepBleed->setEnabled(keepBleed);
    // Cleared as well as disabled, because accept reads isChecked even from a disabled box. A
    // cover target without a spine page gives an enabled, ticked box; adding a spine page to the
    // same target gives a disabled, empty one.
    checkBoxKeepBleed->setChecked(keepBleed);
    checkBoxKeepBleed->setText(context.comicProjectText(spreadDialogKeepBleedText));
}

// Overrides the dialog's slot so that it closes only after a successful join.
void DialogKesvCreateSpreadComicItem::accept()
{
    if (!project_)
        return;
    // The choices are read anew on each attempt, so a retry after a failure uses whatever the user
    // has changed since.
    settings_.merge = SpreadMerge(comboRasterize->currentData().toInt());
    settings_.progression = SpreadProgression(comboPageProgDir->currentData().toInt());
    settings_.keepBleed = checkBoxKeepBleed->isChecked();
    // A local result keeps joinedDocument_ untouched when the join fails; the early return below
    // then leaves the dialog open.
    std::unique_ptr<tolv::CMangaDocument> joined;
    if (joinSpreadPages(pages_, *project_, settings_, joined) != tolv::EDocumentJoin::ok) {
        QMessageBox box;
        box.setIcon(QMessageBox::Warning);
        box.setText(AppContext::instance().comicProjectText(spreadDialogFailedText));
        box.setStandardButtons(QMessageBox::Ok);
        runCloudBox(box);
        return;
    }
    // Stored before QDialog::accept, since that ends the dialog and the caller may take the
    // document right away.
    joinedDocument_ = std::move(joined);
    QDialog::accept();
}
