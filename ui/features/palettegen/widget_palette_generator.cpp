/*
 * Runs the tabbed panel: its buttons add, edit, remove and re-base generated palettes, and its
 * state goes to and from a JSON file. The pages themselves hold the tab settings, so saving
 * collects them from the tab widget and loading rebuilds the pages through addPage. New and edited
 * settings come from askSettings, where an empty object means that nothing is to change. The
 * window geometry belongs to the dock found above the panel, so loadSettings can restore it only
 * once the panel sits inside one.
 */
#include "ui/features/palettegen/widget_palette_generator.h"

#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QScreen>
#include <QSpacerItem>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

#include "engine/document/manga_engine.h"
#include "engine/paint/redud_state.h"
#include "ui/features/palettegen/dialog_palette_generator_settings.h"
#include "ui/features/palettegen/widget_generated_palette.h"

namespace {

constexpr int generatorWidth = 400;
constexpr int generatorHeight = 450;
constexpr int generatorSpacing = 2;
// The settings file is a few tabs of small numbers; anything far larger is not ours.
constexpr qint64 generatorMaxFileBytes = 4 * 1024 * 1024;

// Blocks until the dialog closes. The result is returned by value, so it outlives the dialog that
// the unique_ptr destroys here.
QJsonObject askGeneratorSettings(const QJsonObject& current)
{
    // An empty object asks for a new tab with the dialog's own defaults.
    const std::unique_ptr<DialogPaletteGeneratorSettings> dialog = current.isEmpty()
        ? std::make_unique<DialogPaletteGeneratorSettings>()
        : std::make_unique<DialogPaletteGeneratorSettings>(current);
    if (dialog->exec() != QDialog::Accepted)
        return QJsonObject();
    return dialog->settings();
}

// Climbs the whole parent chain because the panel may be nested in other widgets inside the dock.
// Null when no dock is found; callers then leave the geometry alone.
QDockWidget* generatorDock(const QWidget* panel)
{
    for (QWidget* up = panel->parentWidget(); up; up = up->parentWidget()) {
        if (auto* dock = qobject_cast<QDockWidget*>(up))
            return dock;
    }
    return nullptr;
}

// Touching the available area of one screen is enough, so a window partly off the edge keeps its
// place. A null rectangle, as from a stored place without sizes, intersects nothing.
bool generatorOnSomeScreen(const QRect& rect)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(rect))
            return true;
    }
    return false;
}

} // namespace

// Static, so a replacement applies to all panels at once.
WidgetPaletteGenerator::TSettingsAsk WidgetPaletteGenerator::askSettings = askGeneratorSettings;

// Builds an empty panel: no tab exists until loadSettings or the add button makes one.
WidgetPaletteGenerator::WidgetPaletteGenerator(const QString& settingsPath, QWidget* parent)
    : QWidget(parent), settingsPath_(settingsPath)
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(generatorSpacing);
    layout->setContentsMargins(generatorSpacing, generatorSpacing, generatorSpacing, generatorSpacing);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("widget"));
    auto* row = new QHBoxLayout(bar);
    row->setSpacing(generatorSpacing);
    row->setContentsMargins(generatorSpacing, generatorSpacing, generatorSpacing, generatorSpacing);
    const auto button = [bar](const char* name, const char* icon) {
        auto* made = new QToolButton(bar);
        made->setObjectName(QLatin1String(name));
        made->setText(QStringLiteral("..."));
        made->setIcon(QIcon(QLatin1String(icon)));
        return made;
    };
    buttonSyncForeColor = button("buttonSyncForeColor", ":/images/palette_gen_sync_fg.png");
    buttonAdd = button("buttonAdd", ":/images/palette_gen_add_tab.png");
    buttonSettings = button("buttonSettings", ":/images/palette_gen_settings_tab.png");
    buttonRemove = button("buttonRemove", ":/images/palette_gen_remove_tab.png");
    row->addWidget(buttonSyncForeColor);
    // The expanding spacer keeps the sync button on the left and pushes the three tab buttons to
    // the right.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(buttonAdd);
    row->addWidget(buttonSettings);
    row->addWidget(buttonRemove);
    layout->addWidget(bar);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->setTabPosition(QTabWidget::South);
    tabWidget->setTabShape(QTabWidget::Rounded);
    tabWidget->setElideMode(Qt::ElideNone);
    tabWidget->setTabsClosable(false);
    tabWidget->setMovable(false);
    layout->addWidget(tabWidget);
    resize(generatorWidth, generatorHeight);
    connect(buttonSettings, &QToolButton::clicked, this, &WidgetPaletteGenerator::onSettingsClicked);
    connect(buttonAdd, &QToolButton::clicked, this, &WidgetPaletteGenerator::onAddClicked);
    connect(buttonRemove, &QToolButton::clicked, this, &WidgetPaletteGenerator::onRemoveClicked);
    connect(buttonSyncForeColor, &QToolButton::clicked, this, &WidgetPaletteGenerator::onSyncFGClicked);
}

// Only joins the path; saveSettings creates the folders when it first writes.
QString WidgetPaletteGenerator::settingsPathIn(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("dialogSettings/WidgetGeneratedPalette/settings.json"));
}

QSize WidgetPaletteGenerator::sizeHint() const
{
    return QSize(generatorWidth, generatorHeight);
}

// Null when there are no tabs, since qobject_cast passes a null current widget through.
WidgetGeneratedPalette* WidgetPaletteGenerator::currentPage() const
{
    return qobject_cast<WidgetGeneratedPalette*>(tabWidget->currentWidget());
}

