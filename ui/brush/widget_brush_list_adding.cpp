#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QScrollBar>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/wait_cursor.h"
#include "engine/brush/brush_sample.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/side_document.h"
#include "engine/files/desktop_folder.h"
#include "engine/files/file_name_parts.h"
#include "engine/files/file_paths.h"
#include "engine/format/brush_file.h"
#include "engine/format/kzp_container.h"
#include "engine/geometry/display_scale.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/script/lua_sandbox.h"
#include "engine/script/script_folder.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/common/file_dialogs.h"

namespace {

// A script whose test or sample takes longer than this gives no brush.
constexpr int64_t brushScriptTestLimitMsec = 1000;
constexpr double brushScriptTestSize = 50.0;
constexpr int brushScriptSampleWidth = 512;
constexpr int brushScriptSampleHeight = 256;
// The largest native document a multi-image brush is made of.
constexpr int brushDocumentSideMost = 2048;
constexpr int brushDocumentLayersMost = 32;

// StrBrushBottom texts.
constexpr int bottomHighLoadText = 6;
constexpr int bottomTooLargeText = 13;
constexpr int bottomTooLargeInfoText = 14;
constexpr int bottomTooManyLayersText = 15;
constexpr int bottomTooManyLayersInfoText = 16;
// StrBrushList texts.
constexpr int listInvalidScriptText = 7;
constexpr int listBrushFilterText = 30;
constexpr int listSaveBrushText = 31;
constexpr int listReadBrushText = 32;

// A free path in the folder for a copy of the file: "<seconds since 1970>_<name>", with "_2", "_3",
// ... before the suffix when a copy of that second already exists.
QString brushCopyPath(const QString& folder, const QString& name)
{
    const QString path = folder + QString::number(QDateTime::currentSecsSinceEpoch()) + QLatin1Char('_') + name;
    return QString::fromStdU16String(tolv::uniqueFilePath(path.toStdU16String()));
}

// Puts the engine's script folder back when the import ends, however it ends.
class ScriptFolderScope {
public:
    explicit ScriptFolderScope(const std::u16string& folder) : saved_(tolv::brushScriptFolder())
    {
        tolv::setBrushScriptFolder(folder);
    }
    ~ScriptFolderScope() { tolv::setBrushScriptFolder(saved_); }
    ScriptFolderScope(const ScriptFolderScope&) = delete;
    ScriptFolderScope& operator=(const ScriptFolderScope&) = delete;

private:
    std::u16string saved_;
};

bool brushScriptStopped(const std::string& error)
{
    return error.find(tolv::CLuaSandbox::budgetMessage()) != std::string::npos
        || error.find(tolv::CLuaSandbox::taskMessage()) != std::string::npos;
}

} // namespace

void WidgetBrushList::finishAddedBrush()
{
    view.setActive(int32_t(brushes.size()) - 1);
    saveBrushes();
    relayout();
    applyActiveBrush();
    if (scrollBar->isEnabled())
        scrollBar->setValue(scrollBar->maximum());
}

void WidgetBrushList::addEditedBrush(tolv::TBrushInfo brush)
{
    if (!brushEditor || !brushEditor(brush))
        return;
    brushes.push_back(brush);
    finishAddedBrush();
}

void WidgetBrushList::addBrushWithEditor()
{
    addEditedBrush(tolv::TBrushInfo());
}

void WidgetBrushList::addBitmapBrushWithEditor(const std::u16string& tipFile, const std::u16string& name)
{
    tolv::TBrushInfo brush;
    brush.initBitmapBrush(tipFile, name);
    // The editor's test canvas draws with the tips.
    loadTipImages(brush);
    addEditedBrush(brush);
}

void WidgetBrushList::addCanvasBrush(const tolv::CImageTile<tolv::CImage32>& image, const std::u16string& name)
{
    const QString folder = tipFolder();
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString path = brushCopyPath(folder, QStringLiteral("canvas.png"));
    QImage picture(image.width(), image.height(), QImage::Format_ARGB32);
    image.toQImage(picture, 0);
    // A picture that does not save still goes to the editor; its brush then has no tip.
    picture.save(path, "PNG");
    addBitmapBrushWithEditor(QFileInfo(path).fileName().toStdU16String(), name);
}

bool WidgetBrushList::checkDocumentBrush(const QString& path, bool interactive)
{
    if (QFileInfo(path).suffix().toLower() != QLatin1String("kzp"))
        return false;
    tolv::TDocInfo info;
    if (!tolv::loadKzpInfo(path.toStdU16String(), info))
        return false;
    const AppContext& context = AppContext::instance();
    TCanvasBoxRequest request;
    request.parent = this;
    request.icon = QMessageBox::Critical;
    if (info.width > brushDocumentSideMost || info.height > brushDocumentSideMost) {
        request.text = context.brushBottomText(bottomTooLargeText);
        request.informativeText =
            context.brushBottomText(bottomTooLargeInfoText).arg(brushDocumentSideMost) + QStringLiteral("\n\n") + path;
    } else if (info.layerCount > brushDocumentLayersMost) {
        request.text = context.brushBottomText(bottomTooManyLayersText);
        request.informativeText = context.brushBottomText(bottomTooManyLayersInfoText).arg(brushDocumentLayersMost)
            + QStringLiteral("\n\n") + path;
    } else {
        return true;
    }
    if (interactive)
        showCanvasBox(request);
    return false;
}

