/*
 * Edits the size, resolution, background and first layer of a new canvas. Each side is held in
 * three parts that must agree: the text in its field, the unit of that text, and a whole number of
 * pixels. Typing and a new resolution go from text to pixels in sideKeyUp(), a new unit goes from
 * pixels back to text in unitChanged(), and templates, history entries and the swap set all three
 * together. Some of the Qt signals used report user actions only, so a change made by code may
 * have to call the handler itself.
 */
#include "ui/dialogs/widget_new_standard.h"

#include <QAbstractItemView>
#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStringListModel>

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "engine/base/unit_conversion.h"
#include "engine/geometry/display_scale.h"
#include "ui/common/catalog_text.h"
#include "ui/dialogs/widget_bg.h"
#include "ui/dialogs/widget_select_color_profile.h"

// The page built last, or null once that page is gone. The destructor clears it only when it still
// points to the page being destroyed, so closing an older page leaves a newer one registered.
WidgetNewStandard* WidgetNewStandard::lastCreated = nullptr;

namespace {

// The form's labels and choices in the New dialog's catalog.
enum class NewCanvasText {
    width = 0,          // "Width"
    height = 1,         // "Height"
    initialLayer = 3,   // "Initial Layer"
    colourLayer = 4,    // "Color Layer"
    eightBitLayer = 5,  // "8 bit Layer"
    paperSize = 6,      // "Paper Size"
    swapSides = 9,      // "Reverse Width and Height"
    history = 19,       // "History"
    resolution = 21,    // "Resolution"
    background = 22,    // "Background Color"
    transparent = 23,   // "Transparent"
    colour = 24,        // "Color"
    deleteHistory = 40, // "Delete History"
};

constexpr auto newCanvasText = catalogText<&AppContext::newImageText, NewCanvasText>;

const QString newWholeNumber = QStringLiteral("[+]?\\d*");
const QString newDecimalNumber = QStringLiteral("[+]?\\d*[\\.,]?\\d+");
constexpr int newTemplateVisibleItems = 25;
constexpr int newTemplateListWidth = 480;
constexpr uint32_t newTemplateBackground = 0xffffffffu;

// A paper or device size. Paper names are the same in every language; the others come from catalogs.
struct TNewTemplate {
    // Says where the label comes from: paper is a fixed name, while newImage and message are ids
    // in two different catalogs.
    enum class Text { paper, newImage, message };
    Text text;
    const char* paper;  // the name of a paper size
    int id;             // the catalog id of the others
    const char* suffix; // appended to the catalog text
    double w;
    double h;
    // The index in the unit boxes, 0 for pixel and 1 for cm in this table, used for both sides.
    int unit;
    int digits;
};

// The box lists these in this order after a blank entry. Entries of the paper kind leave id
// unused, and the others have no paper name.
constexpr TNewTemplate newTemplates[] = {
    {TNewTemplate::Text::paper, "A2 (420 * 594 mm)", 0, "", 42.0, 59.4, 1, 1},
    {TNewTemplate::Text::paper, "A3 (297 * 420 mm)", 0, "", 29.7, 42.0, 1, 1},
    {TNewTemplate::Text::paper, "A4 (210 * 297 mm)", 0, "", 21.0, 29.7, 1, 1},
    {TNewTemplate::Text::paper, "A5 (148 * 210 mm)", 0, "", 14.8, 21.0, 1, 1},
    {TNewTemplate::Text::paper, "A6 (105 * 148 mm)", 0, "", 10.5, 14.8, 1, 1},
    {TNewTemplate::Text::paper, "B2 (515 * 728 mm)", 0, "", 51.5, 72.8, 1, 1},
    {TNewTemplate::Text::paper, "B3 (364 * 515 mm)", 0, "", 36.4, 51.5, 1, 1},
    {TNewTemplate::Text::paper, "B4 (257 * 364 mm)", 0, "", 25.7, 36.4, 1, 1},
    {TNewTemplate::Text::paper, "B5 (182 * 257 mm)", 0, "", 18.2, 25.7, 1, 1},
    {TNewTemplate::Text::paper, "B6 (128 * 182 mm)", 0, "", 12.8, 18.2, 1, 1},
    {TNewTemplate::Text::newImage, nullptr, 8, " (100mm * 148mm)", 10.0, 14.8, 1, 1},
    {TNewTemplate::Text::message, nullptr, 9000, "", 2100, 2800, 0, 0},
    {TNewTemplate::Text::message, nullptr, 9001, "", 1024, 280, 0, 0},
    {TNewTemplate::Text::newImage, nullptr, 7, " (x1)", 370, 320, 0, 0},
    {TNewTemplate::Text::newImage, nullptr, 7, " (x2)", 740, 640, 0, 0},
    {TNewTemplate::Text::newImage, nullptr, 7, " (x4)", 1480, 1280, 0, 0},
    {TNewTemplate::Text::newImage, nullptr, 31, "", 600, 800, 0, 0},
    {TNewTemplate::Text::newImage, nullptr, 32, "", 1500, 500, 0, 0},
    {TNewTemplate::Text::newImage, nullptr, 33, "", 400, 400, 0, 0},
    {TNewTemplate::Text::newImage, nullptr, 68, "", 690, 20000, 0, 0},
    {TNewTemplate::Text::newImage, nullptr, 69, "", 1380, 20000, 0, 0},
    {TNewTemplate::Text::newImage, nullptr, 70, "", 800, 10000, 0, 0},
    {TNewTemplate::Text::newImage, nullptr, 71, "", 1600, 20000, 0, 0},
};

QString newTemplateText(const TNewTemplate& t)
{
    const AppContext& texts = AppContext::instance();
    switch (t.text) {
    case TNewTemplate::Text::paper:
        return QString::fromLatin1(t.paper);
    case TNewTemplate::Text::newImage:
        return texts.newImageText(t.id) + QString::fromLatin1(t.suffix);
    case TNewTemplate::Text::message:
        return texts.messageText(t.id) + QString::fromLatin1(t.suffix);
    }
    return QString();
}

void setNumberValidator(QLineEdit* edit, const QString& pattern)
{
    // The validator being replaced is a child of the edit and would live as long as it, so one
    // would pile up with each change of unit. It is deleted only after the edit has its new one.
    const QValidator* previous = edit->validator();
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    delete previous;
}

// The length in the unit as pixels at the resolution, cut toward zero; a length too large for any
// canvas counts as one pixel more than the largest side.
int newPixelsOf(double value, int unit, int dpi)
{
    const double raw = unit == WidgetNewStandard::unitCm ? tolv::cmToPixel(value, dpi)
        : unit == WidgetNewStandard::unitInch            ? tolv::inchToPixel(value, dpi)
                                                         : value;
    // Written as a negation so that a NaN, which compares false, also lands here. It also keeps a
    // huge double from being converted to int, which would be undefined. A negative length becomes
    // 0 below, and the callers raise it to 1.
    if (!(raw < WidgetNewStandard::maxSide + 1.0))
        return WidgetNewStandard::maxSide + 1;
    return raw < 0.0 ? 0 : int(raw);
}

double newLengthOf(int pixels, int unit, int dpi)
{
    // Anything but cm is taken for inches, so callers handle pixels before they come here.
    return unit == WidgetNewStandard::unitCm ? tolv::pixelToCm(pixels, dpi) : tolv::pixelToInch(pixels, dpi);
}

QComboBox* newUnitBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    // Unit names are the same in every language.
    box->addItems({QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch")});
    return box;
}

} // namespace

WidgetNewStandard::WidgetNewStandard(QWidget* parent) : QWidget(parent)
{
    widthEdit = new QLineEdit(QStringLiteral("1600"), this);
    heightEdit = new QLineEdit(QStringLiteral("1200"), this);
    for (QLineEdit* edit : {widthEdit, heightEdit}) {
        setNumberValidator(edit, newDecimalNumber);
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    templateBox = new QComboBox(this);
    templateBox->setMaxVisibleItems(newTemplateVisibleItems);
    templateBox->view()->setMinimumWidth(int(newTemplateListWidth * tolv::uiScale()));
    fillTemplates();
    dpiBox = new QComboBox(this);
    dpiBox->setEditable(true);
    dpiBox->addItems({QStringLiteral("350"), QStringLiteral("600")});
    dpiBox->setEditText(QStringLiteral("350"));
    dpiBox->setValidator(new QRegularExpressionValidator(QRegularExpression(newWholeNumber), dpiBox));
    dpiBox->setAttribute(Qt::WA_InputMethodEnabled, false);
    dpiBox->lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The edit mode is professional from start-up on, so the first layer's depth can always be chosen.
    layerBox = new QComboBox(this);
    layerBox->addItems({newCanvasText(NewCanvasText::colourLayer), newCanvasText(NewCanvasText::eightBitLayer)});
    widthUnitBox = newUnitBox(this);
    heightUnitBox = newUnitBox(this);
    swapButton = new QPushButton(newCanvasText(NewCanvasText::swapSides), this);
    backgroundBox = new QComboBox(this);
    backgroundBox->addItems({newCanvasText(NewCanvasText::transparent), newCanvasText(NewCanvasText::colour)});
    swatch = new WidgetBG(this);
    historyView = new QListView(this);
    historyView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    historyModel_ = new QStringListModel(this);
    historyView->setModel(historyModel_);
    deleteButton = new QPushButton(newCanvasText(NewCanvasText::deleteHistory), this);
    profileChooser = new WidgetSelectColorProfile(this);

    auto* grid = new QGridLayout;
    int row = 0;
    // This and the direct addWidget() calls below advance the same row counter, so the order of
    // the calls is the order on screen. b may be null, which leaves the third column free.
    const auto addRow = [&](const QString& label, QWidget* a, QWidget* b) {
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(a, row, 1);
        if (b)
            grid->addWidget(b, row, 2);
        ++row;
    };
    addRow(newCanvasText(NewCanvasText::width), widthEdit, widthUnitBox);
    addRow(newCanvasText(NewCanvasText::height), heightEdit, heightUnitBox);
    grid->addWidget(swapButton, row++, 2);
    addRow(newCanvasText(NewCanvasText::paperSize), templateBox, nullptr);
    addRow(newCanvasText(NewCanvasText::resolution), dpiBox, new QLabel(QStringLiteral("dpi"), this));
    addRow(newCanvasText(NewCanvasText::background), backgroundBox, swatch);
    addRow(newCanvasText(NewCanvasText::initialLayer), layerBox, nullptr);
    auto* historyLabel = new QLabel(newCanvasText(NewCanvasText::history), this);
    grid->addWidget(historyLabel, row, 0, Qt::AlignTop);
    grid->addWidget(historyView, row++, 1, 1, 2);
    grid->addWidget(deleteButton, row++, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(profileChooser);
    layout->addStretch();

    // textEdited and activated report user actions only, so code may set these texts and indexes
    // without running the handlers. editTextChanged and currentIndexChanged also report changes
    // made by code: setDpi() and the history reach onDpiChanged() that way, and going back to the
    // blank template runs onTemplateSelect().
    connect(widthEdit, &QLineEdit::textEdited, this, &WidgetNewStandard::onWidthKeyUp);
    connect(heightEdit, &QLineEdit::textEdited, this, &WidgetNewStandard::onHeightKeyUp);
    connect(widthUnitBox, &QComboBox::activated, this, &WidgetNewStandard::onUnitXChanged);
    connect(heightUnitBox, &QComboBox::activated, this, &WidgetNewStandard::onUnitYChanged);
    connect(dpiBox, &QComboBox::editTextChanged, this, &WidgetNewStandard::onDpiChanged);
    connect(dpiBox, &QComboBox::activated, this, &WidgetNewStandard::onDpiChanged2);
    connect(templateBox, &QComboBox::currentIndexChanged, this, &WidgetNewStandard::onTemplateSelect);
    connect(swapButton, &QPushButton::pressed, this, &WidgetNewStandard::onExchange);
    connect(historyView, &QListView::clicked, this, &WidgetNewStandard::onHistoryClick);
    connect(backgroundBox, &QComboBox::activated, this, &WidgetNewStandard::onComboBG);
    connect(deleteButton, &QPushButton::pressed, this, &WidgetNewStandard::onHistoryDelete);
    lastCreated = this;
}

WidgetNewStandard::~WidgetNewStandard()
{
    if (lastCreated == this)
        lastCreated = nullptr;
}

void WidgetNewStandard::showEvent(QShowEvent* event)
{
    // The style sheet's minimum width of a list, set as the lists are polished, stands in for the width
    // of their choices: at the dialog's first size the longer choices of some languages (Russian
    // "Цветной слой") were cut. The short lists keep room for their longest choice.
    for (QComboBox* box : {layerBox, backgroundBox})
        box->setMinimumWidth(box->sizeHint().width());
    QWidget::showEvent(event);
}

void WidgetNewStandard::fillTemplates()
{
    // No data goes with the blank entry, so selecting it makes onTemplateSelect() return at once.
    // sideKeyUp() uses that to drop the template without touching the sizes.
    templateBox->addItem(QString());
    const QColor background = QColor::fromRgba(newTemplateBackground);
    for (const TNewTemplate& t : newTemplates) {
        QJsonObject data;
        data.insert(QStringLiteral("w"), t.w);
        data.insert(QStringLiteral("h"), t.h);
        data.insert(QStringLiteral("digit"), t.digits);
        data.insert(QStringLiteral("wUnit"), t.unit);
        data.insert(QStringLiteral("hUnit"), t.unit);
        // name() gives the colour without its alpha, so the alpha is stored on its own.
        data.insert(QStringLiteral("bgName"), background.name());
        data.insert(QStringLiteral("bgAlpha"), background.alpha());
        templateBox->addItem(newTemplateText(t), data);
    }
}

int WidgetNewStandard::dpi() const
{
    return std::clamp(dpiBox->currentText().toInt(), 1, maxDpi);
}

int WidgetNewStandard::widthUnit() const
{
    return widthUnitBox->currentIndex();
}

int WidgetNewStandard::heightUnit() const
{
    return heightUnitBox->currentIndex();
}

int WidgetNewStandard::layerIndex() const
{
    return layerBox ? layerBox->currentIndex() : 0;
}

int WidgetNewStandard::backgroundIndex() const
{
    return backgroundBox->currentIndex();
}

QString WidgetNewStandard::rgbProfilePath() const
{
    return profileChooser ? profileChooser->rgbProfilePath : QString();
}

QString WidgetNewStandard::cmykProfilePath() const
{
    return profileChooser ? profileChooser->cmykProfilePath : QString();
}

void WidgetNewStandard::setPixelWidth(int value)
{
    // A bare pixel count is written and the unit is left alone, so this suits a side whose unit is
    // pixel: otherwise the next read takes the number for cm or inches. The value isn't limited
    // here.
    pixelWidth_ = value;
    widthEdit->setText(QString::number(value));
}

void WidgetNewStandard::setPixelHeight(int value)
{
    pixelHeight_ = value;
    heightEdit->setText(QString::number(value));
}

void WidgetNewStandard::setDpi(int value)
{
    // A text that differs runs onDpiChanged(), so both sides are read again and the template is
    // dropped.
    dpiBox->setEditText(QString::number(value));
}

void WidgetNewStandard::setLayerIndex(int index)
{
    if (layerBox)
        layerBox->setCurrentIndex(index);
}

void WidgetNewStandard::setWidthUnit(int unit)
{
    // Setting the box index below doesn't send activated, so the handler is called directly to
    // convert the text and store the unit.
    onUnitXChanged(unit);
    widthUnitBox->setCurrentIndex(unit);
}

void WidgetNewStandard::setHeightUnit(int unit)
{
    onUnitYChanged(unit);
    heightUnitBox->setCurrentIndex(unit);
}

void WidgetNewStandard::setBackgroundIndex(int index)
{
    backgroundBox->setCurrentIndex(index);
}

void WidgetNewStandard::sideKeyUp(QLineEdit* edit, int unit, int& pixels)
{
    const int r = dpi();
    bool parsed = false;
    if (unit == unitPixel) {
        const int value = edit->text().toInt(&parsed);
        if (parsed) {
            pixels = std::clamp(value, 1, maxSide);
            if (pixels != value)
                edit->setText(QString::number(pixels));
        }
    } else {
        const double value = edit->text().toDouble(&parsed);
        if (parsed && std::isfinite(value)) {
            const int raw = newPixelsOf(value, unit, r);
            pixels = std::clamp(raw, 1, maxSide);
            // Comparing pixels, not lengths, leaves a length that fits as it was typed. A length
            // of 0 gives 0 pixels, is raised to 1, and the field then shows the length of one
            // pixel.
            if (pixels != raw)
                edit->setText(QString::number(newLengthOf(pixels, unit, r), 'g', 6));
        }
    }
    // Runs even when nothing parsed, and also on a change of resolution through onDpiChanged().
    templateBox->setCurrentIndex(0);
}

void WidgetNewStandard::onWidthKeyUp()
{
    sideKeyUp(widthEdit, widthUnit_, pixelWidth_);
}

void WidgetNewStandard::onHeightKeyUp()
{
    sideKeyUp(heightEdit, heightUnit_, pixelHeight_);
}

void WidgetNewStandard::unitChanged(QLineEdit* edit, int unit, int pixels, int& storedUnit)
{
    if (unit == unitPixel) {
        edit->setText(QString::number(pixels));
        setNumberValidator(edit, newWholeNumber);
    } else {
        // Starts from the stored pixels, not the text, so changing the unit back and forth loses
        // nothing. The length shown is cut to two decimals: 1600 pixels at 350 dpi are 11.611 cm
        // and show as 11.61.
        const double length = int(newLengthOf(pixels, unit, dpi()) * 100) / 100.0;
        edit->setText(QString::number(length, 'g', 6));
        setNumberValidator(edit, newDecimalNumber);
    }
    storedUnit = unit;
}

void WidgetNewStandard::onUnitXChanged(int unit)
{
    unitChanged(widthEdit, unit, pixelWidth_, widthUnit_);
}

void WidgetNewStandard::onUnitYChanged(int unit)
{
    unitChanged(heightEdit, unit, pixelHeight_, heightUnit_);
}

void WidgetNewStandard::onDpiChanged(const QString& text)
{
    bool parsed = false;
    if (text.toInt(&parsed) > maxDpi && parsed) {
        // Setting the text runs this handler again with the bounded value.
        dpiBox->setEditText(QString::number(maxDpi));
        return;
    }
    // A side in cm or inches keeps its text, unless it now passes the limit, and gets a new pixel
    // count; a side in pixels keeps its count.
    onWidthKeyUp();
    onHeightKeyUp();
}

void WidgetNewStandard::onDpiChanged2(int)
{
    onDpiChanged(dpiBox->currentText());
}

void WidgetNewStandard::onTemplateSelect(int index)
{
    const QJsonObject data = templateBox->itemData(index).toJsonObject();
    if (data.isEmpty())
        return;
    const double w = data.value(QStringLiteral("w")).toDouble();
    const double h = data.value(QStringLiteral("h")).toDouble();
    const int digits = data.value(QStringLiteral("digit")).toInt();
    widthEdit->setText(QString::number(w, 'f', digits));
    heightEdit->setText(QString::number(h, 'f', digits));
    // The stored units are set by hand because the boxes send no activated for a change made by
    // code.
    widthUnit_ = data.value(QStringLiteral("wUnit")).toInt();
    heightUnit_ = data.value(QStringLiteral("hUnit")).toInt();
    widthUnitBox->setCurrentIndex(widthUnit_);
    heightUnitBox->setCurrentIndex(heightUnit_);
    if (data.contains(QStringLiteral("bgName"))) {
        // Starts from transparent; an alpha other than 0 switches to colour, with the swatch set
        // to the template's colour at full alpha. onComboBG() doesn't run for this, so the swatch
        // is rendered here.
        backgroundBox->setCurrentIndex(0);
        if (data.value(QStringLiteral("bgAlpha")).toInt() != 0) {
            backgroundBox->setCurrentIndex(1);
            const QColor colour(data.value(QStringLiteral("bgName")).toString());
            swatch->kind = WidgetBG::kindColor;
            swatch->colour = 0xff000000u | (colour.rgb() & 0xffffffu);
        }
        swatch->render();
        swatch->update();
    }
    const int r = dpi();
    // Taken from the template's numbers, not the text, and at the resolution in the box, which a
    // template doesn't change.
    pixelWidth_ = std::clamp(newPixelsOf(w, widthUnit_, r), 1, maxSide);
    pixelHeight_ = std::clamp(newPixelsOf(h, heightUnit_, r), 1, maxSide);
}

void WidgetNewStandard::onExchange()
{
    // Text, unit box, pixels and stored unit change sides together. If one were left out, a later
    // read would take a text in the other side's unit.
    const QString widthText = widthEdit->text();
    widthEdit->setText(heightEdit->text());
    heightEdit->setText(widthText);
    const int widthIndex = widthUnitBox->currentIndex();
    widthUnitBox->setCurrentIndex(heightUnitBox->currentIndex());
    heightUnitBox->setCurrentIndex(widthIndex);
    std::swap(pixelWidth_, pixelHeight_);
    std::swap(widthUnit_, heightUnit_);
}

void WidgetNewStandard::onComboBG(int index)
{
    // The box index serves as the swatch's kind, so the order of the two choices has to match
    // WidgetBG's numbers.
    swatch->kind = index;
    swatch->render();
    swatch->update();
}

void WidgetNewStandard::addToHistory()
{
    NewHistoryEntry entry;
    // The entry keeps the sizes as typed, in their own units, rather than as pixels. An unreadable
    // text is stored as 0, which onHistoryClick() later raises to one pixel.
    entry.width = widthEdit->text().toDouble();
    entry.height = heightEdit->text().toDouble();
    entry.widthUnit = widthUnitBox->currentIndex();
    entry.heightUnit = heightUnitBox->currentIndex();
    entry.dpi = dpiBox->currentText().toInt();
    history.add(entry);
}

void WidgetNewStandard::refreshHistoryList()
{
    // A list row is used as an index into history.entries on click and delete, so the list has to
    // be refreshed after each change to the history. addToHistory() and loadHistory() leave that
    // to their caller.
    historyTexts_ = history.lines();
    historyModel_->setStringList(historyTexts_);
    historyView->setModel(historyModel_);
}

void WidgetNewStandard::loadHistory(const QString& path)
{
    history.load(path);
}

void WidgetNewStandard::saveHistory(const QString& path) const
{
    history.save(path);
}

void WidgetNewStandard::onHistoryClick(const QModelIndex& index)
{
    if (history.entries.empty() || index.row() < 0 || size_t(index.row()) >= history.entries.size())
        return;
    const NewHistoryEntry entry = history.entries[size_t(index.row())];
    widthUnitBox->setCurrentIndex(entry.widthUnit);
    heightUnitBox->setCurrentIndex(entry.heightUnit);
    widthEdit->setText(newHistorySideText(entry.width, entry.widthUnit));
    heightEdit->setText(newHistorySideText(entry.height, entry.heightUnit));
    // The texts are read in their own units when the resolution below makes the page read them.
    widthUnit_ = entry.widthUnit;
    heightUnit_ = entry.heightUnit;
    // A different text runs onDpiChanged(), which reads both sides at the new resolution and drops
    // the template. The same text sends nothing, so the pixels are set explicitly below.
    dpiBox->setEditText(QString::number(entry.dpi));
    // The entry's own resolution gives the size; an entry stored empty or damaged still gives a canvas.
    pixelWidth_ = std::clamp(newPixelsOf(entry.width, entry.widthUnit, entry.dpi), 1, maxSide);
    pixelHeight_ = std::clamp(newPixelsOf(entry.height, entry.heightUnit, entry.dpi), 1, maxSide);
    updateDeleteButton();
}

void WidgetNewStandard::onHistoryDelete()
{
    const QModelIndex current = historyView->currentIndex();
    if (history.entries.empty() || !current.isValid() || size_t(current.row()) >= history.entries.size())
        return;
    history.remove(current.row());
    // Putting in a new list resets the model and clears the view's current index, so the button
    // goes off until an entry is clicked again.
    refreshHistoryList();
    updateDeleteButton();
}

void WidgetNewStandard::updateDeleteButton()
{
    deleteButton->setEnabled(historyView->currentIndex().isValid() && !history.entries.empty());
}
