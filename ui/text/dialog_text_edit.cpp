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

#include <algorithm>
#include <numbers>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/numeric.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/refresh_flag.h"
#include "engine/text/font_family.h"
#include "engine/text/text_engine.h"
#include "engine/text/text_style.h"
#include "engine/vector/manga_vector_list.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_child.h"
#include "ui/dialogs/dialog_position.h"
#include "ui/kesv/kesv_api_text_engine.h"
#include "ui/text/pixmap_delegate.h"
#include "ui/text/text_dialog_memory.h"
#include "ui/text/widget_text_color.h"

namespace {

ICanvasHost* textDialogHost()
{
    return AppContext::instance().canvasHost;
}

constexpr int maxSizeLocal = 1024;
constexpr int maxSizeCloudPixels = 512;
constexpr int maxSizeCloudPoints = 128;
// Above this many points "-" steps whole points, below it half points.
constexpr double wholeStepsAbove = 20.0;
constexpr double wholeStepsFrom = 19.5;
constexpr double halfStep = 0.5;
constexpr int placementMargin = 10;

constexpr int replaceQuestionText = 35;
constexpr int doNotShowAgainText = 34;
// The general message that names the replaced-font alert in the list of suppressed messages.
constexpr int replacementAlertMessageId = 502;

constexpr uint32_t alphaMask = 0xFF000000u;
constexpr uint32_t colourMask = 0x00FFFFFFu;

// Where "View details" of the replaced-font notice leads: configuration, the product site unless
// the options name another page.
constexpr const char* detailPageKey = "textDialog/detailPageUrl";

std::u16string toU16(const QString& text)
{
    return text.toStdU16String();
}

} // namespace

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

int DialogText::maxCharSize() const
{
    if (!useCloud_ || !useCloud_->isChecked())
        return maxSizeLocal;
    return isPixelUnit() ? maxSizeCloudPixels : maxSizeCloudPoints;
}

bool DialogText::isPixelUnit() const
{
    return unit_ && unit_->currentData().toInt() == tolv::TTextStyle::unitPixels;
}

double DialogText::sizeValue() const
{
    return sizeField_->currentText().toDouble();
}

void DialogText::setSizeText(const QString& text)
{
    sizeField_->lineEdit()->setText(text);
}

bool DialogText::isEdgeOnlyAvailable() const
{
    return edgeWidth_->value() > 0 && useCloud_->isChecked();
}

void DialogText::OnChanged()
{
    lastChange_ = tolv::elapsedMsec();
    dirty_ = true;
    const int limit = maxCharSize();
    sizeValidator_->setTop(limit);
    if (sizeValue() > limit)
        setSizeText(QString::number(limit));
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(hasText());
}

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

void DialogText::onSizeMinus()
{
    const double x = sizeValue();
    if (x <= 1.0)
        return;
    if (x > wholeStepsAbove || isPixelUnit())
        setSizeText(QString::number(int(x - 1.0)));
    else
        setSizeText(QString::number(std::max(1.0, x - halfStep), 'f', 1));
    OnChanged();
}

void DialogText::onSizePlus()
{
    const double x = sizeValue();
    if (x >= maxCharSize())
        return;
    if (x >= wholeStepsFrom || isPixelUnit())
        setSizeText(QString::number(int(x + 1.0)));
    else
        setSizeText(QString::number(x + halfStep, 'f', 1));
    OnChanged();
}

void DialogText::onSliderRotChanged()
{
    rotationEdit_->setText(QString::number(rotation_->value()));
    OnChanged();
}

void DialogText::onLineEditRotChanged()
{
    bool ok = false;
    const int degrees = rotationEdit_->text().toInt(&ok);
    if (!ok)
        rotationEdit_->setText(QString::number(rotation_->value()));
    rotation_->setValue(ok ? degrees : 0);
    OnChanged();
}

void DialogText::onSpinEdgePxChanged()
{
    const bool available = isEdgeOnlyAvailable();
    if (!available)
        edgeOnly_->setChecked(false);
    edgeOnly_->setEnabled(available);
    OnChanged();
}

void DialogText::onButtonEdgeOnlyToggled()
{
    const uint32_t rgb = textColor_->color() & colourMask;
    textColor_->setColor(edgeOnly_->isChecked() ? rgb : rgb | alphaMask);
    textColor_->update();
    OnChanged();
}

