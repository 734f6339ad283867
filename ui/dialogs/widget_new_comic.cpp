/*
 * Collects the measures of a comic page and turns them into a canvas size in pixels and a guide in
 * the new document. The fields themselves are the state: the size methods and applyToCanvas() read
 * the texts when called, lengths in centimetres except bleed and spine, which are in millimetres.
 * Choosing a template fills the fields, and typing a size that differs drops the template again. A
 * change of resolution passes through updateCaption(), which holds the lengths to the largest
 * canvas without dropping the template.
 */
#include "ui/dialogs/widget_new_comic.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>
#include <cmath>

#include "app/app_context.h"
#include "app/builtin_tables.h"
#include "engine/base/numeric.h"
#include "engine/document/comic_guide.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "ui/common/catalog_text.h"

namespace {

// The values are ids in the new-image text catalog, not a running count, so they must stay as they
// are when an entry is added.
enum class ComicText {
    width = 0,
    height = 1,
    finish = 12,
    safe = 13,
    bleed = 14,
    templateLabel = 15,
    panels = 20,
    resolution = 21,
    background = 22,
    transparent = 23,
    spread = 27,
    frameWidth = 28,
    white = 29,
    spine = 30,
    noMargin = 48,
    manuscript = 53,
};

constexpr double cmPerInch = 2.54;
constexpr double mmPerCm = 10.0;
constexpr int templateBoxHeight = 40;
constexpr int templateVisibleItems = 25;
constexpr int templateListWidth = 480;
constexpr int frameWidthDefault = 16;
constexpr int frameWidthMax = 100;

// The manuscript papers, item data 1..4 (0 is none): width and height in centimetres.
struct TManuscriptPaper {
    int textId;
    double width;
    double height;
};
// The position plus 1 is the paper's item data: data 2 reads manuscriptPapers[1], 21.0 by 29.7 cm.
// A change of order needs the two constants below changed with it.
constexpr std::array<TManuscriptPaper, 4> manuscriptPapers{{
    {49, 25.7, 36.4},
    {50, 21.0, 29.7},
    {51, 18.2, 25.7},
    {52, 14.8, 21.0},
}};
constexpr int manuscriptB4 = 1;
constexpr int manuscriptA4 = 2;

// The four-panel templates, without and with a title strip.
bool isFourPanelRow(int row)
{
    // These are positions in comicTemplates(), not indexes of the box, which lists one group only.
    // Inserting a table row above them shifts what they mean; -1 for no template matches none.
    return row == 8 || row == 9 || row == 21 || row == 22;
}
bool isTitledFourPanelRow(int row)
{
    return row == 9 || row == 22;
}

double cmToPixels(double cm, int dpi)
{
    // At 600 dpi, 20 cm give 600 * 20 / 2.54 = 4724.41 pixels. The fraction is kept so that sums
    // are rounded once, at the end.
    return dpi * cm / cmPerInch;
}

// The text as a double; false when it is not a number.
bool comicParse(const QLineEdit* field, double& value)
{
    bool ok = false;
    value = field->text().toDouble(&ok);
    return ok;
}

int comicRound(double value)
{
    return int(tolv::roundHalfAwayFromZero(value));
}

QLineEdit* comicField(QWidget* parent, const QString& text)
{
    static const QRegularExpression decimal(QStringLiteral("[+]?\\d*[\\.,]?\\d+"));
    auto* field = new QLineEdit(text, parent);
    field->setValidator(new QRegularExpressionValidator(decimal, field));
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    return field;
}

// A field with the disabled box that only names its unit.
QWidget* comicUnitRow(QWidget* parent, QLineEdit* field, const QStringList& units, int current)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    auto* unit = new QComboBox(row);
    unit->addItems(units);
    unit->setCurrentIndex(current);
    unit->setEnabled(false);
    layout->addWidget(unit);
    return row;
}

constexpr auto comicText = catalogText<&AppContext::newImageText, ComicText>;

// The width and height rows of a page size in centimetres.
QGroupBox* comicSizeGroup(QWidget* parent, ComicText title, QLineEdit* width, QLineEdit* height)
{
    const QStringList lengthUnits = {QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch")};
    constexpr int centimetres = 1;
    auto* group = new QGroupBox(comicText(title), parent);
    auto* form = new QFormLayout(group);
    form->addRow(comicText(ComicText::width), comicUnitRow(group, width, lengthUnits, centimetres));
    form->addRow(comicText(ComicText::height), comicUnitRow(group, height, lengthUnits, centimetres));
    return group;
}

} // namespace

