/*
 * Creates the dialog's controls, fills them from the remembered values and settles which text
 * engine it starts with. The order in the constructor matters: the shared memory gets its colours,
 * the controls read them, the engine fills the font list, and only then are the signals connected,
 * so that filling the controls does not run their slots. One pointer shared by all dialogs names
 * the latest one; the destructor gives it up and ends an open render request. The controls made
 * here are Qt children of the dialog or of its notice box, so none is deleted by hand.
 */
#include "ui/text/dialog_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "engine/document/manga_engine.h"
#include "engine/paint/redud_state.h"
#include "engine/text/text_engine.h"
#include "ui/canvas/canvas_host.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_api_text_engine.h"
#include "ui/text/pixmap_delegate.h"
#include "ui/text/text_dialog_memory.h"
#include "ui/text/text_dialog_model.h"
#include "ui/text/widget_text_color.h"

namespace {

// Returns a reference to the pointer itself, so the constructor and destructor can assign through
// it. It is null until the first dialog is built.
DialogText*& currentTextDialog()
{
    static DialogText* dialog = nullptr;
    return dialog;
}

// Text tool catalog ids of the controls.
enum TextId : int {
    // The numbers are looked up in the catalog, so they are written out and keep their gaps;
    // renumbering them would put wrong labels on the controls.
    titleText = 0,
    fontNameText = 1,
    textSizeText = 2,
    antiAliasText = 3,
    textSpacingText = 4,
    lineSpacingText = 5,
    alignLeftText = 6,
    alignCentreText = 7,
    alignRightText = 8,
    boldText = 9,
    italicText = 10,
    strikeText = 11,
    textColorText = 12,
    verticalText = 13,
    edgeWidthText = 16,
    edgeColorText = 17,
    rotateText = 18,
    degreeText = 19,
    edgeOnlyText = 20,
    edgeOnlyTipText = 21,
    roundEdgesText = 22,
    swapColorsText = 23,
    replacedFontText = 32,
    detailsText = 33,
};
// The cloud check box's text in the account catalog.
constexpr int useCloudTextId = 4000;

constexpr int visibleListItems = 25;
constexpr int spacingLimit = TextDialogModel::spacingLimit;
constexpr int maxEdgeWidth = TextDialogModel::maxEdgeWidth;
// A width on screen for the spin box, not a limit on the edge; maxEdgeWidth bounds the value.
// rotationFieldMax below is likewise the width of a field.
constexpr int edgeWidthFieldMax = 100;
constexpr int maxDegrees = TextDialogModel::maxDegrees;
constexpr int rotationFieldMax = 50;
constexpr int dialogWidth = 400;

// Suggestions only: the size field is editable, and its validator decides what may be typed.
const char* const sizeChoices[] = {"3",  "6",  "8",  "10", "12", "14", "18", "24",
                                   "30", "36", "48", "60", "72", "96", "128"};

// One entry of a row of controls: a widget with its stretch, or with no widget a stretch of its own.
struct RowItem {
    QWidget* widget = nullptr;
    int stretch = 0;
};

// The returned layout has no parent yet, so the caller has to add it to another layout, which then
// owns it.
QHBoxLayout* controlRow(std::initializer_list<RowItem> items)
{
    auto* row = new QHBoxLayout;
    for (const RowItem& item : items) {
        // An entry of {nullptr} becomes an expanding gap even with stretch 0, which pushes the
        // widgets after it to the far end of the row.
        if (item.widget)
            row->addWidget(item.widget, item.stretch);
        else
            row->addStretch(item.stretch);
    }
    return row;
}

// Gives the fallback both without a host and when the key was never stored.
QVariant option(const IHostSettings* host, const char* key, const QVariant& fallback)
{
    return host ? host->settingsStore().value(QString::fromLatin1(key), fallback) : fallback;
}

} // namespace

DialogText* DialogText::current()
{
    return currentTextDialog();
}

