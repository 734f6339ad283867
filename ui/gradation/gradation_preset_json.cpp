/*
 * Converts between the bytes of a preset file and gradients with their locks. Qt handles the outer
 * array, while the gradient's own readJson and writeJson handle each gradient, so its JSON passes
 * between the two as text. Reading checks the byte size, the syntax and the element count before
 * it makes a gradient, then gives one preset for each array element.
 */
#include "ui/gradation/gradation_preset_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>

#include "engine/colour/gradient.h"

namespace {

const QString presetMakerKey = QStringLiteral("maker");
const QString presetLockedKey = QStringLiteral("locked");

void readPresetGradient(const QJsonObject& object, tolv::TGradient& gradient)
{
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);
    // What reads before a fault stays: a damaged preset still shows as far as it goes.
    gradient.readJson(std::string(text.constData(), size_t(text.size())));
}

} // namespace

bool readGradationPresets(const QByteArray& bytes, EGradationOlderElement older, std::vector<TGradationPreset>& out)
{
    // Cleared first, so that each early return leaves it empty.
    out.clear();
    if (bytes.size() > gradationPresetFileLimit)
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    const QJsonArray array = document.array();
    if (array.size() > gradationPresetCountLimit)
        return false;
    out.reserve(size_t(array.size()));
    for (const QJsonValue& element : array) {
        TGradationPreset preset;
        preset.gradient = std::make_unique<tolv::TGradient>();
        // An element that is not an object, such as the number 5, becomes an empty object here. It
        // still yields a preset, so the output has as many entries as the array.
        const QJsonObject object = element.toObject();
        if (object.contains(presetMakerKey)) {
            readPresetGradient(object.value(presetMakerKey).toObject(), *preset.gradient);
            // A missing lock, or one that is not a boolean, reads as unlocked.
            preset.locked = object.value(presetLockedKey).toBool(false);
        } else if (older == EGradationOlderElement::gradient) {
            readPresetGradient(object, *preset.gradient);
        }
        out.push_back(std::move(preset));
    }
    return true;
}

QByteArray writeGradationPresets(const std::vector<TGradationPresetOut>& presets)
{
    QJsonArray array;
    for (const TGradationPresetOut& preset : presets) {
        std::string text;
        preset.gradient->writeJson(text);
        QJsonObject element;
        // Parsed back so that the gradient nests as an object and not as a quoted string.
        element.insert(presetMakerKey, QJsonDocument::fromJson(QByteArray::fromStdString(text)).object());
        if (preset.locked)
            element.insert(presetLockedKey, *preset.locked);
        array.append(element);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}