// The handlers are connected last, so setting the first values doesn't run them. The two updates
// before that read the size fields, the resolution and the frame width, so all these widgets must
// exist by then.
WidgetNewComic::WidgetNewComic(QWidget* parent, int templateGroup) : QWidget(parent), templateGroup_(templateGroup)
{
    buildTemplateBox();
    buildChoiceBoxes();
    buildSizeFields();
    buildFrameWidthRow();
    layOut();
    updateFrameWidthState();
    updateCaption();
    connectControls();
}

void WidgetNewComic::buildTemplateBox()
{
    const AppContext& context = AppContext::instance();
    templateBox = new QComboBox(this);
    templateBox->setMinimumHeight(templateBoxHeight);
    templateBox->setMaxVisibleItems(templateVisibleItems);
    templateBox->view()->setMinimumWidth(templateListWidth);
    templateBox->addItem(QString(), -1);
    const std::span<const TComicTemplate> rows = comicTemplates();
    for (int row = 0; row < int(rows.size()); ++row) {
        const TComicTemplate& t = rows[size_t(row)];
        // Skipped rows make box index and table row differ, which is why the row is stored as item
        // data.
        if (t.group != templateGroup_)
            continue;
        QString label = t.projectLabel ? context.comicProjectText(t.labelId) : context.newImageText(t.labelId);
        if (t.showDpi)
            label += QStringLiteral(": %1dpi").arg(t.dpi);
        templateBox->addItem(label, row);
    }
}

void WidgetNewComic::buildChoiceBoxes()
{
    manuscriptBox = new QComboBox(this);
    manuscriptBox->addItem(comicText(ComicText::noMargin), 0);
    for (int paper = 0; paper < int(manuscriptPapers.size()); ++paper)
        manuscriptBox->addItem(AppContext::instance().newImageText(manuscriptPapers[size_t(paper)].textId), paper + 1);
    manuscriptBox->setCurrentIndex(0);

    dpiBox = new QComboBox(this);
    dpiBox->setEditable(true);
    dpiBox->addItems({QStringLiteral("350"), QStringLiteral("600")});
    // Filling the empty box selects its first entry and puts 350 in the edit, so the 600 has to be
    // set after the items.
    dpiBox->setEditText(QStringLiteral("600"));
    dpiBox->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[+]?\\d*")), dpiBox));
    dpiBox->setAttribute(Qt::WA_InputMethodEnabled, false);

    backgroundBox = new QComboBox(this);
    backgroundBox->addItems({comicText(ComicText::transparent), comicText(ComicText::white)});
    backgroundBox->setCurrentIndex(0);
}

void WidgetNewComic::buildSizeFields()
{
    finishWidth = comicField(this, QStringLiteral("20"));
    finishHeight = comicField(this, QStringLiteral("30"));
    safeWidth = comicField(this, QStringLiteral("15"));
    safeHeight = comicField(this, QStringLiteral("20"));
    bleed = comicField(this, QStringLiteral("3"));
    spine = comicField(this, QStringLiteral("0"));
    spine->setEnabled(false);
    finishGroup = comicSizeGroup(this, ComicText::finish, finishWidth, finishHeight);
    safeGroup = comicSizeGroup(this, ComicText::safe, safeWidth, safeHeight);
}

void WidgetNewComic::buildFrameWidthRow()
{
    frameWidthBox = new QSpinBox(this);
    frameWidthBox->setRange(1, frameWidthMax);
    frameWidthBox->setValue(frameWidthDefault);
    frameWidthBox->setAttribute(Qt::WA_InputMethodEnabled, false);
    frameWidthCaption = new QLabel(this);
    spreadBox = new QCheckBox(comicText(ComicText::spread), this);
}

void WidgetNewComic::layOut()
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upperForm());
    layout->addWidget(finishGroup);
    layout->addWidget(safeGroup);
    layout->addLayout(lowerForm());
    layout->addStretch();
}

QFormLayout* WidgetNewComic::upperForm()
{
    auto* form = new QFormLayout;
    form->addRow(comicText(ComicText::templateLabel), templateBox);
    form->addRow(comicText(ComicText::manuscript), manuscriptBox);
    auto* dpiRow = new QHBoxLayout;
    dpiRow->addWidget(dpiBox);
    dpiRow->addWidget(new QLabel(QStringLiteral("dpi"), this));
    form->addRow(comicText(ComicText::resolution), dpiRow);
    form->addRow(comicText(ComicText::background), backgroundBox);
    return form;
}

