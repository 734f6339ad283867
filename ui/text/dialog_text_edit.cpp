/*
 * Runs the text dialog's controls: an edit is stamped with its time, and a timer tick sends the
 * style to the canvas once the edits have paused. setTextStyle() fills the controls from a style
 * and getTextStyle() reads them back, so preview and presets work from the same values. The
 * handlers of single controls settle their own side effects first and end in OnChanged(), which
 * stamps the change. What outlives the dialog goes into the shared textDialogMemory() and, on
 * accept(), into the host's settings. The host pointers may be null, and the step that needs them
 * is then skipped.
 */
#include "ui/text/dialog_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QUrl>

#include <optional>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/refresh_flag.h"
#include "engine/text/font_family.h"
#include "engine/text/text_engine.h"
#include "engine/text/text_style.h"
#include "engine/vector/manga_vector_list.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_child.h"
#include "ui/dialogs/dialog_position.h"
#include "ui/kesv/kesv_api_text_engine.h"
#include "ui/text/pixmap_delegate.h"
#include "ui/text/text_dialog_memory.h"
#include "ui/text/text_dialog_model.h"
#include "ui/text/widget_text_color.h"

namespace {

constexpr int placementMargin = 10;

constexpr int replaceQuestionText = 35;
constexpr int doNotShowAgainText = 34;
// The general message that names the replaced-font alert in the list of suppressed messages.
constexpr int replacementAlertMessageId = 502;

// Where "View details" of the replaced-font notice leads: configuration, the product site unless
// the options name another page.
constexpr const char* detailPageKey = "textDialog/detailPageUrl";

} // namespace

// One memory for the whole program: the static local is built on the first call and lives until
// exit. Callers get a reference, so what hideEvent() and rememberControls() write is what the next
// dialog reads.
TTextDialogMemory& textDialogMemory()
{
    static TTextDialogMemory memory;
    return memory;
}

void DialogText::clearText()
{
    text_->clear();
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
}

bool DialogText::hasText() const
{
    return !text_->toPlainText().isEmpty();
}

// The limit depends on the cloud box and on the unit, so it has to be asked for again after either
// changes. A null useCloud_ counts as unchecked.
int DialogText::maxCharSize() const
{
    return TextDialogModel::maxCharSize(useCloud_ && useCloud_->isChecked(), isPixelUnit());
}

bool DialogText::isPixelUnit() const
{
    return unit_ && unit_->currentData().toInt() == tolv::TTextStyle::unitPixels;
}

double DialogText::sizeValue() const
{
    return sizeField_->currentText().toDouble();
}

// Writes to the edit line and not to the list selection, so a size that is no list entry can be
// shown too.
void DialogText::setSizeText(const QString& text)
{
    sizeField_->lineEdit()->setText(text);
}

bool DialogText::isEdgeOnlyAvailable() const
{
    return TextDialogModel::isEdgeOnlyAvailable(edgeWidth_->value(), useCloud_->isChecked());
}

// Restarts the pause that previewTick() waits for, so a run of quick edits ends in one preview.
// The size limit is applied again here because the edit may have been a change of unit or engine.
void DialogText::OnChanged()
{
    lastChange_ = tolv::elapsedMsec();
    dirty_ = true;
    const int limit = maxCharSize();
    // A new top does not alter text already in the field, so the size is cut by hand: under a
    // limit of 200, 250 becomes 200 and 150 stays.
    sizeValidator_->setTop(limit);
    if (sizeValue() > limit)
        setSizeText(QString::number(limit));
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(hasText());
}

// A stamp of zero makes the last edit look long past, so the next previewTick() does not wait for
// the pause. Unlike OnChanged(), this leaves the size field alone.
void DialogText::requestImmediatePreview()
{
    lastChange_ = 0;
    dirty_ = true;
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(hasText());
}

void DialogText::onCharSize()
{
    OnChanged();
}

void DialogText::onCharSpacing(int)
{
    OnChanged();
}

void DialogText::onLineSpacing(int)
{
    OnChanged();
}

void DialogText::onBoldItalicStrike()
{
    OnChanged();
}

// When the model has no smaller size to offer, the field stays and no preview is asked for.
void DialogText::onSizeMinus()
{
    const std::optional<QString> smaller = TextDialogModel::smallerSizeText(sizeValue(), isPixelUnit());
    if (!smaller)
        return;
    setSizeText(*smaller);
    OnChanged();
}

