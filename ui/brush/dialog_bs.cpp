/*
 * Edits a brush script and tries it out through a temporary file in the script folder. Executing
 * writes the editor's text to that file, points brush_ at it by name, reloads the script, rebuilds
 * the parameter controls and renders a sample into the preview; the status line then shows the
 * error or the render time. Samples, imports and dropped files feed the same path. The temporary
 * file has to be written before tryScript(true), which reads the script from there and not from
 * the editor. Save As also copies that file, so it is disabled once the text changes.
 */
#include "ui/brush/dialog_bs.h"

#include <QAction>
#include <QBoxLayout>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/wait_cursor.h"
#include "engine/brush/brush_sample.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/files/file_paths.h"
#include "engine/script/script_folder.h"
#include "ui/brush/code_editor.h"
#include "ui/brush/highlighter_bs.h"
#include "ui/brush/widget_bs.h"
#include "ui/brush/widget_bs_param.h"
#include "ui/common/catalog_text.h"
#include "ui/common/file_dialogs.h"

namespace {

// The first dialog constructed while this is null; later ones do not replace it, and only the
// registered one clears it on destruction.
DialogBS* bsEditorInstance = nullptr;

// Ids of the miscellaneous catalog.
enum class EBsText : int {
    title = 2000,
    sampleScript = 2001,
    importBrush = 2002,
    saveAs = 2003,
    execute = 2004,
    importFile = 2005,
    selectFile = 2006,
    // The four samples count up from here by index: sample 3 has the text 2013.
    firstSample = 2010,
    importQuestion = 2020,
    filter = 2023,
    saveCaption = 2024,
};

constexpr auto bsText = catalogText<&AppContext::miscText, EBsText>;

const char16_t* const bsTempFileName = u"_bs_editor.tmp";
constexpr double bsTabStop = 20.0;
constexpr int bsCheckerCell = 8;
constexpr uint32_t bsCheckerWhite = 0xFFFFFFFFu;
constexpr uint32_t bsCheckerGrey = 0xFFE8E8E8u;
const QString bsButtonStyle = QStringLiteral("padding: 5px;");

// Adds owner access to the permissions already there, so that a read-only temporary file can be
// replaced or removed. A missing file is left alone.
void bsMakeWritable(const QString& path)
{
    if (QFile::exists(path))
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
}

// Writes the bytes beside path and renames them over it, so that a failed write leaves what was
// there.
bool bsWriteFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write counts as a failure; without commit, QSaveFile discards what was written when
    // it is destroyed.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

QString bsDesktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

} // namespace

DialogBS* brushScriptEditor()
{
    return bsEditorInstance;
}

DialogBS::DialogBS(QWidget* parent) : QDialog(parent)
{
    if (!bsEditorInstance)
        bsEditorInstance = this;
    AppContext::removeHelpButton(this);
    setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setAcceptDrops(true);

    preview_ = new WidgetBS(this);
    editor_ = new CodeEditor(this);
    highlighter_ = new HighlighterBS(editor_->document());
    status_ = new QLabel(QStringLiteral("---"), this);
    params_ = new WidgetBSParam(this);
    sample_ = new QPushButton(bsText(EBsText::sampleScript), this);
    importBrush_ = new QPushButton(bsText(EBsText::importBrush), this);
    importFile_ = new QPushButton(bsText(EBsText::importFile), this);
    saveAs_ = new QPushButton(bsText(EBsText::saveAs), this);
    execute_ = new QPushButton(bsText(EBsText::execute), this);
    for (QPushButton* button : {saveAs_, sample_, importBrush_, importFile_})
        button->setStyleSheet(bsButtonStyle);
    saveAs_->setEnabled(false);
    editor_->setTabStopDistance(bsTabStop);
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Files dropped on the text reach the dialog.
    editor_->setAcceptDrops(false);

    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout();
    left->addWidget(preview_, 1);
    left->addWidget(editor_, 99);
    left->addWidget(status_, 0);
    auto* saveRow = new QHBoxLayout();
    saveRow->addWidget(saveAs_);
    saveRow->addStretch();
    saveRow->addWidget(execute_);
    left->addLayout(saveRow, 1);
    auto* importRow = new QHBoxLayout();
    importRow->addWidget(sample_);
    importRow->addWidget(importBrush_);
    importRow->addWidget(importFile_);
    importRow->addStretch();
    left->addLayout(importRow, 1);
    auto* right = new QVBoxLayout();
    right->addWidget(params_, 0);
    top->addLayout(left, 3);
    top->addLayout(right, 2);

    connect(editor_, &QPlainTextEdit::textChanged, this, &DialogBS::onEditChanged);
    connect(sample_, &QPushButton::clicked, this, &DialogBS::onSample);
    connect(importBrush_, &QPushButton::clicked, this, &DialogBS::onImport);
    connect(importFile_, &QPushButton::clicked, this, &DialogBS::onImport2);
    connect(saveAs_, &QPushButton::clicked, this, &DialogBS::onSaveAs);
    connect(execute_, &QPushButton::clicked, this, &DialogBS::onExec);
    // No brush source is set yet, so this leaves the import from the current brush disabled.
    updateButtons();
    firstShow_ = true;
    setWindowTitle(bsText(EBsText::title));
    void (DialogBS::*const sampleSlots[sampleCount])() = {&DialogBS::onSample1, &DialogBS::onSample2,
                                                          &DialogBS::onSample3, &DialogBS::onSample4};
    for (int i = 0; i < sampleCount; ++i) {
        sampleActions_[i] = new QAction(AppContext::instance().miscText(int(EBsText::firstSample) + i), this);
        connect(sampleActions_[i], &QAction::triggered, this, sampleSlots[i]);
    }
}