QFormLayout* WidgetNewComic::lowerForm()
{
    const QStringList mm = {QStringLiteral("mm")};
    auto* form = new QFormLayout;
    form->addRow(comicText(ComicText::bleed), comicUnitRow(this, bleed, mm, 0));
    auto* frameRow = new QHBoxLayout;
    frameRow->addWidget(frameWidthBox);
    frameRow->addWidget(new QLabel(QStringLiteral("px"), this));
    frameRow->addWidget(frameWidthCaption);
    form->addRow(comicText(ComicText::frameWidth), frameRow);
    form->addRow(spreadBox);
    form->addRow(comicText(ComicText::spine), comicUnitRow(this, spine, mm, 0));
    return form;
}

// The style sheet's min-width becomes the box's minimum when it is polished, and a minimum set on a box
// lets its layout squeeze it below its contents: a long translated choice ("Jangan tambah jidar di luar
// garis limpahan cetak.") was cut in the box and in its list. Once polished, the manuscript box asks for
// its longest choice, and its list for its widest row.
void WidgetNewComic::showEvent(QShowEvent* event)
{
    manuscriptBox->setMinimumWidth(manuscriptBox->sizeHint().width());
    QAbstractItemView* list = manuscriptBox->view();
    list->ensurePolished();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth());
    QWidget::showEvent(event);
}

void WidgetNewComic::connectControls()
{
    connect(templateBox, &QComboBox::currentIndexChanged, this, &WidgetNewComic::onTemplateSelect);
    // textEdited comes from typing only. The setText() calls in onTemplateSelect() and in the
    // length limit therefore don't come back here and drop the template just chosen.
    for (QLineEdit* field : {finishWidth, finishHeight, safeWidth, safeHeight, bleed, spine})
        connect(field, &QLineEdit::textEdited, this, qOverload<const QString&>(&WidgetNewComic::onKeyUp));
    connect(spreadBox, &QCheckBox::clicked, this, &WidgetNewComic::onCheckSpread);
    connect(frameWidthBox, &QSpinBox::valueChanged, this, &WidgetNewComic::onSpin);
    connect(dpiBox, &QComboBox::editTextChanged, this, &WidgetNewComic::updateCaption);
}

int WidgetNewComic::templateRow() const
{
    bool ok = false;
    const int row = templateBox->currentData().toInt(&ok);
    return ok && row >= 0 && row < int(comicTemplates().size()) ? row : -1;
}

int WidgetNewComic::dpi() const
{
    const int value = dpiBox->currentText().toInt();
    // A text that is empty or too large for an int reads as 0 and becomes 1, so callers can divide
    // by the result; 3000 becomes 2400.
    return value <= 0 ? 1 : std::min(value, maxDpi);
}

int WidgetNewComic::backgroundIndex() const
{
    return backgroundBox->currentIndex();
}

void WidgetNewComic::setBackgroundIndex(int index)
{
    backgroundBox->setCurrentIndex(index);
}

void WidgetNewComic::onTemplateSelect(int index)
{
    // Runs before the early return so that the blank entry also switches the frame width off.
    updateFrameWidthState();
    bool ok = false;
    const int row = templateBox->itemData(index).toInt(&ok);
    if (!ok || row < 0 || row >= int(comicTemplates().size()))
        return;
    const TComicTemplate& t = comicTemplates()[size_t(row)];
    int manuscript = 0;
    // Some rows preset a manuscript paper: 4 and 5 take A4, 6 and 7 take B4; the others go back to
    // no margin.
    if (row == 4 || row == 5)
        manuscript = manuscriptA4;
    else if (row == 6 || row == 7)
        manuscript = manuscriptB4;
    manuscriptBox->setCurrentIndex(manuscriptBox->findData(manuscript));
    const auto write = [](QLineEdit* field, double cm) {
        // A length the template lacks leaves an empty field, and onKeyUp() counts empty as equal
        // to it.
        field->setText(cm > 0 ? QString::number(cm, 'f', 1) : QString());
    };
    write(finishWidth, t.outerWidth);
    write(finishHeight, t.outerHeight);
    write(safeWidth, t.innerWidth);
    write(safeHeight, t.innerHeight);
    // A new resolution text runs updateCaption(), which checks the sizes against the canvas limit,
    // so they are written first.
    dpiBox->setEditText(QString::number(t.dpi));
    // 1 means transparent and 2 white; another value leaves the user's choice alone.
    if (t.background == 1)
        backgroundBox->setCurrentIndex(0);
    else if (t.background == 2)
        backgroundBox->setCurrentIndex(1);
    // The table keeps the bleed in centimetres and the field shows whole millimetres: 0.3 becomes
    // 3.
    bleed->setText(QString::number(t.bleed * mmPerCm, 'f', 0));
}