QString WidgetBrushList::copyTipImageFile(const QString& source) const
{
    const QString folder = tipFolder();
    if (folder.isEmpty())
        return QString();
    QDir().mkpath(folder);
    const QString target = brushCopyPath(folder, QFileInfo(source).fileName());
    if (QFileInfo(source).suffix().toLower() != QLatin1String("kzp")) {
        tolv::copyRegularFile(source, target);
        return QFileInfo(target).fileName();
    }
    // A document is saved again without its cloud link, so that the copy is never taken for the artwork.
    tolv::TSideDocument side;
    tolv::CMangaDocument& document = side.document;
    tolv::TLoadOption load;
    const tolv::CWaitCursorScope wait;
    if (!tolv::loadKzpFile(document, source.toStdU16String(), nullptr, load, nullptr))
        return QString();
    document.clearCloudLink();
    tolv::TSaveOption save;
    save.zlibTiles = 1;
    if (!tolv::saveKzpFile(document, target.toStdU16String(), save) || !tolv::isKzpFile(target.toStdU16String()))
        return QString();
    return QFileInfo(target).fileName();
}

void WidgetBrushList::addBitmapBrushFromFile(QWidget* parent)
{
    const QString path =
        openFileDialog(parent, QString(), tolv::desktopFolder(), QStringLiteral("PNG/KZP (*.png *.kzp)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().toLower() == QLatin1String("kzp") && !checkDocumentBrush(path, true))
        return;
    const QString tip = copyTipImageFile(path);
    if (tip.isEmpty())
        return;
    addBitmapBrushWithEditor(tip.toStdU16String(), QFileInfo(path).baseName().toStdU16String());
}

void WidgetBrushList::addScriptBrushFromFile(QWidget* parent)
{
    const QString path =
        openFileDialog(parent, QString(), tolv::desktopFolder(), QStringLiteral("Brush Script (*.bs)"));
    if (!path.isEmpty() && importScriptBrush(path))
        finishAddedBrush();
}

bool WidgetBrushList::importScriptBrush(const QString& path)
{
    const QString folder = scriptFolder();
    if (folder.isEmpty())
        return false;
    QDir().mkpath(folder);
    // The sandbox reads scripts only from the script folder: the script is tried as a copy there,
    // by its bare name, and the copy goes again when the script is refused.
    const QString copy = brushCopyPath(folder, QFileInfo(path).fileName());
    tolv::copyRegularFile(path, copy);
    const std::u16string copyName = QFileInfo(copy).fileName().toStdU16String();
    const AppContext& context = AppContext::instance();
    bool ran = false;
    bool tooSlow = false;
    std::string error;
    {
        const ScriptFolderScope scope(folder.toStdU16String());
        tolv::TBrushInfo test;
        test.setKind(tolv::kBrushScript);
        test.scriptFile = copyName;
        tolv::StrokeSmoother smoother;
        smoother.setBrush(&test);
        {
            const tolv::CWaitCursorScope wait;
            tolv::CMangaBrushEngine engine(tolv::CMangaEngine::instance().tool());
            const int64_t start = tolv::elapsedMsec();
            ran = engine.callScriptMain(smoother);
            error = engine.errorText();
            tooSlow = tolv::elapsedMsec() - start > brushScriptTestLimitMsec || brushScriptStopped(error);
        }
        if (!tooSlow) {
            test.size = brushScriptTestSize;
            tolv::CImage32 sample;
            sample.resize(brushScriptSampleWidth, brushScriptSampleHeight);
            const tolv::CWaitCursorScope wait;
            const int64_t start = tolv::elapsedMsec();
            const std::string sampleError = tolv::renderBrushSample(test, sample, 0, false, 0, false, tolv::uiScale());
            tooSlow = tolv::elapsedMsec() - start > brushScriptTestLimitMsec || brushScriptStopped(sampleError);
        }
    }
    if (tooSlow || !ran) {
        QFile::remove(copy);
        showCanvasWarning(this,
                          tooSlow ? context.brushBottomText(bottomHighLoadText)
                                  : context.brushListText(listInvalidScriptText) + QStringLiteral("\n\n")
                                  + QString::fromStdString(error));
        return false;
    }
    tolv::TBrushInfo brush;
    brush.initScriptBrush(copyName, QFileInfo(path).baseName().toStdU16String());
    tolv::refreshScriptBrush(brush, true);
    brushes.push_back(brush);
    repaint();
    applyActiveBrush();
    return true;
}

void WidgetBrushList::importBrushFiles(const QStringList& paths)
{
    const std::u16string folder = tipFolder().toStdU16String();
    for (const QString& path : paths) {
        // A file that does not read still gives the record as far as it was filled.
        tolv::TBrushInfo brush;
        tolv::readBrushFile(path.toStdU16String(), brush, folder);
        brushes.push_back(brush);
    }
    relayout();
    applyActiveBrush();
}

void WidgetBrushList::onMenuExport()
{
    const tolv::TBrushInfo* brush = currentBrush();
    if (!brush)
        return;
    const AppContext& context = AppContext::instance();
    const QString proposed = tolv::desktopFolder() + QLatin1Char('/') + QString::fromStdU16String(brush->name);
    const QString path = saveFileDialog(this, context.brushListText(listSaveBrushText), proposed,
                                        context.brushListText(listBrushFilterText));
    if (!path.isEmpty())
        tolv::writeBrushFile(path.toStdU16String(), *brush, tipFolder().toStdU16String());
}

void WidgetBrushList::onMenuImport()
{
    const AppContext& context = AppContext::instance();
    const QStringList paths = openFilesDialog(this, context.brushListText(listReadBrushText), tolv::desktopFolder(),
                                              context.brushListText(listBrushFilterText));
    if (!paths.isEmpty())
        importBrushFiles(paths);
}
