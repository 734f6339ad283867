#include "ui/dialogs/dialog_comic_guide.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "ui/common/catalog_text.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_placement.h"

namespace {

constexpr double comicCmPerInch = 2.54;
// The finished page is the canvas less 3 mm on every side, the safe line 1 cm further in.
constexpr double comicDerivedTrim = 0.6;
constexpr double comicDerivedSafeMargin = 2.0;
constexpr double comicDerivedBleedMm = 3.0;
constexpr double comicMmPerCm = 10.0;
constexpr int comicGeneralPrecision = 6;
constexpr int comicTemplateBoxHeight = 40;
constexpr int comicTemplateListWidth = 480;
constexpr int comicHintWidth = 360;
constexpr int comicHintHeight = 1;
constexpr int comicNoTemplate = -1;

enum class ComicGuideText {
    width = 0,
    height = 1,
    finishLine = 12,
    safeLine = 13,
    bleed = 14,
    templateLabel = 15,
    title = 25,
    spreadCover = 27,
    spineWidth = 30,
    doujinshiA5 = 34,
    doujinshiB5 = 35,
    mangaB4 = 36,
    usComic = 37,
};
constexpr auto comicGuideText = catalogText<&AppContext::newImageText, ComicGuideText>;

struct TComicTemplate {
    ComicGuideText textId;
    double finishedWidth;
    double finishedHeight;
    double safeWidth;
    double safeHeight;
    double bleedCm;
};

constexpr std::array<TComicTemplate, 4> comicTemplates{{
    {ComicGuideText::doujinshiA5, 14.8, 21.0, 12.2, 18.0, 0.3},
    {ComicGuideText::doujinshiB5, 18.2, 25.7, 15.0, 22.0, 0.3},
    {ComicGuideText::mangaB4, 22.0, 31.0, 18.0, 27.0, 0.7},
    {ComicGuideText::usComic, 25.8, 39.1, 22.8, 36.1, 0.5},
}};

constexpr auto comicGuidePlacement = placementOf<DialogComicGuide>;

// Tenths of a centimetre as the template match counts them: 14.85 is 148, like 14.8.
long long comicTenths(double cm)
{
    return static_cast<long long>(cm * comicMmPerCm);
}

QLineEdit* comicGuideField(QWidget* parent, const QString& text, QValidator* validator)
{
    auto* field = new QLineEdit(text, parent);
    field->setValidator(validator);
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    field->setAlignment(Qt::AlignRight);
    return field;
}

// The unit beside a field: fixed, so the box is only a label that looks like its neighbours.
QComboBox* comicGuideUnit(QWidget* parent, bool millimetres)
{
    auto* box = new QComboBox(parent);
    if (millimetres) {
        box->addItem(QStringLiteral("mm"));
    } else {
        box->addItems({QStringLiteral("pixel"), QStringLiteral("cm"), QStringLiteral("inch")});
        box->setCurrentIndex(1);
    }
    box->setEnabled(false);
    return box;
}

QHBoxLayout* comicGuideRow(const QString& label, QLineEdit* field, QComboBox* unit)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label), 1);
    row->addWidget(field, 1);
    row->addWidget(unit, 1);
    return row;
}

QString comicGeneral(double value)
{
    return QString::number(value, 'g', comicGeneralPrecision);
}

QString comicOneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

} // namespace

DialogComicGuide::DialogComicGuide(QWidget* parent) : DialogPlacedBase(comicGuidePlacement(), parent)
{
    auto* layout = new QVBoxLayout(this);

    auto* templateRow = new QHBoxLayout;
    templates = new QComboBox(this);
    templates->addItem(QString(), comicNoTemplate);
    for (std::size_t i = 0; i < comicTemplates.size(); ++i)
        templates->addItem(comicGuideText(comicTemplates[i].textId), int(i));
    templates->setMinimumHeight(comicTemplateBoxHeight);
    templates->view()->setMinimumWidth(comicTemplateListWidth);
    templateRow->addWidget(new QLabel(comicGuideText(ComicGuideText::templateLabel)), 1);
    templateRow->addWidget(templates, 4);
    layout->addLayout(templateRow);

    auto* validator = new QDoubleValidator(this);
    finishedWidth = comicGuideField(this, QStringLiteral("20"), validator);
    finishedHeight = comicGuideField(this, QStringLiteral("30"), validator);
    safeWidth = comicGuideField(this, QStringLiteral("15"), validator);
    safeHeight = comicGuideField(this, QStringLiteral("20"), validator);
    bleed = comicGuideField(this, QStringLiteral("3"), validator);
    spine = comicGuideField(this, QStringLiteral("0"), validator);
    spine->setEnabled(false);

    const auto addGroup = [&](ComicGuideText titleId, QLineEdit* width, QLineEdit* height) {
        auto* group = new QGroupBox(comicGuideText(titleId), this);
        auto* rows = new QVBoxLayout(group);
        rows->addLayout(comicGuideRow(comicGuideText(ComicGuideText::width), width, comicGuideUnit(group, false)));
        rows->addLayout(comicGuideRow(comicGuideText(ComicGuideText::height), height, comicGuideUnit(group, false)));
        layout->addWidget(group);
    };
    addGroup(ComicGuideText::finishLine, finishedWidth, finishedHeight);
    addGroup(ComicGuideText::safeLine, safeWidth, safeHeight);
    layout->addLayout(comicGuideRow(comicGuideText(ComicGuideText::bleed), bleed, comicGuideUnit(this, true)));

    auto* spreadRow = new QHBoxLayout;
    spread = new QCheckBox(comicGuideText(ComicGuideText::spreadCover), this);
    spreadRow->addWidget(new QLabel(this), 1);
    spreadRow->addWidget(spread, 2);
    layout->addLayout(spreadRow);
    layout->addLayout(comicGuideRow(comicGuideText(ComicGuideText::spineWidth), spine, comicGuideUnit(this, true)));

    addOkCancelRow(*this, *layout);

    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    setWindowTitle(comicGuideText(ComicGuideText::title));

    connect(templates, &QComboBox::currentIndexChanged, this, &DialogComicGuide::comboTemplateChanged);
    connect(spread, &QCheckBox::toggled, spine, &QWidget::setEnabled);
    // The spine does not take part in the template match.
    for (QLineEdit* field : {finishedHeight, safeHeight, finishedWidth, safeWidth, bleed})
        connect(field, &QLineEdit::textEdited, this, &DialogComicGuide::valueChanged);
}

