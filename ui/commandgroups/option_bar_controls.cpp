#include "ui/commandgroups/option_bar_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QSpinBox>
#include <QToolBar>

#include <algorithm>
#include <vector>

#include "app/app_context.h"
#include "ui/common/slider_alpha.h"

namespace {

// The tool option bars follow the file and undo bars in the top row. One that does not fit beside them
// (the long German and French labels of the fill and select bars on a laptop screen) starts a row of its
// own instead of hiding its last controls behind the bar's extension button, and comes back to the top
// row once the window is wide enough.
class OptionBarRow : public QObject {
public:
    explicit OptionBarRow(QMainWindow& window) : QObject(&window), window_(window)
    {
        setObjectName(QStringLiteral("OptionBarRow"));
        window.installEventFilter(this);
    }

    void add(QToolBar* bar)
    {
        bars_.push_back(bar);
        bar->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The bar being shown decides, although the one it replaces may not be hidden yet; on a resize
        // only one is shown.
        if (watched == &window_ && event->type() == QEvent::Resize) {
            const auto shown = std::find_if(bars_.begin(), bars_.end(), [](QToolBar* bar) { return !bar->isHidden(); });
            fit(shown == bars_.end() ? nullptr : *shown);
        } else if (watched != &window_ && event->type() == QEvent::Show) {
            fit(static_cast<QToolBar*>(watched));
        }
        return false;
    }

private:
    bool isOptionBar(QToolBar* bar) const { return std::find(bars_.begin(), bars_.end(), bar) != bars_.end(); }

    void fit(QToolBar* shown)
    {
        int used = 0;
        for (QToolBar* other : window_.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
            if (!other->isHidden() && window_.toolBarArea(other) == Qt::TopToolBarArea && !isOptionBar(other))
                used += other->sizeHint().width();
        const bool ownRow = shown && used + shown->sizeHint().width() > window_.width();
        // A break before the first option bar moves them all; the hidden ones take no room in the row.
        if (ownRow == window_.toolBarBreak(bars_.front()))
            return;
        if (ownRow)
            window_.insertToolBarBreak(bars_.front());
        else
            window_.removeToolBarBreak(bars_.front());
    }

    QMainWindow& window_;
    std::vector<QToolBar*> bars_;
};

OptionBarRow& optionBarRow(QMainWindow& window)
{
    // Only this file names a child so.
    if (QObject* row = window.findChild<QObject*>(QStringLiteral("OptionBarRow"), Qt::FindDirectChildrenOnly))
        return *static_cast<OptionBarRow*>(row);
    return *new OptionBarRow(window);
}

} // namespace

QString barText(BarText id)
{
    return AppContext::instance().uiText(int(id));
}

QLabel* barLabel(QToolBar* bar, const QString& text)
{
    auto* label = new QLabel(text, bar);
    label->setMargin(4);
    bar->addWidget(label);
    return label;
}

QCheckBox* barCheckBox(QToolBar* bar, BarText text, bool checked)
{
    auto* box = new QCheckBox(barText(text), bar);
    box->setChecked(checked);
    box->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(box);
    return box;
}

QComboBox* barCombo(QToolBar* bar, const QStringList& items)
{
    auto* combo = new QComboBox(bar);
    combo->setFocusPolicy(Qt::NoFocus);
    combo->addItems(items);
    bar->addWidget(combo);
    return combo;
}

QComboBox* barShapeCombo(QToolBar* bar, const char* const icons[3])
{
    auto* combo = new QComboBox(bar);
    combo->setFocusPolicy(Qt::NoFocus);
    const BarText shapes[] = {BarText::areaRectangle, BarText::areaEllipse, BarText::areaPolygon};
    for (int i = 0; i < 3; ++i)
        combo->addItem(QIcon(QString::fromLatin1(icons[i])), barText(shapes[i]));
    bar->addWidget(combo);
    return combo;
}

QComboBox* barCornerRadius(QToolBar* bar)
{
    auto* combo = new QComboBox(bar);
    combo->setEditable(true);
    combo->setCompleter(nullptr);
    combo->setAttribute(Qt::WA_InputMethodEnabled, false);
    for (const char* item : {"100", "80", "60", "40", "20"})
        combo->addItem(QString::fromLatin1(item));
    combo->setEditText(QStringLiteral("60"));
    bar->addWidget(combo);
    return combo;
}

QSliderAlpha* barSlider(QToolBar* bar, int minimum, int maximum, int value)
{
    auto* slider = new QSliderAlpha;
    slider->setRange(minimum, maximum);
    slider->setValue(value);
    slider->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(slider);
    return slider;
}

QToolBar* barMake(QMainWindow& window, const char* name)
{
    auto* bar = new QToolBar(&window);
    bar->setObjectName(QString::fromLatin1(name));
    window.addToolBar(Qt::TopToolBarArea, bar);
    bar->hide();
    optionBarRow(window).add(bar);
    return bar;
}

QSpinBox* barExpand(QToolBar* bar)
{
    auto* spin = new QSpinBox(bar);
    spin->setRange(-32, 32);
    spin->setValue(0);
    spin->setAlignment(Qt::AlignRight);
    spin->setAttribute(Qt::WA_InputMethodEnabled, false);
    spin->setStyleSheet(
        QStringLiteral("up-button { subcontrol-position: left;};down-button { subcontrol-position: right;};"));
    bar->addWidget(spin);
    return spin;
}