DialogText::DialogText(IHostCanvases* canvases, IHostSettings* settings, const QWidget* mainWindow, QWidget* parent)
    : DialogSettingRestorableBase(parent), canvases_(canvases), settings_(settings), mainWindow_(mainWindow)
{
    AppContext::removeHelpButton(this);
    // Registered before the controls exist, because the colour swatches reach their dialog through
    // current().
    currentTextDialog() = this;

    TTextDialogMemory& memory = textDialogMemory();
    // Until the memory is marked accepted, every new dialog starts from the current paint colours.
    // They have to be in the memory before buildControls reads it. The OR makes them opaque:
    // 0x00336699 becomes 0xFF336699.
    if (!memory.accepted) {
        const tolv::CMangaRedudState* paint = tolv::CMangaEngine::instance().redudState();
        memory.values.textColor = paint->getForeColor() | 0xFF000000u;
        memory.values.edgeColor = paint->getBackColor() | 0xFF000000u;
    }
    buildControls();

    // The service renders the text unless the user turned that off or there is no service to ask.
    const bool configured = isServiceConfigured();
    // With nothing stored the cloud counts as chosen. Chosen but not configured gives cloud false
    // and cloudSetAside_ true; turned off by the user gives false for both, so the two reasons for
    // a cleared box stay distinct.
    const bool chosen = option(settings_, useCloudKey, true).toBool();
    const bool cloud = configured && chosen;
    cloudSetAside_ = chosen && !cloud;
    useCloud_->setEnabled(configured);
    useCloud_->setChecked(cloud);
    // The cast gives both branches of the conditional the same base pointer type.
    engine_ = cloud ? static_cast<tolv::CTextEngineBase*>(KesvApiTextEngine::instance()) : tolv::defaultTextEngine();
    memory.engine = engine_;
    lastCloudState_ = cloud;
    {
        // Opening the dialog asks the service for nothing the user chose: a font list that fails stays
        // in the log, and the local engine takes over.
        const KesvQuietErrorScope quiet;
        setTextEngine(engine_);
    }
    // Has to follow setTextEngine, since only the attempt to load the fonts shows whether the
    // service can deliver them.
    fallBackWhenTheCloudCannotAnswer();

    connectControls();
    // Called by hand once: the edge width was set before its signal was connected, so the slot has
    // not yet run for the opening value.
    onSpinEdgePxChanged();
    // The tick is much shorter than the pause it checks: at 100 ms against 1000 ms, a preview
    // follows the last change after roughly 1.0 to 1.1 seconds.
    timerId_ = startTimer(previewTimerMsec, Qt::CoarseTimer);
    lastChange_ = 0;
    // Cleared last, so that nothing done while opening counts as a change waiting for a preview.
    dirty_ = false;
}

DialogText::~DialogText()
{
    // The reply handler captures this dialog, so an open request must be ended before the members
    // go away.
    abortRenderRequest();
    // A newer dialog may have taken the pointer. If A is built, then B, destroying A must leave B
    // registered.
    if (currentTextDialog() == this)
        currentTextDialog() = nullptr;
}

// A height of 1 leaves the real height to the layout's minimum; only the width is a wish.
QSize DialogText::sizeHint() const
{
    return QSize(dialogWidth, 1);
}