void DialogText::onButtonSwapColorToggled()
{
    const uint32_t text = textColor_->color();
    textColor_->setColor(edgeColor_->color());
    edgeColor_->setColor(text);
    textColor_->update();
    edgeColor_->update();
    OnChanged();
}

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

void DialogText::fallBackWhenTheCloudCannotAnswer()
{
    if (engine_ != KesvApiTextEngine::instance() || !KesvApiTextEngine::isFontListStale())
        return;
    qDebug() << "Cloud fonts unavailable: the local text engine is used";
    cloudSetAside_ = true;
    useCloud_->setChecked(false);
    lastCloudState_ = false;
    setTextEngine(tolv::defaultTextEngine());
}

void DialogText::onOpenDetailPage()
{
    const ICanvasHost* host = textDialogHost();
    const QString fallback = endpointUrl(QStringLiteral("endpoints/redudSiteUrl"));
    const QString address = host ? host->setting(QString::fromLatin1(detailPageKey), fallback).toString() : fallback;
    const QUrl url(address);
    if (!url.isValid() || url.isEmpty()) {
        qDebug().noquote() << QStringLiteral("Invalid URL: ") + address;
        return;
    }
    QDesktopServices::openUrl(url);
}

void DialogText::setTextStyle(const tolv::TTextStyle& style)
{
    currentFontName_ = QString::fromStdU16String(style.fontName);
    text_->clear();
    QString all;
    for (const std::u16string& line : style.lines)
        all += QString::fromStdU16String(line) + QLatin1Char('\n');
    text_->insertPlainText(all);
    dirty_ = false;

    selectFont(currentFontName_);
    if (fontList_->currentIndex() > 0)
        updateFontPreview(fontList_->currentIndex());

    setSizeText(QString::number(style.charSize, 'g', 6));
    unit_->setCurrentIndex(std::clamp(style.sizeUnit, 0, unit_->count() - 1));
    charSpacing_->setValue(int(style.charMargin));
    lineSpacing_->setValue(int(style.lineMargin));
    antiAlias_->setChecked(style.aa);
    align_->setCurrentIndex(std::clamp(style.align, 0, align_->count() - 1));
    bold_->setChecked(style.bold);
    italic_->setChecked(style.italic);
    strikeOut_->setChecked(style.strikeOut);
    vertical_->setChecked(style.vertical && engine_->supportsVertical());

    textColor_->setColor(style.color);
    textColor_->update();
    edgeWidth_->setValue(style.edgePixel);
    rotation_->setValue(int(tolv::roundHalfAwayFromZero(style.rot * 180.0 / std::numbers::pi)));
    edgeColor_->setColor(style.edgeColor);
    edgeColor_->update();

    {
        // Loading must not rewrite the loaded colour's alpha through the toggle.
        const QSignalBlocker block(edgeOnly_);
        edgeOnly_->setChecked((style.color & alphaMask) == 0 && isEdgeOnlyAvailable());
    }
    edgeRound_->setChecked(style.edgeRound);
    onSpinEdgePxChanged();
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(hasText());
}

void DialogText::getTextStyle(tolv::TTextStyle& style) const
{
    style.engine = engine_;
    const QStringList parts = text_->toPlainText().split(QLatin1Char('\n'));
    style.lines.clear();
    for (qsizetype i = 0; i < parts.size(); ++i)
        if (i + 1 < parts.size() || !parts[i].isEmpty())
            style.addLine(toU16(parts[i]));

    style.charSize = sizeValue();
    style.sizeUnit = unit_->currentIndex();
    style.charMargin = charSpacing_->value();
    style.lineMargin = lineSpacing_->value();
    style.aa = antiAlias_->isChecked();
    style.align = align_->currentIndex();
    style.bold = bold_->isChecked();
    style.italic = italic_->isChecked();
    style.strikeOut = strikeOut_->isChecked();

    auto* family = fontList_->currentData(PixmapDelegate::familyRole).value<tolv::CFontFamilyBase*>();
    if (family)
        style.setFamily(family);

    style.color = textColor_->color();
    style.edgePixel = edgeWidth_->value();
    style.edgeColor = edgeColor_->color();
    style.rot = rotation_->value() * std::numbers::pi / 180.0;
    style.edgeRound = edgeRound_->isChecked();
    style.vertical = (family && family->forceColumn) || vertical_->isChecked();
}

void DialogText::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId_) {
        DialogSettingRestorableBase::timerEvent(event);
        return;
    }
    previewTick();
}

