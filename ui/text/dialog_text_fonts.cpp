/*
 * Fills the font list for the chosen engine and keeps the selected font, its preview and the
 * replaced-font notice in step. setTextEngine() rebuilds the list, puts copies of recent fonts on
 * top and hands the first choice to selectFont(), which looks names up in fontMap_. A family can
 * therefore stand in the list twice, and lookups by family find the upper entry. The cloud box
 * must already match the engine when setTextEngine() is called, because the previews and the font
 * choice read the box.
 */
#include "ui/text/dialog_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QSpinBox>
#include <QStandardItemModel>

#include "app/app_context.h"
#include "engine/text/font_family.h"
#include "engine/text/text_engine.h"
#include "ui/canvas/canvas_host.h"
#include "ui/kesv/kesv_api_text_engine.h"
#include "ui/text/pixmap_delegate.h"
#include "ui/text/text_dialog_memory.h"
#include "ui/text/text_dialog_model.h"

namespace {

// The shade behind the recent fonts repeated at the top of the list.
const QColor historyBackground(24, 24, 24, 128);

QString historyKeyAt(int index)
{
    return QString::fromLatin1(DialogText::historyKey).arg(index);
}

// Null for index -1 or an entry without a family, so callers can pass currentIndex() of an empty
// list.
tolv::CFontFamilyBase* entryFamily(const QComboBox* list, int index)
{
    return list->itemData(index, PixmapDelegate::familyRole).value<tolv::CFontFamilyBase*>();
}

// Returns the first match, which for a recent font is its copy at the top. Null is turned away
// early because it would match an entry that has no family.
int entryOf(const QComboBox* list, const tolv::CFontFamilyBase* family)
{
    if (!family)
        return -1;
    for (int i = 0; i < list->count(); ++i)
        if (entryFamily(list, i) == family)
            return i;
    return -1;
}

} // namespace

void DialogText::readFontHistory()
{
    fontHistory_.clear();
    const IHostSettings* host = settings_;
    if (!host)
        return;
    for (int i = 0; i < historySize; ++i) {
        const QVariant name = host->settingsStore().value(historyKeyAt(i), QVariant());
        // The first gap ends the history: with names under 0, 1 and 3, only the first two are
        // read.
        if (!name.isValid())
            break;
        fontHistory_.append(name.toString());
    }
}

void DialogText::writeFontHistory()
{
    IHostSettings* host = settings_;
    const tolv::CFontFamilyBase* family = entryFamily(fontList_, fontList_->currentIndex());
    if (!host || !family)
        return;
    // The history holds name and not displayName, because fontMap_ is keyed by name when the list
    // is rebuilt.
    const QString name = QString::fromStdU16String(family->name);
    TextDialogModel::useFont(fontHistory_, name);
    for (int i = 0; i < historySize && i < fontHistory_.size(); ++i)
        host->settingsStore().setValue(historyKeyAt(i), fontHistory_[i]);
}