void WidgetNewComic::updateFrameWidthState()
{
    const bool fourPanels = isFourPanelRow(templateRow());
    frameWidthBox->setEnabled(fourPanels);
    frameWidthCaption->setEnabled(fourPanels);
    updateCaption();
}

void WidgetNewComic::updateCaption()
{
    int resolution = dpiBox->currentText().toInt();
    if (resolution > maxDpi) {
        resolution = maxDpi;
        // Without the blocker the new text would run this method again from inside itself.
        const QSignalBlocker blocker(dpiBox);
        dpiBox->setEditText(QString::number(maxDpi));
    }
    onKeyUp(QString(), true);
    // 16 pixels at 600 dpi are 16 * 2.54 / 600 = 0.0677 cm, shown as 0.68 mm; with no resolution
    // it shows 0.00.
    const double cm = resolution > 0 ? frameWidthBox->value() * cmPerInch / resolution : 0.0;
    frameWidthCaption->setText(QString::number(cm * mmPerCm, 'f', 2) + QStringLiteral(" mm"));
}

void WidgetNewComic::onSpin(int)
{
    updateCaption();
}

void WidgetNewComic::onCheckSpread()
{
    const bool spread = spreadBox->isChecked();
    // A spread needs a spine that parses, or canvasWidth() falls back to unparsableSide, so
    // checking the box writes a 0 at once.
    spine->setText(spread ? QStringLiteral("0") : QString());
    spine->setEnabled(spread);
}

void WidgetNewComic::onKeyUp(const QString& text)
{
    onKeyUp(text, false);
}

void WidgetNewComic::onKeyUp(const QString&, bool keepTemplate)
{
    const int resolution = dpi();
    // A length beyond the largest canvas is rewritten as the largest canvas.
    const auto hold = [resolution](QLineEdit* field, double perCm) {
        // perCm is how many of the field's units make a centimetre: 1 for the sizes, 10 for bleed
        // and spine.
        double value = 0.0;
        if (!comicParse(field, value))
            return;
        // 100 cm at 600 dpi would be 23622 pixels, so the field is rewritten as 20000 * 2.54 / 600
        // = 84.6667. Cutting to an int before comparing keeps that rounded text from counting as
        // too long again.
        if (int(cmToPixels(value / perCm, resolution)) > maxSide)
            field->setText(QString::number(maxSide * cmPerInch / resolution * perCm, 'g', 6));
    };
    for (QLineEdit* field : {finishWidth, finishHeight, safeWidth, safeHeight})
        hold(field, 1.0);
    hold(bleed, mmPerCm);
    hold(spine, mmPerCm);
    if (keepTemplate)
        return;
    // Sizes typed away from the selected template no longer are that template.
    const int row = templateRow();
    if (row < 0)
        return;
    const TComicTemplate& t = comicTemplates()[size_t(row)];
    const auto same = [](const QLineEdit* field, double cm) {
        double value = 0.0;
        const bool parsed = comicParse(field, value);
        // Both are compared in whole tenths, as the fields show them, so 21.04 still counts as
        // 21.0.
        return cm > 0 ? parsed && int(value * 10) == int(cm * 10) : field->text().isEmpty();
    };
    // Bleed and spine aren't compared, so changing them alone keeps the template.
    if (same(finishWidth, t.outerWidth) && same(finishHeight, t.outerHeight) && same(safeWidth, t.innerWidth)
        && same(safeHeight, t.innerHeight))
        return;
    // The selection handler is held back, so the frame width state is updated by hand below.
    const QSignalBlocker blocker(templateBox);
    templateBox->setCurrentIndex(0);
    updateFrameWidthState();
}