DialogBS::~DialogBS()
{
    if (bsEditorInstance == this)
        bsEditorInstance = nullptr;
}

// The source is called anew each time the current brush is needed, and its pointer is not kept. It
// may be unset or return null; both count as no current brush.
void DialogBS::setCurrentBrushSource(std::function<const tolv::TBrushInfo*()> source)
{
    currentBrush_ = std::move(source);
}

QString DialogBS::tempFileName()
{
    return QString::fromUtf16(bsTempFileName);
}

QString DialogBS::tempFilePath()
{
    // The two strings are joined as they stand, so the folder must end in a separator.
    return QString::fromStdU16String(tolv::brushScriptFolder()) + tempFileName();
}

// With reload the record is pointed at the temporary file, and the script and its controls are set
// up anew. Without it only the sample is rendered, from the values brush_ already holds.
void DialogBS::tryScript(bool reload)
{
    const tolv::CWaitCursorScope wait;
    if (reload) {
        brush_.setScriptKind();
        brush_.scriptFile = bsTempFileName;
    }
    QPalette palette = status_->palette();
    // Red is assumed first; only an empty error text turns the status black.
    palette.setBrush(QPalette::WindowText, Qt::red);
    if (reload) {
        tolv::refreshScriptBrush(brush_, true);
        params_->setBrush(brush_);
    }
    tolv::CImageView& image = preview_->image;
    // The time covers the render alone, not the reload before it.
    const int64_t t0 = tolv::elapsedMsec();
    const std::string error = tolv::renderBrushSample(brush_, image, 0, true, 0, false, image.devicePixelRatio());
    const int64_t t1 = tolv::elapsedMsec();
    QString text = QString::fromStdString(error);
    if (error.empty()) {
        text = QStringLiteral("OK [%1 ms]").arg(t1 - t0);
        palette.setBrush(QPalette::WindowText, Qt::black);
        params_->setControlsEnabled(true);
    }
    status_->setPalette(palette);
    status_->setText(text);
    preview_->repaint();
}

bool DialogBS::saveTempFile()
{
    // Removed before the text is looked at, so an empty editor leaves no temporary file behind,
    // and the next dialog to be opened starts with the default script.
    removeTempFile();
    const QByteArray bytes = editor_->toPlainText().toUtf8();
    if (bytes.isEmpty())
        return false;
    // Save As copies this file, so it becomes available only once the text has been written.
    if (bsWriteFile(tempFilePath(), bytes))
        saveAs_->setEnabled(true);
    return true;
}

void DialogBS::removeTempFile()
{
    const QString path = tempFilePath();
    bsMakeWritable(path);
    QFile::remove(path);
}

void DialogBS::loadScriptFile(const QString& path)
{
    QFile file(path);
    // A file that can't be opened, is empty or exceeds the limit leaves the editor's text
    // unchanged.
    if (!tolv::openRegularFileRead(file) || file.size() <= 0 || file.size() > scriptFileLimit)
        return;
    QByteArray bytes = file.read(scriptFileLimit);
    if (bytes.isEmpty())
        return;
    // The text ends at the first zero byte: "ab", a zero and "cd" load as "ab".
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    // This emits textChanged, so onEditChanged disables Save As and the parameter controls; a
    // caller that wants them enabled has to do so afterwards.
    editor_->setPlainText(QString::fromUtf8(bytes));
}

// tryScript looks for the script under the temporary file's fixed name, so temporary has to be
// tempFilePath(), and the copy has to be in place before the run.
void DialogBS::importScript(const QString& source, const QString& temporary)
{
    loadScriptFile(source);
    removeTempFile();
    tolv::copyRegularFile(source, temporary);
    tryScript(true);
    // If the copy is read-only, the next save could not replace it.
    bsMakeWritable(temporary);
    updateButtons();
}

bool DialogBS::confirmImport(const QString& name)
{
    return QMessageBox::question(this, QString(), bsText(EBsText::importQuestion) + QStringLiteral("\n\n") + name,
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton)
        == QMessageBox::Ok;
}