// The order of creation is also Qt's default tab order, so moving a row changes how the keyboard
// walks through the dialog.
void DialogText::buildControls()
{
    setWindowTitle(AppContext::instance().textToolText(titleText));
    auto* layout = new QVBoxLayout(this);
    buildFontRows(*layout);
    buildStyleRows(*layout);
    buildColourRows(*layout);

    text_ = new QPlainTextEdit(this);
    // Tab leaves the text field instead of inserting a tab character.
    text_->setTabChangesFocus(true);
    layout->addWidget(text_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setFocusPolicy(Qt::StrongFocus);
    // The text field starts empty, so there is nothing to accept yet.
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    layout->addLayout(controlRow({{saveSettingsButton()}, {restoreSettingsButton()}, {buttons_}}));

    // Input methods are turned off in the numeric fields, so digits arrive directly and are not
    // held in a composition. The casts give the list one common element type.
    for (QWidget* field :
         {static_cast<QWidget*>(sizeField_), static_cast<QWidget*>(charSpacing_), static_cast<QWidget*>(lineSpacing_),
          static_cast<QWidget*>(edgeWidth_), static_cast<QWidget*>(rotationEdit_)})
        field->setAttribute(Qt::WA_InputMethodEnabled, false);
}

void DialogText::buildFontRows(QVBoxLayout& rows)
{
    const AppContext& context = AppContext::instance();
    const TTextDialogValues& remembered = textDialogMemory().values;
    auto text = [&context](int id) { return context.textToolText(id); };
    noticeGroup_ = new QGroupBox(this);
    auto* notice = new QGridLayout(noticeGroup_);
    noticeName_ = new QLabel(noticeGroup_);
    notice->addWidget(noticeName_, 0, 0, 1, 2);
    notice->addWidget(new QLabel(text(replacedFontText), noticeGroup_), 1, 0, 1, 2);
    detailButton_ = new QToolButton(noticeGroup_);
    detailButton_->setText(text(detailsText));
    detailButton_->setCursor(Qt::PointingHandCursor);
    notice->addWidget(detailButton_, 2, 1, Qt::AlignRight | Qt::AlignBottom);
    // Stays hidden until a font has to be replaced.
    noticeGroup_->hide();
    rows.addWidget(noticeGroup_);

    useCloud_ = new QCheckBox(context.accountText(useCloudTextId), this);
    useCloud_->setStyleSheet(QStringLiteral("QCheckBox{font:bold}"));
    fontPreview_ = new QLabel(this);
    fontPreview_->hide();
    rows.addLayout(controlRow({{useCloud_}, {nullptr}, {fontPreview_}}));

    auto* fontLabel = new QLabel(text(fontNameText), this);
    fontList_ = new QComboBox(this);
    fontList_->setObjectName(QStringLiteral("fontlist"));
    fontList_->setMaxVisibleItems(visibleListItems);
    // A view does not own its delegate, so the combo box is made its parent and deletes it.
    fontList_->setItemDelegate(new PixmapDelegate(fontList_));
    rows.addLayout(controlRow({{fontLabel, 1}, {fontList_, 3}}));

    auto* sizeLabel = new QLabel(text(textSizeText), this);
    sizeField_ = new QComboBox(this);
    sizeField_->setEditable(true);
    // The default completer would extend a typed "1" to a listed size such as "10". It can be
    // removed only once the field is editable.
    sizeField_->setCompleter(nullptr);
    sizeField_->setMaxVisibleItems(visibleListItems);
    for (const char* choice : sizeChoices)
        sizeField_->addItem(QString::fromLatin1(choice));
    // maxCharSize runs here while unit_ and engine_ are still null, so it must cope with both. The
    // validator is kept as a member because its upper bound depends on them.
    sizeValidator_ = new QIntValidator(1, maxCharSize(), sizeField_);
    sizeField_->setValidator(sizeValidator_);
    // Has to follow the items: the first one added to an empty combo box becomes current and puts
    // "3" into the field.
    sizeField_->setEditText(TextDialogModel::sizeText(remembered.size));
    sizeMinus_ = new QToolButton(this);
    sizeMinus_->setText(QStringLiteral("-"));
    sizePlus_ = new QToolButton(this);
    sizePlus_->setText(QStringLiteral("+"));
    unit_ = new QComboBox(this);
    unit_->addItem(QStringLiteral("pt"), 0);
    unit_->addItem(QStringLiteral("pixel"), 1);
    unit_->setCurrentIndex(remembered.unitIndex);
    antiAlias_ = new QCheckBox(text(antiAliasText), this);
    antiAlias_->setChecked(remembered.antiAlias);
    rows.addLayout(controlRow({{sizeLabel}, {sizeField_}, {sizeMinus_}, {sizePlus_}, {unit_}, {antiAlias_}}));
}

void DialogText::buildStyleRows(QVBoxLayout& rows)
{
    const AppContext& context = AppContext::instance();
    const TTextDialogValues& remembered = textDialogMemory().values;
    auto text = [&context](int id) { return context.textToolText(id); };
    auto spinBox = [this](int value) {
        auto* spin = new QSpinBox(this);
        // The range comes before the value, because a new spin box starts at 0 to 99 and would
        // turn a remembered -5 into 0.
        spin->setRange(-spacingLimit, spacingLimit);
        spin->setValue(value);
        return spin;
    };
    auto* charSpacingLabel = new QLabel(text(textSpacingText), this);
    charSpacing_ = spinBox(remembered.charSpacing);
    auto* spacingGap = new QLabel(this);
    auto* lineSpacingLabel = new QLabel(text(lineSpacingText), this);
    lineSpacing_ = spinBox(remembered.lineSpacing);
    rows.addLayout(controlRow(
        {{charSpacingLabel, 4}, {charSpacing_, 3}, {spacingGap, 1}, {lineSpacingLabel, 4}, {lineSpacing_, 3}}));

    align_ = new QComboBox(this);
    // The position in this list is the remembered alignment index: 0 left, 1 centre, 2 right.
    align_->addItems({text(alignLeftText), text(alignCentreText), text(alignRightText)});
    // An index outside the list is ignored, which leaves the first entry, left, selected.
    if (remembered.alignIndex >= 0 && remembered.alignIndex < align_->count())
        align_->setCurrentIndex(remembered.alignIndex);
    auto checkBox = [this](const QString& label, bool checked) {
        auto* box = new QCheckBox(label, this);
        box->setChecked(checked);
        return box;
    };
    bold_ = checkBox(text(boldText), remembered.bold);
    italic_ = checkBox(text(italicText), remembered.italic);
    strikeOut_ = checkBox(text(strikeText), remembered.strikeOut);
    vertical_ = checkBox(text(verticalText), remembered.vertical);
    rows.addLayout(controlRow({{align_}, {bold_}, {italic_}, {strikeOut_}, {vertical_}}));
}

void DialogText::buildColourRows(QVBoxLayout& rows)
{
    const AppContext& context = AppContext::instance();
    const TTextDialogValues& remembered = textDialogMemory().values;
    auto text = [&context](int id) { return context.textToolText(id); };
    auto swatch = [this](uint32_t color) {
        auto* colour = new WidgetTextColor(this);
        colour->setFixedSize(WidgetTextColor::swatchSide, WidgetTextColor::swatchSide);
        colour->setColor(color);
        return colour;
    };
    auto* textColorLabel = new QLabel(text(textColorText), this);
    textColor_ = swatch(remembered.textColor);
    edgeOnly_ = new QToolButton(this);
    edgeOnly_->setText(text(edgeOnlyText));
    edgeOnly_->setCheckable(true);
    // Both labels go in with one call, so a percent sign inside the first is not taken as a place
    // for the second.
    edgeOnly_->setToolTip(text(edgeOnlyTipText).arg(context.accountText(useCloudTextId), text(edgeWidthText)));
    swapColors_ = new QToolButton(this);
    swapColors_->setText(text(swapColorsText));
    auto* edgeWidthLabel = new QLabel(text(edgeWidthText), this);
    edgeWidth_ = new QSpinBox(this);
    edgeWidth_->setRange(0, maxEdgeWidth);
    edgeWidth_->setSuffix(QStringLiteral(" px"));
    edgeWidth_->setAlignment(Qt::AlignRight);
    edgeWidth_->setMaximumWidth(edgeWidthFieldMax);
    edgeWidth_->setValue(remembered.edgeWidth);
    auto* edgeColorLabel = new QLabel(text(edgeColorText), this);
    edgeColor_ = swatch(remembered.edgeColor);
    edgeRound_ = new QCheckBox(text(roundEdgesText), this);
    edgeRound_->setChecked(remembered.edgeRound);
    rows.addLayout(controlRow({{textColorLabel},
                               {textColor_, 1},
                               {nullptr},
                               {edgeOnly_},
                               {swapColors_},
                               {edgeWidthLabel},
                               {edgeWidth_},
                               {edgeColorLabel},
                               {edgeColor_},
                               {edgeRound_}}));

    auto* rotationLabel = new QLabel(text(rotateText), this);
    rotationEdit_ = new QLineEdit(this);
    rotationEdit_->setValidator(new QIntValidator(0, maxDegrees, rotationEdit_));
    rotationEdit_->setAlignment(Qt::AlignRight);
    rotationEdit_->setMaximumWidth(rotationFieldMax);
    // The turn is shown twice, in the field and on the slider, and both start from the same
    // remembered value. Their slots are connected later, so neither answers the other here.
    rotationEdit_->setText(QString::number(remembered.rotationDegrees));
    auto* degreeLabel = new QLabel(text(degreeText), this);
    rotation_ = new QSlider(Qt::Horizontal, this);
    rotation_->setRange(0, maxDegrees);
    rotation_->setValue(remembered.rotationDegrees);
    rows.addLayout(controlRow({{rotationLabel}, {rotationEdit_}, {degreeLabel}, {rotation_}}));
}

// The choice of signal matters: activated, clicked and textEdited report only what the user does,
// while valueChanged, toggled, textChanged and editTextChanged also fire when code sets the
// control. Code that sets one of the latter therefore runs its slot too. The colour swatches are
// missing here because they report through current().
void DialogText::connectControls()
{
    connect(buttons_, &QDialogButtonBox::accepted, this, &DialogText::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(fontList_, qOverload<int>(&QComboBox::activated), this, &DialogText::onFontActivated);
    connect(sizeField_, &QComboBox::editTextChanged, this, &DialogText::onCharSize);
    connect(sizeMinus_, &QToolButton::clicked, this, &DialogText::onSizeMinus);
    connect(sizePlus_, &QToolButton::clicked, this, &DialogText::onSizePlus);
    connect(charSpacing_, qOverload<int>(&QSpinBox::valueChanged), this, &DialogText::onCharSpacing);
    connect(lineSpacing_, qOverload<int>(&QSpinBox::valueChanged), this, &DialogText::onLineSpacing);
    for (QCheckBox* box : {bold_, italic_, strikeOut_, vertical_, antiAlias_})
        connect(box, &QCheckBox::clicked, this, &DialogText::onBoldItalicStrike);
    connect(align_, qOverload<int>(&QComboBox::activated), this, &DialogText::onBoldItalicStrike);
    connect(unit_, qOverload<int>(&QComboBox::activated), this, &DialogText::onBoldItalicStrike);
    // Despite its name, this slot also serves the alignment, the unit and the text itself.
    connect(text_, &QPlainTextEdit::textChanged, this, &DialogText::onBoldItalicStrike);
    connect(useCloud_, &QCheckBox::clicked, this, &DialogText::onUseCloud);
    connect(detailButton_, &QToolButton::clicked, this, &DialogText::onOpenDetailPage);
    // Qt runs slots in the order they were connected, so OnChanged comes before
    // onSpinEdgePxChanged for each new edge width.
    connect(edgeWidth_, qOverload<int>(&QSpinBox::valueChanged), this, &DialogText::OnChanged);
    connect(edgeWidth_, qOverload<int>(&QSpinBox::valueChanged), this, &DialogText::onSpinEdgePxChanged);
    connect(edgeRound_, &QCheckBox::clicked, this, &DialogText::OnChanged);
    connect(rotation_, &QSlider::valueChanged, this, &DialogText::onSliderRotChanged);
    // textEdited stays silent on setText, so writing the slider's value into the field cannot come
    // back through this slot.
    connect(rotationEdit_, &QLineEdit::textEdited, this, &DialogText::onLineEditRotChanged);
    connect(edgeOnly_, &QToolButton::toggled, this, &DialogText::onButtonEdgeOnlyToggled);
    connect(swapColors_, &QToolButton::clicked, this, &DialogText::onButtonSwapColorToggled);
}