QSize DialogComicGuide::sizeHint() const
{
    return QSize(comicHintWidth, comicHintHeight);
}

void DialogComicGuide::loadFromDocument(const tolv::CMangaDocument& document)
{
    const tolv::TComicGuide& guide = document.comicGuide;
    if (guide.present) {
        finishedWidth->setText(comicGeneral(guide.outerWidth));
        finishedHeight->setText(comicGeneral(guide.outerHeight));
        safeWidth->setText(comicGeneral(guide.innerWidth));
        safeHeight->setText(comicGeneral(guide.innerHeight));
        bleed->setText(comicGeneral(guide.bleed * comicMmPerCm));
        spread->setChecked(guide.spread != 0);
        spine->setText(guide.spread ? comicGeneral(guide.spineWidth * comicMmPerCm) : QStringLiteral("0"));
    } else {
        const double dpi = document.getDpi();
        const double w = dpi > 0 ? document.width * comicCmPerInch / dpi : 0.0;
        const double h = dpi > 0 ? document.height * comicCmPerInch / dpi : 0.0;
        finishedWidth->setText(comicOneDecimal(std::max(0.0, w - comicDerivedTrim)));
        finishedHeight->setText(comicOneDecimal(std::max(0.0, h - comicDerivedTrim)));
        safeWidth->setText(comicOneDecimal(std::max(0.0, w - comicDerivedSafeMargin - comicDerivedTrim)));
        safeHeight->setText(comicOneDecimal(std::max(0.0, h - comicDerivedSafeMargin - comicDerivedTrim)));
        bleed->setText(comicOneDecimal(comicDerivedBleedMm));
        spread->setChecked(false);
        spine->setText(QStringLiteral("0"));
    }
    valueChanged();
}

void DialogComicGuide::applyToDocument(tolv::CMangaDocument& document) const
{
    tolv::TComicGuide& guide = document.comicGuide;
    guide.outerWidth = finishedWidth->text().toDouble();
    guide.outerHeight = finishedHeight->text().toDouble();
    guide.innerWidth = safeWidth->text().isEmpty() ? 0.0 : safeWidth->text().toDouble();
    guide.innerHeight = safeHeight->text().isEmpty() ? 0.0 : safeHeight->text().toDouble();
    guide.bleed = bleed->text().toDouble() / comicMmPerCm;
    guide.spread = spread->isChecked() ? 1 : 0;
    guide.spineWidth = spine->text().toDouble() / comicMmPerCm;
    guide.visible = 1;
    guide.present = 1;
}

void DialogComicGuide::comboTemplateChanged(int index)
{
    const int chosen = templates->itemData(index).toInt();
    if (chosen < 0 || chosen >= int(comicTemplates.size()))
        return;
    const TComicTemplate& t = comicTemplates[std::size_t(chosen)];
    const std::array<std::pair<QLineEdit*, double>, 4> sizes{{{finishedWidth, t.finishedWidth},
                                                              {finishedHeight, t.finishedHeight},
                                                              {safeWidth, t.safeWidth},
                                                              {safeHeight, t.safeHeight}}};
    for (const auto& [field, value] : sizes) {
        field->clear();
        if (value > 0)
            field->setText(comicOneDecimal(value));
    }
    bleed->setText(QString::number(t.bleedCm * comicMmPerCm, 'f', 0));
}

void DialogComicGuide::valueChanged()
{
    const std::array<long long, 4> typed{
        comicTenths(finishedWidth->text().toDouble()), comicTenths(finishedHeight->text().toDouble()),
        comicTenths(safeWidth->text().toDouble()), comicTenths(safeHeight->text().toDouble())};
    int match = 0;
    for (std::size_t i = 0; i < comicTemplates.size() && match == 0; ++i) {
        const TComicTemplate& t = comicTemplates[i];
        if (typed
            == std::array<long long, 4>{comicTenths(t.finishedWidth), comicTenths(t.finishedHeight),
                                        comicTenths(t.safeWidth), comicTenths(t.safeHeight)})
            match = int(i) + 1;
    }
    // The fields keep what was typed: choosing the item must not refill them.
    const QSignalBlocker quiet(templates);
    templates->setCurrentIndex(match);
}

void DialogComicGuide::resetMemory()
{
    comicGuidePlacement() = TDialogPlacement();
}
