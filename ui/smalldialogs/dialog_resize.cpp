/*
 * Asks for a new canvas size and the place of the old content, and mirrors both in a preview.
 * Typing, fitting to the guide and swapping all change the two dimensions of the size fields,
 * clamp them to the largest side at the working resolution, then refresh the OK button and the
 * preview. The document is read only during construction; the canvas size comes separately through
 * setSize.
 */
#include "ui/smalldialogs/dialog_resize.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_position.h"
#include "ui/smalldialogs/widget_resize_image.h"

namespace {

// Ids 0 to 8 of the same catalogue are the texts of the nine anchors, which the constructor
// requests by index.
enum class ResizeText { width = 10, height = 11, title = 13, fitGuide = 14, deleteOutside = 16 };
constexpr int swapTextId = 9;
// The middle of the 3 x 3 grid: row 1, column 1 gives 1 * 3 + 1 = 4.
constexpr int centreAnchor = 4;
constexpr int noDocumentDpi = 72;

} // namespace

DialogResize::DialogResize(const tolv::CMangaDocument* document, QWidget* parent) : DialogPlacedByKind(parent)
{
    const AppContext& context = AppContext::instance();
    if (document) {
        dpi_ = int(document->getDpi());
        guide_ = TGuideFit::of(document->comicGuide);
    } else {
        dpi_ = noDocumentDpi;
    }

    auto* layout = new QVBoxLayout(this);
    preview = new WidgetResizeImage(this);
    layout->addWidget(preview, 0, Qt::AlignHCenter);
    for (int row = 0; row < 3; ++row) {
        auto* line = new QHBoxLayout;
        for (int column = 0; column < 3; ++column) {
            // One number serves as text id, array index and the result of anchor(): row 2, column
            // 0 is 6, the bottom left.
            const int index = row * 3 + column;
            // All nine have the dialog as parent, so Qt keeps them mutually exclusive although
            // they lie in three separate layouts.
            anchors[index] = new QRadioButton(context.resizeText(index), this);
            anchors[index]->setFocusPolicy(Qt::NoFocus);
            line->addWidget(anchors[index]);
            // clicked comes from the user and not from setChecked, so setSize can check the centre
            // without running this slot.
            connect(anchors[index], &QRadioButton::clicked, this, &DialogResize::onRadioChange);
        }
        layout->addLayout(line);
    }
    deleteBox = new QCheckBox(context.resizeText(int(ResizeText::deleteOutside)), this);
    deleteBox->setChecked(true);
    layout->addWidget(deleteBox);
    auto* grid = new QGridLayout;
    fields = std::make_unique<SizeFields>(this, grid, context.resizeText(int(ResizeText::width)),
                                          context.resizeText(int(ResizeText::height)));
    fields->setLimits(SizeFields::maxSide, SizeFields::maxSide, dpi_);
    layout->addLayout(grid);
    fitButton = new QPushButton(context.resizeText(int(ResizeText::fitGuide)), this);
    // onFitComicGuideClick does not test for a guide itself; it relies on the button being
    // disabled without one.
    fitButton->setEnabled(guide_.present);
    swapButton = new QPushButton(context.newImageText(swapTextId), this);
    layout->addWidget(fitButton);
    layout->addWidget(swapButton);
    buttons = addOkCancelRow(*this, *layout);
    setWindowTitle(context.resizeText(int(ResizeText::title)));

    fields->connectTo(this, &DialogResize::onEditWidth, &DialogResize::onEditHeight, &DialogResize::onUnitButtonClick);
    connect(fitButton, &QPushButton::clicked, this, &DialogResize::onFitComicGuideClick);
    connect(swapButton, &QPushButton::clicked, this, &DialogResize::onSwapWHClick);
}

DialogResize::~DialogResize() = default;

// Also puts the anchor back to the centre and the unit back to pixels. A call with a side of 0 or
// less changes nothing at all.
void DialogResize::setSize(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    fields->width.setPixels(width, dpi_);
    fields->height.setPixels(height, dpi_);
    fields->selectUnit(SizeFields::Unit::px);
    updateOk();
    anchors[centreAnchor]->setChecked(true);
    preview->setTarget(centreAnchor, width, height);
}

int DialogResize::widthPx() const
{
    return fields->width.pixels();
}

int DialogResize::heightPx() const
{
    return fields->height.pixels();
}

int DialogResize::anchor() const
{
    for (int i = 0; i < 9; ++i)
        if (anchors[i]->isChecked())
            return i;
    return centreAnchor;
}

bool DialogResize::deleteOutsideCanvas() const
{
    return deleteBox->isChecked();
}

// Works only as part of a signal, because the sender tells which of the dimension's fields was
// typed in; a direct call returns early. The other units are derived first, so that the clamp and
// the preview see the new size.
void DialogResize::onEdit(SizeFields::TDimension& dimension)
{
    auto* field = qobject_cast<QLineEdit*>(sender());
    if (!field || !dimension.owns(field))
        return;
    dimension.deriveFrom(field, dpi_);
    SizeFields::clamp(dimension, SizeFields::maxSide, dpi_);
    updateOk();
    updatePreview();
}

void DialogResize::onEditWidth()
{
    onEdit(fields->width);
}

void DialogResize::onEditHeight()
{
    onEdit(fields->height);
}

void DialogResize::onRadioChange()
{
    updatePreview();
}

// The unit is found from the sender; a negative result means that it is none of the unit buttons.
void DialogResize::onUnitButtonClick(bool)
{
    const int unit = fields->unitOf(sender());
    if (unit >= 0)
        fields->selectUnit(SizeFields::Unit(unit));
}

// Centimetres become pixels through the working resolution: 21 cm at 300 dpi is 21 / 2.54 * 300,
// about 2480 pixels.
void DialogResize::onFitComicGuideClick()
{
    fields->width.setCentimetres(guide_.width, dpi_);
    fields->height.setCentimetres(guide_.height, dpi_);
    // A guide larger than the largest canvas is held to it as a typed size would be.
    SizeFields::clamp(fields->width, SizeFields::maxSide, dpi_);
    SizeFields::clamp(fields->height, SizeFields::maxSide, dpi_);
    updateOk();
    updatePreview();
}

// Exchanges the pixel texts, then derives the other units from them, so 800 x 600 becomes 600 x
// 800 in every unit. The first text must be saved before it is overwritten.
void DialogResize::onSwapWHClick()
{
    const QString width = fields->width.px->text();
    fields->width.px->setText(fields->height.px->text());
    fields->height.px->setText(width);
    fields->width.deriveFrom(fields->width.px, dpi_);
    fields->height.deriveFrom(fields->height.px, dpi_);
    SizeFields::clamp(fields->width, SizeFields::maxSide, dpi_);
    SizeFields::clamp(fields->height, SizeFields::maxSide, dpi_);
    updateOk();
    updatePreview();
}

// Guards calls that do not come through the OK button, which is disabled while a field is
// incomplete. The preview is left holding the accepted size and anchor.
void DialogResize::accept()
{
    if (!fields->complete())
        return;
    preview->setTarget(anchor(), widthPx(), heightPx());
    QDialog::accept();
}

void DialogResize::updateOk()
{
    buttons->button(QDialogButtonBox::Ok)->setEnabled(fields->complete());
}

void DialogResize::updatePreview()
{
    preview->setTarget(anchor(), widthPx(), heightPx());
    preview->update();
}

void DialogResize::showEvent(QShowEvent* event)
{
    DialogPlacedByKind::showEvent(event);
    fields->width.px->setFocus();
    fields->width.px->selectAll();
}