void DialogText::onSizePlus()
{
    const std::optional<QString> larger = TextDialogModel::largerSizeText(sizeValue(), isPixelUnit(), maxCharSize());
    if (!larger)
        return;
    setSizeText(*larger);
    OnChanged();
}

void DialogText::onSliderRotChanged()
{
    rotationEdit_->setText(QString::number(rotation_->value()));
    OnChanged();
}

void DialogText::onLineEditRotChanged()
{
    const std::optional<int> degrees = TextDialogModel::parseRotation(rotationEdit_->text());
    if (!degrees)
        rotationEdit_->setText(QString::number(rotation_->value()));
    rotation_->setValue(degrees.value_or(0));
    OnChanged();
}

void DialogText::onSpinEdgePxChanged()
{
    const bool available = isEdgeOnlyAvailable();
    // Unchecked before it is disabled; otherwise the box could stay checked with no way for the
    // user to clear it.
    if (!available)
        edgeOnly_->setChecked(false);
    edgeOnly_->setEnabled(available);
    OnChanged();
}

// The mode is written into the text colour itself and has no flag in controlValues().
// setTextStyle() recovers it from the colour with isEdgeOnlyColor().
void DialogText::onButtonEdgeOnlyToggled()
{
    textColor_->setColor(TextDialogModel::edgeOnlyTextColor(textColor_->color(), edgeOnly_->isChecked()));
    textColor_->update();
    OnChanged();
}

void DialogText::onButtonSwapColorToggled()
{
    // Held before it is overwritten, or the edge would only get its own colour back.
    const uint32_t text = textColor_->color();
    textColor_->setColor(edgeColor_->color());
    edgeColor_->setColor(text);
    textColor_->update();
    edgeColor_->update();
    OnChanged();
}

// The order matters: setTextEngine() asks for the font list, the fallback then looks at whether
// that list is still stale and may return to the local engine, and the preview and the dialog size
// follow for whichever engine is left.
void DialogText::onUseCloud()
{
    cloudSetAside_ = false;
    tolv::CTextEngineBase* engine = useCloud_->isChecked()
        ? static_cast<tolv::CTextEngineBase*>(KesvApiTextEngine::instance())
        : tolv::defaultTextEngine();
    // The user's own choice: a failure of the font list is shown.
    setTextEngine(engine);
    fallBackWhenTheCloudCannotAnswer();
    updateFontPreview(fontList_->currentIndex());
    OnChanged();
    adjustSize();
    // Grown for the other engine's controls: still whole on the screen.
    if (isVisible())
        moveDialogTo(*this, dialogPlace(*this));
}

// Must run after setTextEngine(), which is what tries to refresh the cloud list; asked earlier, it
// would give up on a list that had not been requested yet.
void DialogText::fallBackWhenTheCloudCannotAnswer()
{
    if (engine_ != KesvApiTextEngine::instance() || !KesvApiTextEngine::isFontListStale())
        return;
    qDebug() << "Cloud fonts unavailable: the local text engine is used";
    cloudSetAside_ = true;
    useCloud_->setChecked(false);
    // With the remembered state equal to the box, selectFont() sees no engine switch and takes the
    // entry setTextEngine() asks for.
    lastCloudState_ = false;
    setTextEngine(tolv::defaultTextEngine());
}

// The address in the settings wins over the endpoint's. An empty or invalid one is logged and
// nothing opens.
void DialogText::onOpenDetailPage()
{
    const IHostSettings* host = settings_;
    const QString fallback = endpointUrl(QStringLiteral("endpoints/redudSiteUrl"));
    const QString address =
        host ? host->settingsStore().value(QString::fromLatin1(detailPageKey), fallback).toString() : fallback;
    const QUrl url(address);
    if (!url.isValid() || url.isEmpty()) {
        qDebug().noquote() << QStringLiteral("Invalid URL: ") + address;
        return;
    }
    QDesktopServices::openUrl(url);
}