int WidgetNewComic::canvasWidth() const
{
    bool manuscriptOk = false;
    const int manuscript = manuscriptBox->currentData().toInt(&manuscriptOk);
    bool dpiOk = false;
    const int resolution = dpiBox->currentText().toInt(&dpiOk);
    double finish = 0.0;
    double bleedMm = 0.0;
    double spineMm = 0.0;
    const bool spread = spreadBox->isChecked();
    if (!manuscriptOk || !dpiOk || !comicParse(finishWidth, finish) || !comicParse(bleed, bleedMm)
        || (spread && !comicParse(spine, spineMm)))
        return unparsableSide;
    const double fw = cmToPixels(finish, resolution);
    const double b = cmToPixels(bleedMm / mmPerCm, resolution);
    const double s = spread ? cmToPixels(spineMm / mmPerCm, resolution) : 0.0;
    const double pages = 2 * fw + s + 2 * b;
    // With the starting values, 20 cm and 3 mm at 600 dpi, one page gives 4724.41 + 2 * 70.87 =
    // 4866 after rounding, and a spread without a spine 2 * 4724.41 + 141.73 = 9591.
    if (manuscript <= 0 || manuscript > int(manuscriptPapers.size()))
        return comicRound(spread ? pages : fw + 2 * b);
    // On a spread each outer margin is (paper - fw) / 2, so both margins, two pages and the spine
    // add up to paper + fw + s: a 25.7 cm paper and a 22 cm finish give 47.7 cm without a spine.
    // If the page with its bleed is at least as wide as the paper, the paper no longer counts.
    const double paper = cmToPixels(manuscriptPapers[size_t(manuscript - 1)].width, resolution);
    if (!spread)
        return comicRound(paper);
    // Two finished pages and the spine, sharing the paper's outer margin on both outer edges.
    return comicRound(fw + 2 * b >= paper ? pages : paper + fw + s);
}

int WidgetNewComic::canvasHeight() const
{
    bool manuscriptOk = false;
    const int manuscript = manuscriptBox->currentData().toInt(&manuscriptOk);
    bool dpiOk = false;
    const int resolution = dpiBox->currentText().toInt(&dpiOk);
    if (!manuscriptOk || !dpiOk)
        return unparsableSide;
    if (manuscript <= 0 || manuscript > int(manuscriptPapers.size())) {
        // Here a size that does not parse counts as 0.
        const double finish = finishHeight->text().toDouble();
        const double bleedMm = bleed->text().toDouble();
        return comicRound(cmToPixels(finish, resolution) + 2 * cmToPixels(bleedMm / mmPerCm, resolution));
    }
    // The paper height is cut, not rounded: 29.7 cm at 600 dpi are 7015.75 pixels and give 7015.
    return int(cmToPixels(manuscriptPapers[size_t(manuscript - 1)].height, resolution));
}

void WidgetNewComic::applyToCanvas(tolv::CMangaDocument& document)
{
    // Only white changes the document; with transparent its checkerBG stays as it came.
    if (backgroundIndex() == 1)
        document.checkerBG = 0;
    tolv::TComicGuide& guide = document.comicGuide;
    guide.fitToDocument(document);
    guide.visible = 1;
    guide.present = 1;
    guide.spread = spreadBox->isChecked() ? 1 : 0;
    // An empty or unreadable text becomes 0 in the guide; bleed and spine are brought to
    // centimetres like the rest.
    guide.outerWidth = finishWidth->text().toDouble();
    guide.outerHeight = finishHeight->text().toDouble();
    guide.innerWidth = safeWidth->text().toDouble();
    guide.innerHeight = safeHeight->text().toDouble();
    guide.bleed = bleed->text().toDouble() / mmPerCm;
    guide.spineWidth = spine->text().toDouble() / mmPerCm;
    const int row = templateRow();
    if (!isFourPanelRow(row))
        return;
    // The frames are drawn on the layer that is active now, at the document's own resolution
    // rather than the one in the box.
    tolv::CMangaLayer* layer = document.getActiveLayer();
    if (!layer)
        return;
    const int32_t resolution = int32_t(document.getDpi());
    if (isTitledFourPanelRow(row))
        layer->drawComicGuides5(guide, frameWidthBox->value(), resolution);
    else
        layer->drawComicGuides(guide, frameWidthBox->value(), resolution);
    layer->setName(comicText(ComicText::panels).toStdU16String());
    // Drawing starts on an empty layer above the frames.
    int32_t index = -1;
    document.addLayer32(index, true, false);
}