void DialogText::previewTick()
{
    if (!dirty_ || !hasText() || tolv::elapsedMsec() - lastChange_ < previewPauseMsec)
        return;
    dirty_ = false;
    previewOnCanvas();
}

void DialogText::previewOnCanvas()
{
    ICanvasHost* host = textDialogHost();
    WidgetChild* canvas = host ? host->currentChild() : nullptr;
    if (!canvas)
        return;
    const tolv::CWaitCursorScope wait;
    tolv::CMangaDocument& document = *canvas->canvas.document;
    tolv::CMangaLayer* layer = document.getActiveLayer();
    if (!layer)
        return;
    if (layer->kind == tolv::CMangaLayer::kindText) {
        // The service renders cloud text itself; its replies fill the layer.
        if (engine_ && engine_->name() == u"cloud") {
            sendRenderRequest(*layer, document);
            return;
        }
        getTextStyle(layer->textStyle);
        layer->renderText(layer->textStyle);
    } else if (layer->isVectorLayer()) {
        tolv::CMangaVectorList* objects = document.getActiveVectorList();
        tolv::CMangaVector* object = objects ? objects->at(objects->currentIndex()) : nullptr;
        if (!object)
            return;
        getTextStyle(object->textStyle);
        object->prop.color = textColor_->color();
        object->renderText(object->textStyle);
    } else {
        return;
    }
    canvas->repaintAll();
    host->refreshViews(tolv::RefreshFlag::LAYER_R);
}

bool DialogText::confirmReplacedFont()
{
    ICanvasHost* host = textDialogHost();
    if (!fontReplaced_ || (host && host->setting(QString::fromLatin1(replacementAlertKey), false).toBool()))
        return true;
    const AppContext& context = AppContext::instance();
    QMessageBox box(QMessageBox::Question, QString(), context.textToolText(replaceQuestionText),
                    QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    auto* notAgain = new QCheckBox(context.textToolText(doNotShowAgainText), &box);
    box.setCheckBox(notAgain);
    if (box.exec() != QMessageBox::Ok)
        return false;
    if (host) {
        host->setSetting(QString::fromLatin1(replacementAlertKey), notAgain->isChecked());
        host->setSetting(QString::fromLatin1(replacementAlertIdKey), replacementAlertMessageId);
    }
    return true;
}

void DialogText::accept()
{
    if (!confirmReplacedFont())
        return;
    DialogSettingRestorableBase::accept();
    if (ICanvasHost* host = textDialogHost()) {
        // A choice the program set aside is no choice of the user's: the stored one stays.
        if (!cloudSetAside_)
            host->setSetting(QString::fromLatin1(useCloudKey), useCloud_->isChecked());
        writeFontHistory();
        host->setSetting(QString::fromLatin1(fontIndexKey), fontList_->currentIndex());
    }
    rememberControls();
}

void DialogText::rememberControls()
{
    TTextDialogMemory& memory = textDialogMemory();
    memory.size = sizeValue();
    memory.unitIndex = unit_->currentIndex();
    memory.antiAlias = antiAlias_->isChecked();
    memory.charSpacing = charSpacing_->value();
    memory.lineSpacing = lineSpacing_->value();
    memory.alignIndex = align_->currentIndex();
    memory.bold = bold_->isChecked();
    memory.italic = italic_->isChecked();
    memory.strikeOut = strikeOut_->isChecked();
    memory.vertical = vertical_->isChecked();
    memory.textColor = textColor_->color();
    memory.edgeColor = edgeColor_->color();
    memory.edgeWidth = edgeWidth_->value();
    memory.rotationDegrees = rotation_->value();
    memory.edgeRound = edgeRound_->isChecked();
    memory.accepted = true;
}

void DialogText::keyPressEvent(QKeyEvent* event)
{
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
    } else if (const QWidget* window = AppContext::instance().mainWindow) {
        const QRect frame = window->geometry();
        moveDialogFrameTo(*this,
                          QPoint(frame.x() + placementMargin, frame.y() + frame.height() - height() - placementMargin));
    }
    dirty_ = false;
    requestImmediatePreview();
}

void DialogText::hideEvent(QHideEvent* event)
{
    TTextDialogMemory& memory = textDialogMemory();
    memory.engine = engine_;
    memory.position = dialogPlace(*this);
    memory.shown = true;
    abortRenderRequest();
    DialogSettingRestorableBase::hideEvent(event);
}