void DialogText::setTextEngine(tolv::CTextEngineBase* engine)
{
    engine_ = engine;
    const bool cloud = engine_ == KesvApiTextEngine::instance();
    // Families already listed are reused; only a cloud list gone stale is asked for again.
    if (engine_->families().empty() || (cloud && KesvApiTextEngine::isFontListStale()))
        engine_->enumerateFamilies();
    tolv::CFontFamilyBase* defaultFamily = engine_->defaultFamily();

    fontList_->clear();
    fontMap_.clear();
    for (tolv::CFontFamilyBase* family : engine_->families()) {
        if (family->name.empty())
            continue;
        // A name that occurs twice keeps the later family in the map, though both get an entry in
        // the list.
        fontMap_.insert(QString::fromStdU16String(family->name), family);
        fontList_->addItem(QString::fromStdU16String(family->displayName), QVariant::fromValue(family));
    }

    readFontHistory();
    bool mostRecentCopied = false;
    const QList<QString> recent = TextDialogModel::recentFonts(
        fontHistory_, [this](const QString& name) { return entryOf(fontList_, fontMap_.value(name, nullptr)) >= 0; },
        historyCopies, mostRecentCopied);
    auto* model = qobject_cast<QStandardItemModel*>(fontList_->model());
    for (int copy = 0; copy < int(recent.size()); ++copy) {
        tolv::CFontFamilyBase* family = fontMap_.value(recent[copy], nullptr);
        fontList_->insertItem(copy, QString::fromStdU16String(family->displayName), QVariant::fromValue(family));
        if (model)
            model->item(copy)->setBackground(historyBackground);
    }

    // Looked up after the copies are in, since each insertion moves the entries below it down by
    // one.
    const int defaultEntry = entryOf(fontList_, defaultFamily);
    if (useCloud_->isChecked())
        makeFontPreviews();
    int initial = 0;
    // Entry 0 is chosen when the dialog was last hidden with this same engine and the most recent
    // font was copied to the top. Otherwise the default family is chosen, or entry 0 if that
    // family is not listed.
    if (!(engine_ == textDialogMemory().engine && mostRecentCopied) && defaultEntry >= 0)
        initial = defaultEntry;
    if (fontList_->count() > 0) {
        selectFont(QString::fromStdU16String(entryFamily(fontList_, initial)->name));
    } else {
        // selectFont() is not run for an empty list, so a notice left from the previous engine is
        // taken down here.
        fontReplaced_ = false;
        noticeGroup_->hide();
    }

    const bool vertical = engine_->supportsVertical();
    vertical_->setEnabled(vertical);
    vertical_->setVisible(vertical);
    // What the engine cannot do is reset as well as disabled; controlValues() would otherwise
    // still report the setting made for the other engine.
    if (!vertical)
        vertical_->setChecked(false);
    strikeOut_->setEnabled(engine_->supportsStrikeOut());
    if (!engine_->supportsStrikeOut())
        strikeOut_->setChecked(false);
    charSpacing_->setEnabled(engine_->supportsCharacterSpacing());
    if (!engine_->supportsCharacterSpacing())
        charSpacing_->setValue(0);

    updateFontPreview(fontList_->currentIndex());
    OnChanged();
}

void DialogText::selectFont(const QString& requested)
{
    noticeName_->setText(currentFontName_);
    QString name = requested;
    // True on the first call after the cloud box changed: with "A" in use, a request for the new
    // engine's default is replaced by "A". Later calls take the requested name again.
    if (useCloud_->isChecked() != lastCloudState_ && !currentFontName_.isEmpty()) {
        // An engine switch keeps the font in use.
        name = currentFontName_;
        lastCloudState_ = useCloud_->isChecked();
    }

    // The service knows some fonts under other names: a name it has another name for takes that font.
    const auto* cloud = dynamic_cast<const KesvApiTextEngine*>(engine_);
    const bool aliasesApply = cloud && !currentFontName_.isEmpty();
    const TextDialogModel::FontChoice choice =
        TextDialogModel::chooseFont(name, aliasesApply ? &cloud->aliases() : nullptr,
                                    [this](const QString& font) { return fontMap_.value(font, nullptr) != nullptr; });
    tolv::CFontFamilyBase* chosen =
        choice.name.isEmpty() ? engine_->defaultFamily() : fontMap_.value(choice.name, nullptr);

    const int entry = entryOf(fontList_, chosen);
    // A font with no entry leaves the selection where it was.
    if (entry >= 0)
        fontList_->setCurrentIndex(entry);
    // Keeps the name asked for, not the substitute. If "A" is missing and the default is shown
    // instead, the name stays "A", and an engine switch looks for "A" again.
    currentFontName_ = name;
    fontReplaced_ = choice.replaced;
    noticeGroup_->setVisible(choice.replaced);
}

void DialogText::onFontActivated(int index)
{
    if (const tolv::CFontFamilyBase* family = entryFamily(fontList_, index))
        selectFont(QString::fromStdU16String(family->name));
    // Reads the current index instead of the argument, because selectFont() may have moved from
    // the lower entry to the copy at the top.
    updateFontPreview(fontList_->currentIndex());
}

void DialogText::updateFontPreview(int index)
{
    if (fontList_->itemData(index, PixmapDelegate::hasPreviewRole).toBool()) {
        const QPixmap picture = fontList_->itemData(index, PixmapDelegate::largePreviewRole).value<QPixmap>();
        if (!picture.isNull())
            fontPreview_->setPixmap(picture);
        fontPreview_->show();
    } else {
        fontPreview_->hide();
    }
    // This is how a change of font reaches the canvas: it is stamped like any other edit.
    OnChanged();
}