// Used for loaded and new tabs alike. The page takes the engine's foreground colour as its base in
// its constructor, because the base is not part of the settings. Its two signals are passed
// straight on as the panel's own, so listeners need not know the pages.
void WidgetPaletteGenerator::addPage(const QJsonObject& settings)
{
    auto* page = new WidgetGeneratedPalette(this);
    connect(page, &WidgetGeneratedPalette::foregroundPicked, this, &WidgetPaletteGenerator::foregroundPicked);
    connect(page, &WidgetGeneratedPalette::paletteEntryChosen, this, &WidgetPaletteGenerator::paletteEntryChosen);
    page->setSettings(settings);
    tabWidget->addTab(page, settings.value(QStringLiteral("name")).toString());
}

void WidgetPaletteGenerator::loadSettings()
{
    QFile file(settingsPath_);
    // The size is checked before readAll so that a huge file is never pulled into memory. These
    // early returns come before the first change, so existing tabs survive a failed read.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() > generatorMaxFileBytes)
        return;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    // Also catches broken JSON, for which fromJson returns a null document.
    if (!document.isObject())
        return;
    const QJsonObject root = document.object();
    if (QDockWidget* dock = generatorDock(this); dock && root.value(QStringLiteral("geometry")).isObject()) {
        const QJsonObject place = root.value(QStringLiteral("geometry")).toObject();
        QRect rect(place.value(QStringLiteral("left")).toInt(), place.value(QStringLiteral("top")).toInt(),
                   place.value(QStringLiteral("w")).toInt(), place.value(QStringLiteral("h")).toInt());
        // Guards against a monitor that is gone: with one screen 1920 wide, a stored left of 3000
        // touches nothing, so the window moves to the corner of the primary screen and keeps its
        // size.
        if (!generatorOnSomeScreen(rect)) {
            if (const QScreen* primary = QGuiApplication::primaryScreen())
                rect.moveTopLeft(primary->availableGeometry().topLeft());
        }
        dock->resize(rect.size());
        dock->move(rect.topLeft());
    }
    // Old pages go first, so loading twice does not double the tabs. removeTab only detaches a
    // page, hence the delete, and the pointer is taken beforehand because index 0 then means the
    // next page.
    while (tabWidget->count() > 0) {
        QWidget* page = tabWidget->widget(0);
        tabWidget->removeTab(0);
        delete page;
    }
    // A missing or mistyped "tabs" reads as an empty array. An entry that is not an object becomes
    // a nameless page without swatches.
    for (const QJsonValue& tab : root.value(QStringLiteral("tabs")).toArray())
        addPage(tab.toObject());
}

bool WidgetPaletteGenerator::saveSettings() const
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(QFileInfo(settingsPath_).absolutePath()))
        return false;
    QJsonObject root;
    // Without a dock the key is left out, and the next load leaves the window where it is.
    if (const QDockWidget* dock = generatorDock(this)) {
        const QRect rect = dock->geometry();
        root.insert(QStringLiteral("geometry"),
                    QJsonObject{{QStringLiteral("left"), rect.left()},
                                {QStringLiteral("top"), rect.top()},
                                {QStringLiteral("w"), rect.width()},
                                {QStringLiteral("h"), rect.height()}});
    }
    QJsonArray tabs;
    for (int i = 0; i < tabWidget->count(); ++i) {
        if (const auto* page = qobject_cast<const WidgetGeneratedPalette*>(tabWidget->widget(i)))
            tabs.append(page->settings());
    }
    root.insert(QStringLiteral("tabs"), tabs);
    // QSaveFile writes to a temporary file and replaces the real one only in commit, which also
    // returns false after a failed write. Returning without commit discards the temporary file.
    QSaveFile file(settingsPath_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    return file.commit();
}

void WidgetPaletteGenerator::onAddClicked()
{
    const QJsonObject settings = askSettings(QJsonObject());
    if (settings.isEmpty())
        return;
    addPage(settings);
    // addPage appends, so the new tab has the last index.
    tabWidget->setCurrentIndex(tabWidget->count() - 1);
    saveSettings();
}

void WidgetPaletteGenerator::onSettingsClicked()
{
    WidgetGeneratedPalette* page = currentPage();
    if (!page)
        return;
    const QJsonObject settings = askSettings(page->settings());
    if (settings.isEmpty())
        return;
    // The page keeps its base colour; only the pattern and ranges change. The tab label is a
    // separate copy of the name and has to be updated with it.
    page->setSettings(settings);
    tabWidget->setTabText(tabWidget->currentIndex(), settings.value(QStringLiteral("name")).toString());
    saveSettings();
}

void WidgetPaletteGenerator::onRemoveClicked()
{
    const int index = tabWidget->currentIndex();
    if (index < 0)
        return;
    // Fetched before removeTab, after which the index belongs to another page or to none.
    QWidget* page = tabWidget->widget(index);
    tabWidget->removeTab(index);
    delete page;
    // Written at once, so a removed tab does not come back after a crash.
    saveSettings();
}

void WidgetPaletteGenerator::onSyncFGClicked()
{
    const tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    if (!state)
        return;
    // Forces the alpha byte to full: 0x00112233 becomes 0xff112233. Only the current tab is
    // re-based; the others keep the base they had.
    syncedColor = state->getForeColor() | 0xff000000u;
    if (WidgetGeneratedPalette* page = currentPage())
        page->setBaseColor(syncedColor);
}

void WidgetPaletteGenerator::onColorChanged()
{
    onSyncFGClicked();
}

void WidgetPaletteGenerator::closeEvent(QCloseEvent* event)
{
    // Moving or resizing the window saves nothing by itself, so closing records its last place.
    saveSettings();
    QWidget::closeEvent(event);
}