void DialogText::setTextStyle(const tolv::TTextStyle& style)
{
    // Set before selectFont(), which shows this name in the replaced-font notice and holds on to
    // it when the engine has changed.
    currentFontName_ = QString::fromStdU16String(style.fontName);
    text_->clear();
    text_->insertPlainText(TextDialogModel::textOf(style.lines));
    dirty_ = false;

    selectFont(currentFontName_);
    if (fontList_->currentIndex() > 0)
        updateFontPreview(fontList_->currentIndex());

    const TTextDialogValues values = TextDialogModel::fromStyle(style, engine_->supportsVertical());
    setSizeText(TextDialogModel::sizeText(values.size));
    unit_->setCurrentIndex(values.unitIndex);
    charSpacing_->setValue(values.charSpacing);
    lineSpacing_->setValue(values.lineSpacing);
    antiAlias_->setChecked(values.antiAlias);
    align_->setCurrentIndex(values.alignIndex);
    bold_->setChecked(values.bold);
    italic_->setChecked(values.italic);
    strikeOut_->setChecked(values.strikeOut);
    vertical_->setChecked(values.vertical);

    textColor_->setColor(values.textColor);
    textColor_->update();
    // The width goes in before the edge-only box below, because isEdgeOnlyAvailable() reads it.
    edgeWidth_->setValue(values.edgeWidth);
    rotation_->setValue(values.rotationDegrees);
    edgeColor_->setColor(values.edgeColor);
    edgeColor_->update();

    {
        // Loading must not rewrite the loaded colour's alpha through the toggle.
        const QSignalBlocker block(edgeOnly_);
        edgeOnly_->setChecked(TextDialogModel::isEdgeOnlyColor(values.textColor) && isEdgeOnlyAvailable());
    }
    edgeRound_->setChecked(values.edgeRound);
    // Called directly, since setValue() with an unchanged width emits no signal and the edge-only
    // box would keep its old enabled state. Through OnChanged() it also holds the loaded size to
    // the limit for the loaded unit.
    onSpinEdgePxChanged();
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(hasText());
}

// The snapshot shared by getTextStyle() and rememberControls(). Font, text and engine are not
// filled in here; getTextStyle() adds them itself.
TTextDialogValues DialogText::controlValues() const
{
    TTextDialogValues values;
    values.size = sizeValue();
    values.unitIndex = unit_->currentIndex();
    values.antiAlias = antiAlias_->isChecked();
    values.charSpacing = charSpacing_->value();
    values.lineSpacing = lineSpacing_->value();
    values.alignIndex = align_->currentIndex();
    values.bold = bold_->isChecked();
    values.italic = italic_->isChecked();
    values.strikeOut = strikeOut_->isChecked();
    values.vertical = vertical_->isChecked();
    values.textColor = textColor_->color();
    values.edgeColor = edgeColor_->color();
    values.edgeWidth = edgeWidth_->value();
    values.rotationDegrees = rotation_->value();
    values.edgeRound = edgeRound_->isChecked();
    return values;
}

void DialogText::getTextStyle(tolv::TTextStyle& style) const
{
    style.engine = engine_;
    style.lines = TextDialogModel::linesOf(text_->toPlainText());
    // Comes before the family step, which reads style.vertical and may turn it on; run afterwards,
    // it could overwrite that.
    TextDialogModel::toStyle(controlValues(), style);
    auto* family = fontList_->currentData(PixmapDelegate::familyRole).value<tolv::CFontFamilyBase*>();
    if (family) {
        style.setFamily(family);
        // A family that only writes in columns makes the text vertical whatever the box says.
        style.vertical = style.vertical || family->forceColumn;
    }
}

void DialogText::timerEvent(QTimerEvent* event)
{
    // Ticks of other timers belong to the base class.
    if (event->timerId() != timerId_) {
        DialogSettingRestorableBase::timerEvent(event);
        return;
    }
    previewTick();
}

// Sends only when something changed, there is text, and the last edit is at least previewPauseMsec
// old. While the text is empty dirty_ stays set, so the change is not lost but waits for text.
void DialogText::previewTick()
{
    if (!dirty_ || !hasText() || tolv::elapsedMsec() - lastChange_ < previewPauseMsec)
        return;
    // Cleared before sending, so an edit that arrives during the send sets it again and gets a
    // preview of its own.
    dirty_ = false;
    previewOnCanvas();
}

