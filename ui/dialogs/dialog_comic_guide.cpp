#include "ui/dialogs/dialog_comic_guide.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/document/comic_guide.h"
#include "ui/dialogs/dialog_rows.h"

namespace {

// Centimetres: pages up to a metre, bleed and spine up to 10 cm, two decimals.
constexpr double comicGuideSmallest = 0.1;
constexpr double comicGuideLargestPage = 100.0;
constexpr double comicGuideLargestMargin = 10.0;
constexpr int comicGuideDecimals = 2;

QDoubleSpinBox* comicGuideLength(QWidget* parent, double low, double high)
{
    auto* box = new QDoubleSpinBox(parent);
    box->setDecimals(comicGuideDecimals);
    box->setRange(low, high);
    box->setSuffix(QStringLiteral(" cm"));
    return box;
}

} // namespace

DialogComicGuide::DialogComicGuide(QWidget* parent)
    : QDialog(parent)
{
    AppContext::removeHelpButton(this);
    const AppContext& texts = AppContext::instance();
    setWindowTitle(texts.newImageText(25));
    auto* layout = new QVBoxLayout(this);
    auto* rows = new QFormLayout;
    layout->addLayout(rows);
    spread = new QCheckBox(texts.newImageText(27), this);
    finishedWidth = comicGuideLength(this, comicGuideSmallest, comicGuideLargestPage);
    finishedHeight = comicGuideLength(this, comicGuideSmallest, comicGuideLargestPage);
    safeWidth = comicGuideLength(this, comicGuideSmallest, comicGuideLargestPage);
    safeHeight = comicGuideLength(this, comicGuideSmallest, comicGuideLargestPage);
    bleed = comicGuideLength(this, 0.0, comicGuideLargestMargin);
    spine = comicGuideLength(this, 0.0, comicGuideLargestMargin);
    const QString width = texts.newImageText(0);
    const QString height = texts.newImageText(1);
    rows->addRow(spread);
    rows->addRow(texts.newImageText(12) + QLatin1Char(' ') + width, finishedWidth);
    rows->addRow(texts.newImageText(12) + QLatin1Char(' ') + height, finishedHeight);
    rows->addRow(texts.newImageText(13) + QLatin1Char(' ') + width, safeWidth);
    rows->addRow(texts.newImageText(13) + QLatin1Char(' ') + height, safeHeight);
    rows->addRow(texts.newImageText(14), bleed);
    rows->addRow(texts.newImageText(30), spine);
    addOkCancelRow(*this, *layout);
}

void DialogComicGuide::loadFrom(const tolv::TComicGuide& guide)
{
    spread->setChecked(guide.spread != 0);
    finishedWidth->setValue(guide.outerWidth);
    finishedHeight->setValue(guide.outerHeight);
    safeWidth->setValue(guide.innerWidth);
    safeHeight->setValue(guide.innerHeight);
    bleed->setValue(guide.bleed);
    spine->setValue(guide.spineWidth);
}

void DialogComicGuide::writeTo(tolv::TComicGuide& guide) const
{
    guide.spread = spread->isChecked() ? 1 : 0;
    guide.outerWidth = finishedWidth->value();
    guide.outerHeight = finishedHeight->value();
    guide.innerWidth = safeWidth->value();
    guide.innerHeight = safeHeight->value();
    guide.bleed = bleed->value();
    guide.spineWidth = spine->value();
    guide.present = 1;
    guide.visible = 1;
}
