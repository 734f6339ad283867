/*
 * Builds the input controls for a comic page's spread, type, number and export colour mode. The
 * choices carry their numeric value as button id or item data, so a form reads and writes numbers
 * and never depends on the shown text or the position in a list.
 */
#include "ui/kesvwidgets/comic_item_fields.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QRadioButton>

#include "app/app_context.h"
#include "ui/kesvmodel/kesv_enum_texts.h"

namespace {

// The spread radios: object name, comic project text and button id.
struct TPageSpreadRadio {
    const char* name;
    int text;
    int id;
};
constexpr std::array<TPageSpreadRadio, 4> pageSpreadRadios = {{
    {"radioButton_renditionPageSpread_auto", 2018, 1},
    {"radioButton_renditionPageSpread_center", 2019, 2},
    {"radioButton_renditionPageSpread_left", 2020, 3},
    {"radioButton_renditionPageSpread_right", 2021, 4},
}};

constexpr int firstPageNumber = 1;
constexpr int lastPageNumber = 999;
constexpr int firstColorMode = 1;
constexpr int lastColorMode = 3;

} // namespace

std::array<QRadioButton*, 4> addPageSpreadRadios(QButtonGroup& group, QWidget* parent)
{
    std::array<QRadioButton*, 4> radios{};
    for (size_t i = 0; i < pageSpreadRadios.size(); ++i) {
        const TPageSpreadRadio& spread = pageSpreadRadios[i];
        radios[i] = new QRadioButton(AppContext::instance().comicProjectText(spread.text), parent);
        radios[i]->setObjectName(QLatin1String(spread.name));
        // The group only tracks the button, which the parent owns. Without an explicit id Qt would
        // assign negative ones, and the checked id would no longer name a spread.
        group.addButton(radios[i], spread.id);
    }
    return radios;
}

QComboBox* comicItemTypeCombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("comboBox_comicItemType"));
    for (int type : Kesv::comicItemTypeListOrder)
        combo->addItem(Kesv::comicItemTypeDisplayText(type), type);
    return combo;
}

QLineEdit* comicPageNumberEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("lineEdit_pageNumber"));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Typing 1000 is refused, but an empty field or 0 passes as unfinished input, so the text may
    // still hold no valid page number.
    edit->setValidator(new QIntValidator(firstPageNumber, lastPageNumber, edit));
    return edit;
}

QComboBox* exportColorModeCombo(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("comboBox_exportColorMode"));
    for (int mode = firstColorMode; mode <= lastColorMode; ++mode)
        combo->addItem(Kesv::colorModeDisplayText(mode), mode);
    return combo;
}