// Without a host, a current canvas or an active layer the preview is dropped, not postponed:
// previewTick() has already cleared dirty_.
void DialogText::previewOnCanvas()
{
    IHostCanvases* host = canvases_;
    WidgetChild* canvas = host ? host->currentChild() : nullptr;
    if (!canvas)
        return;
    const tolv::CMangaLayer* layer = canvas->document().getActiveLayer();
    if (!layer)
        return;
    // The service renders cloud text itself; its replies fill the layer.
    if (layer->kind == tolv::CMangaLayer::kindText && engine_ && engine_->name() == u"cloud") {
        sendRenderRequest(*canvas);
        return;
    }
    canvas->text().restyleActiveText([this](tolv::TTextStyle& style) { getTextStyle(style); }, textColor_->color());
}

// Asks only when selectFont() had to put in another font and the question has not been switched
// off. False makes accept() return early, so the dialog stays open.
bool DialogText::confirmReplacedFont()
{
    IHostSettings* host = settings_;
    if (!fontReplaced_
        || (host && host->settingsStore().value(QString::fromLatin1(replacementAlertKey), false).toBool()))
        return true;
    const AppContext& context = AppContext::instance();
    QMessageBox box(QMessageBox::Question, QString(), context.textToolText(replaceQuestionText),
                    QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    auto* notAgain = new QCheckBox(context.textToolText(doNotShowAgainText), &box);
    box.setCheckBox(notAgain);
    // Cancelling returns before the settings are written, so a ticked check box counts only
    // together with OK.
    if (box.exec() != QMessageBox::Ok)
        return false;
    if (host) {
        host->settingsStore().setValue(QString::fromLatin1(replacementAlertKey), notAgain->isChecked());
        host->settingsStore().setValue(QString::fromLatin1(replacementAlertIdKey), replacementAlertMessageId);
    }
    return true;
}

void DialogText::accept()
{
    if (!confirmReplacedFont())
        return;
    DialogSettingRestorableBase::accept();
    if (IHostSettings* host = settings_) {
        // A choice the program set aside is no choice of the user's: the stored one stays.
        if (!cloudSetAside_)
            host->settingsStore().setValue(QString::fromLatin1(useCloudKey), useCloud_->isChecked());
        writeFontHistory();
        host->settingsStore().setValue(QString::fromLatin1(fontIndexKey), fontList_->currentIndex());
    }
    // Outside the host check, so the next dialog finds the values even when there are no settings
    // to write to.
    rememberControls();
}

void DialogText::rememberControls()
{
    TTextDialogMemory& memory = textDialogMemory();
    memory.values = controlValues();
    memory.accepted = true;
}

void DialogText::keyPressEvent(QKeyEvent* event)
{
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+Return does not count, nor does the
    // keypad's Enter, which Qt reports as Key_Enter. hasText() repeats the condition under which
    // OK is enabled.
    if (event->key() == Qt::Key_Return && event->modifiers() == Qt::ControlModifier && hasText())
        accept();
    DialogSettingRestorableBase::keyPressEvent(event);
}

void DialogText::showEvent(QShowEvent* event)
{
    DialogSettingRestorableBase::showEvent(event);
    const TTextDialogMemory& memory = textDialogMemory();
    // Kept on the screen: a place remembered on another screen layout, or the main window's lower
    // corner for a dialog taller than the room left there, would hide the dialog's buttons.
    if (memory.shown) {
        moveDialogTo(*this, memory.position);
    } else if (const QWidget* window = mainWindow_) {
        // First showing: the lower left corner of the main window. For a window at (100, 50) that
        // is 900 high and a dialog 400 high, the place is (110, 540), as 50 + 900 - 400 - 10 =
        // 540.
        const QRect frame = window->geometry();
        moveDialogFrameTo(*this,
                          QPoint(frame.x() + placementMargin, frame.y() + frame.height() - height() - placementMargin));
    }
    dirty_ = false;
    requestImmediatePreview();
}

void DialogText::hideEvent(QHideEvent* event)
{
    // Runs on cancel as well as on OK, so place and engine are kept either way, while the control
    // values are kept only by accept(). setTextEngine() compares the engine kept here with its own
    // to choose the first font.
    TTextDialogMemory& memory = textDialogMemory();
    memory.engine = engine_;
    memory.position = dialogPlace(*this);
    memory.shown = true;
    abortRenderRequest();
    DialogSettingRestorableBase::hideEvent(event);
}