void DialogBS::loadSample(int kind)
{
    // The default script skips both the range check and the question, so the first show can load
    // it without a prompt.
    if (kind != defaultScript) {
        if (kind < 0 || kind >= sampleCount)
            return;
        if (!confirmImport(AppContext::instance().miscText(int(EBsText::firstSample) + kind)))
            return;
    }
    editor_->setPlainText(sampleText(kind));
    // Setting the text only changes the editor; this writes it to the temporary file and runs it.
    onExec();
    updateButtons();
}

// Nothing here watches the brush source, so this has to be called again when the current brush
// changes. onImport repeats the test because the button may be out of date.
void DialogBS::updateButtons()
{
    sample_->setEnabled(true);
    const tolv::TBrushInfo* current = currentBrush_ ? currentBrush_() : nullptr;
    importBrush_->setEnabled(current && current->kind == tolv::kBrushScript);
}

void DialogBS::applyParameters()
{
    // Stored first, then rendered without a reload, so that the sample uses the values just set in
    // the controls.
    params_->storeValues(brush_);
    tryScript(false);
}

// Saves the script as last written to the temporary file, not the editor's present text. A
// missing, empty or oversized file gives false and leaves path untouched.
bool DialogBS::saveScriptAs(const QString& path)
{
    QFile source(tempFilePath());
    if (!source.open(QIODevice::ReadOnly) || source.size() <= 0 || source.size() > scriptFileLimit)
        return false;
    const QByteArray bytes = source.readAll();
    return !bytes.isEmpty() && bsWriteFile(path, bytes);
}

void DialogBS::onExec()
{
    saveTempFile();
    tryScript(true);
}

// The menu blocks until it closes, and the chosen action's own signal loads the sample. The
// actions belong to the dialog, so they outlive this local menu.
void DialogBS::onSample()
{
    QMenu menu(this);
    for (QAction* action : sampleActions_)
        menu.addAction(action);
    menu.exec(QCursor::pos());
}

void DialogBS::onSample1()
{
    loadSample(0);
}

void DialogBS::onSample2()
{
    loadSample(1);
}

void DialogBS::onSample3()
{
    loadSample(2);
}

void DialogBS::onSample4()
{
    loadSample(3);
}

void DialogBS::onImport()
{
    const tolv::TBrushInfo* current = currentBrush_ ? currentBrush_() : nullptr;
    if (!current || current->kind != tolv::kBrushScript)
        return;
    // Copied now: the question runs an event loop in which the brush list may change.
    const QString scriptFile = QString::fromStdU16String(current->scriptFile);
    if (!confirmImport(scriptFile))
        return;
    importScript(QString::fromStdU16String(tolv::brushScriptFolder()) + scriptFile, tempFilePath());
}

void DialogBS::onImport2()
{
    const QString path = openFileDialog(this, bsText(EBsText::selectFile), bsDesktopFolder(), bsText(EBsText::filter));
    if (!path.isEmpty())
        importScript(path, tempFilePath());
}

void DialogBS::onSaveAs()
{
    const QString path = saveFileDialog(this, bsText(EBsText::saveCaption), bsDesktopFolder(), bsText(EBsText::filter));
    if (!path.isEmpty())
        saveScriptAs(path);
}

// After an edit the temporary file no longer matches the text, and the controls may describe
// parameters the script no longer has. A successful run enables the controls again.
void DialogBS::onEditChanged()
{
    saveAs_->setEnabled(false);
    params_->setControlsEnabled(false);
}

void DialogBS::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later shows keep the text, parameters and preview as they were.
    if (!firstShow_)
        return;
    tolv::CImageView& image = preview_->image;
    // The cell is scaled to device pixels to keep its apparent size: at a ratio of 1.5, 8 becomes
    // 12.
    image.fillChecker(bsCheckerWhite, bsCheckerGrey, int32_t(bsCheckerCell * image.devicePixelRatio()));
    preview_->repaint();
    if (QFile::exists(tempFilePath())) {
        loadScriptFile(tempFilePath());
        // The restored script is shown but not run, so the record is given no parameters and the
        // panel starts without any until the script is executed.
        brush_.params.count = 0;
        params_->setBrush(brush_);
    } else {
        loadSample(defaultScript);
    }
    firstShow_ = false;
}

void DialogBS::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Keeps the text for the next dialog, including edits that were never executed.
    saveTempFile();
}

void DialogBS::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag is accepted here; dropEvent picks out the files it can use.
    event->acceptProposedAction();
}

void DialogBS::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl& url : urls) {
        const QString path = url.toLocalFile();
        // The suffix is compared in lower case, so "Pen.BS" passes. A URL that is not a local file
        // gives an empty path and is skipped. With several matching files each is loaded and run
        // in turn, and the last one stays.
        if (QFileInfo(path).suffix().toLower() != QStringLiteral("bs"))
            continue;
        removeTempFile();
        tolv::copyRegularFile(path, tempFilePath());
        loadScriptFile(path);
        tryScript(true);
        // Has to follow loadScriptFile, whose text change disabled the button.
        saveAs_->setEnabled(true);
    }
}
