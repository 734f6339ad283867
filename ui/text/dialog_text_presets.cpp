/*
 * Saves the dialog's controls as presets and loads them back, and words a preset's default title
 * and note. A style travels as JSON by way of getTextStyle() and setTextStyle(). The preset index
 * also records whether the font is a cloud font, so restoreSettings() can check the sign-in and
 * switch the engine before the preset itself is loaded.
 */
#include <QAbstractItemView>
#include <QCheckBox>
#include <QJsonDocument>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStandardItem>

#include <numbers>
#include <string>

#include "app/app_context.h"
#include "engine/text/font_family.h"
#include "engine/text/text_style.h"
#include "engine/text/text_style_json.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/text/dialog_text.h"
#include "ui/text/text_dialog_model.h"

namespace {

// Texts of the preset note in the text tool catalog.
enum PresetNoteText : int {
    presetBoldText = 9,
    presetItalicText = 10,
    presetStrikeText = 11,
    presetVerticalText = 13,
    presetEdgeWidthText = 16,
    presetRotateText = 18,
    presetDegreeText = 19,
};
// The cloud check box's text in the account catalog and the sign-in notice in the message catalog.
constexpr int presetCloudText = 4000;
constexpr int presetLoginRequiredMessage = 9724;
constexpr int presetNumberPrecision = 6;

} // namespace

// The engine's writer produces text, which is parsed again to get a Qt object. Text that is no
// JSON object gives an empty one.
QJsonObject DialogText::toJson() const
{
    tolv::TTextStyle style;
    getTextStyle(style);
    std::string text;
    tolv::textStyleToJson(style, text);
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text));
    return document.isObject() ? document.object() : QJsonObject();
}

// Read into a style of its own first, so a failure halfway touches no control.
void DialogText::fromJson(const QJsonObject& json)
{
    tolv::TTextStyle style;
    // A preset that does not read leaves the controls as they are.
    if (!tolv::textStyleFromJson(style, QJsonDocument(json).toJson(QJsonDocument::Compact).toStdString()))
        return;
    setTextStyle(style);
}

QString DialogText::defaultPresetTitle() const
{
    tolv::TTextStyle style;
    getTextStyle(style);
    const tolv::CFontFamilyBase* family = style.family();
    const QString name = family ? QString::fromStdU16String(family->displayName) : QString();
    return TextDialogModel::presetTitle(name, style.charSize, style.sizeUnit);
}

QString DialogText::defaultPresetNote() const
{
    tolv::TTextStyle style;
    getTextStyle(style);
    const AppContext& context = AppContext::instance();
    auto flag = [&context](bool set, int id) { return set ? context.textToolText(id) : QString(); };
    // A flag that is off adds an empty string but still its separator, so bold and vertical alone
    // stand three spaces apart. With no flag set the first line is just the line break, which the
    // last trimmed() removes.
    const QStringList flags = {flag(style.bold, presetBoldText), flag(style.italic, presetItalicText),
                               flag(style.strikeOut, presetStrikeText), flag(style.vertical, presetVerticalText),
                               useCloud_->isChecked() ? context.accountText(presetCloudText) : QString()};
    const QString first = flags.join(QLatin1Char(' ')).trimmed() + QLatin1Char('\n');
    // The style holds the rotation in radians. Six significant digits hide the rounding of the
    // conversion, so 29.999999999999996 is written as 30.
    const QString second = (context.textToolText(presetEdgeWidthText) + QString::number(style.edgePixel)
                            + QStringLiteral("px ") + context.textToolText(presetRotateText)
                            + QString::number(style.rot * 180.0 / std::numbers::pi, 'g', presetNumberPrecision)
                            + context.textToolText(presetDegreeText))
                               .trimmed();
    return (first + second).trimmed();
}

void DialogText::addIndexFields(QJsonObject& entry) const
{
    entry.insert(QLatin1String(useCloudFontField), useCloud_->isChecked());
}

void DialogText::applyIndexFields(const QJsonObject& entry, QStandardItem& item)
{
    // An entry without the field counts as a local font, so it needs no sign-in.
    item.setData(entry.value(QLatin1String(useCloudFontField)).toBool(false), useCloudFontRole);
}

void DialogText::restoreSettings(const QString& fileName)
{
    const QAbstractItemView* list = restoreList();
    if (!list || !list->selectionModel())
        return;
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    const bool cloudFont = !rows.isEmpty() && rows.first().data(useCloudFontRole).toBool();
    // Checked before anything is changed, so a refused preset leaves engine, font and text as they
    // were.
    if (cloudFont && !Kesv::authUser().isLoggedIn()) {
        QMessageBox::warning(this, QString(), AppContext::instance().messageText(presetLoginRequiredMessage),
                             QMessageBox::Ok);
        return;
    }
    // The preset holds no text: the one being edited stays.
    const QString text = text_->toPlainText();
    useCloud_->setChecked(cloudFont);
    // Called before the preset is loaded, so that its font is looked up in the right engine's
    // list. The direct call also covers a box that already had this state, for which setChecked()
    // emits no signal.
    onUseCloud();
    DialogSettingRestorableBase::restoreSettings(fileName);
    text_->setPlainText(text);
    // Also turns OK on again, which setTextStyle() leaves off after loading a style without text.
    requestImmediatePreview();
}
