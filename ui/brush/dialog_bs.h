#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <string>

#include "engine/paint/brush_info.h"

class CodeEditor;
class HighlighterBS;
class QAction;
class QLabel;
class QPushButton;
class WidgetBS;
class WidgetBSParam;

// The brush-script editor: a tool window in which a brush script is written, tried on a sample
// stroke with its own script brush, tuned through the parameters it declares and saved as a
// ".bs" file. The script host loads scripts by file name, so every trial runs the temporary
// script file "_bs_editor.tmp" of the brush-script folder, which Execute, the samples and
// hiding the window write from the editor's text; it carries the text from run to run.
class DialogBS : public QDialog {
    Q_OBJECT

public:
    // The built-in texts loadSample offers: four samples, and the script a first start shows.
    static constexpr int sampleCount = 4;
    static constexpr int defaultScript = 999;

    explicit DialogBS(QWidget* parent = nullptr);
    ~DialogBS() override;

    QSize sizeHint() const override { return QSize(600, 600); }

    // The brush the brush list panel has chosen, for Import current brush; null for none.
    void setCurrentBrushSource(std::function<const tolv::TBrushInfo*()> source);

    static QString tempFileName();
    // The temporary script file in the brush-script folder.
    static QString tempFilePath();
    // The text of a sample (0..3) or of the default script; empty for any other kind.
    static QString sampleText(int kind);

    // Runs the brush on the sample stroke; with reload the brush reads the temporary script
    // file's declarations (parameters, default size) first. The status line shows the time or
    // the script's error.
    void tryScript(bool reload);
    // Writes the editor's text to the temporary script file; false (and no file) for no text.
    bool saveTempFile();
    void removeTempFile();
    // Replaces the editor's text by the file's, read as UTF-8 up to a zero byte; a file that
    // cannot be read, is empty or exceeds scriptFileLimit leaves the text.
    void loadScriptFile(const QString& path);
    void importScript(const QString& source, const QString& temporary);
    // Asks first for a sample; the default script is loaded at once. Then runs it.
    void loadSample(int kind);
    void updateButtons();
    // The parameter panel's controls changed: a trial with the panel's values, the script as
    // last saved.
    void applyParameters();
    // Copies the temporary script file, the text of the last trial, to path; false when there
    // is none or the target cannot be written.
    bool saveScriptAs(const QString& path);

    // Scripts larger than this are not brush scripts.
    static constexpr qint64 scriptFileLimit = 4 * 1024 * 1024;

    // For tests and the main window.
    CodeEditor* editor() const { return editor_; }
    QLabel* statusLine() const { return status_; }
    WidgetBS* preview() const { return preview_; }
    WidgetBSParam* parameterPanel() const { return params_; }
    QPushButton* saveAsButton() const { return saveAs_; }
    QPushButton* importBrushButton() const { return importBrush_; }
    QPushButton* executeButton() const { return execute_; }
    const tolv::TBrushInfo& brush() const { return brush_; }

public slots:
    void onExec();
    void onSample();
    void onSample1();
    void onSample2();
    void onSample3();
    void onSample4();
    void onImport();
    void onImport2();
    void onSaveAs();
    void onEditChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Ok in the import question that names what replaces the text.
    bool confirmImport(const QString& name);

    WidgetBS* preview_ = nullptr;
    CodeEditor* editor_ = nullptr;
    HighlighterBS* highlighter_ = nullptr;
    QLabel* status_ = nullptr;
    WidgetBSParam* params_ = nullptr;
    tolv::TBrushInfo brush_;
    QPushButton* sample_ = nullptr;
    QPushButton* importBrush_ = nullptr;
    QPushButton* importFile_ = nullptr;
    QPushButton* saveAs_ = nullptr;
    QPushButton* execute_ = nullptr;
    QAction* sampleActions_[sampleCount] = {};
    bool firstShow_ = false;
    std::function<const tolv::TBrushInfo*()> currentBrush_;
};

// The one brush-script editor of the process; null before it is made.
DialogBS* brushScriptEditor();
