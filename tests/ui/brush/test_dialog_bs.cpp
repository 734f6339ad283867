/*
 * Drives the brush script editor as a user would: text goes into the editor, Execute tries it, and
 * the result appears in the status line, the parameter panel, the preview and the temp file. A
 * successful trial enables Save As and the controls; an edit disables them again. Scripts also
 * arrive by first show, sample, import, file dialog and drop, which differ in whether they start a
 * trial. The script folder and language are global to the process, so the fixture sets the folder
 * before a dialog exists and resets both afterwards.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

#include "engine/brush/script_language.h"
#include "engine/script/script_folder.h"
#include "tests/support/fifo_deadline.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/brush/code_editor.h"
#include "ui/brush/dialog_bs.h"
#include "ui/brush/widget_bs.h"
#include "ui/brush/widget_bs_param.h"
#include "ui/common/file_dialogs.h"

namespace {

// The using-declaration makes the protected handler nameable from the tests. The member pointer
// formed through it still belongs to DialogBS, so it can be called on an ordinary dialog and no
// object of this type is needed.
struct DialogBSDropSite : DialogBS {
    using DialogBS::dropEvent;
};

// Every test works in a brush-script folder of its own and ends with the editor gone.
class DialogBSTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        ASSERT_TRUE(folder.isValid());
        // Set before a dialog is created, because the first show looks in this folder for the temp
        // file. The path ends with a slash here.
        tolv::setBrushScriptFolder((folder.path() + QStringLiteral("/")).toStdU16String());
    }

    void TearDown() override
    {
        // The dialog goes first: hiding it can remove the temp file, and that path must still
        // point into this test's folder.
        dialog.reset();
        tolv::setBrushScriptFolder(std::u16string());
        // One test switches the language to "ja", which would otherwise reach the tests after it.
        tolv::setScriptLanguage("en");
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The bytes are
    // written as given, including any NUL.
    QString writeScript(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.path() + QStringLiteral("/") + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A missing file and an empty one both give an empty array, so tests that need the difference
    // ask QFile::exists.
    QByteArray tempBytes() const
    {
        QFile file(DialogBS::tempFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Showing the dialog matters, since that is when it loads the temp file or runs the default
    // script. The reference is valid until the fixture's pointer is reset or replaced.
    DialogBS& open()
    {
        dialog = std::make_unique<DialogBS>();
        dialog->show();
        return *dialog;
    }

    // Runs a script through Execute, as the user would after typing it.
    void execute(const QString& text)
    {
        // Setting the text counts as an edit and disables the controls, so whatever is enabled
        // afterwards was enabled by the trial. A dialog must have been created before.
        dialog->editor()->setPlainText(text);
        dialog->executeButton()->click();
    }

    QColor statusColour() const { return dialog->statusLine()->palette().color(QPalette::WindowText); }

    QTemporaryDir folder;
    std::unique_ptr<DialogBS> dialog;
};

TEST_F(DialogBSTest, FirstStartRunsTheDefaultScript)
{
    // The folder is still empty, so there is no temp file to show and the default script is loaded
    // and tried.
    DialogBS& bs = open();
    EXPECT_EQ(brushScriptEditor(), &bs);
    EXPECT_EQ(bs.editor()->toPlainText(), DialogBS::sampleText(DialogBS::defaultScript));
    // The measured time differs from run to run, so only the text around it is compared.
    const QString status = bs.statusLine()->text();
    EXPECT_TRUE(status.startsWith(QStringLiteral("OK [")) && status.endsWith(QStringLiteral(" ms]")))
        << status.toStdString();
    EXPECT_EQ(statusColour(), QColor(Qt::black));
    EXPECT_EQ(tempBytes(), DialogBS::sampleText(DialogBS::defaultScript).toUtf8());
    EXPECT_TRUE(bs.saveAsButton()->isEnabled());
    EXPECT_TRUE(bs.parameterPanel()->widthSlider()->isEnabled());
    // The texts come from the catalog.
    EXPECT_EQ(bs.windowTitle(), QStringLiteral("Brush Script Editor"));
    EXPECT_EQ(bs.executeButton()->text(), QStringLiteral("Execute"));
}

TEST_F(DialogBSTest, FirstShowWithATempFileShowsItWithoutATrial)
{
    // The explicit length is needed because the text contains a NUL at offset 46, where a plain C
    // string would end. The file goes on past it, but the editor must show just the 46 bytes
    // before it.
    writeScript(DialogBS::tempFileName(), QByteArray("-- kept\nfunction main(x, y, p)\n  return 1\nend\n\0tail", 50));
    DialogBS& bs = open();
    EXPECT_EQ(bs.editor()->toPlainText(), QStringLiteral("-- kept\nfunction main(x, y, p)\n  return 1\nend\n"));
    // "---" stands for no trial yet. That is also why the slider is disabled and no parameter row
    // is shown.
    EXPECT_EQ(bs.statusLine()->text(), QStringLiteral("---"));
    EXPECT_FALSE(bs.saveAsButton()->isEnabled());
    EXPECT_FALSE(bs.parameterPanel()->widthSlider()->isEnabled());
    EXPECT_TRUE(bs.parameterPanel()->rowLabel(0)->isHidden());
    // The preview shows the checkerboard: white and light grey cells.
    const tolv::CImageView& image = bs.preview()->image;
    // The alpha bits are forced on in the comparison, so only the white of the cell is checked.
    EXPECT_EQ(image.getPixel(0, 0) | 0xFF000000u, 0xFFFFFFFFu);
}

TEST_F(DialogBSTest, EditingDisablesSaveAsUntilExecuteAndSaveAsWritesTheLastTrial)
{
    DialogBS& bs = open();
    const QString tried = QStringLiteral("function main(x, y, p)\n  return 1\nend\n");
    execute(tried);
    EXPECT_TRUE(bs.saveAsButton()->isEnabled());
    bs.editor()->appendPlainText(QStringLiteral("-- more"));
    EXPECT_FALSE(bs.saveAsButton()->isEnabled());
    EXPECT_FALSE(bs.parameterPanel()->widthSlider()->isEnabled());
    const QString target = folder.path() + QStringLiteral("/saved.bs");
    // The method is called directly, although its button is disabled after the edit. It writes the
    // text of the last trial, without the "-- more" appended since.
    EXPECT_TRUE(bs.saveScriptAs(target));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), tried.toUtf8());
    // A target that cannot be written reports failure and writes nothing.
    EXPECT_FALSE(bs.saveScriptAs(folder.path() + QStringLiteral("/missing/saved.bs")));
}

TEST_F(DialogBSTest, ErrorsShowInRedAndEmptyTextRemovesTheTempFile)
{
    DialogBS& bs = open();
    // The expression breaks off after the plus sign, so the script cannot compile. The error
    // wording is not compared, only that it is neither empty nor a success text.
    execute(QStringLiteral("function main(x, y, p)\n  return 1 +\nend\n"));
    EXPECT_NE(bs.statusLine()->text().left(3), QStringLiteral("OK "));
    EXPECT_FALSE(bs.statusLine()->text().isEmpty());
    EXPECT_EQ(statusColour(), QColor(Qt::red));
    // An error leaves the controls as the edit left them.
    EXPECT_FALSE(bs.parameterPanel()->widthSlider()->isEnabled());

    bs.editor()->clear();
    // The temp file is checked after hiding, the point by which the dialog must have removed it
    // for an empty text.
    bs.hide();
    EXPECT_FALSE(QFile::exists(DialogBS::tempFilePath()));
}

TEST_F(DialogBSTest, DroppedScriptsLoadWhateverTheSuffixCase)
{
    DialogBS& bs = open();
    const QString other = writeScript(QStringLiteral("note.txt"), "not a script");
    // Each dropped on its own after another text, so that a script that does not load leaves that
    // text in place: the upper-case suffix loads as the lower-case one does, and a text file is
    // passed over for the script dropped with it.
    const struct {
        const char* name;
        const char* mark;
    } scripts[] = {{"first.BS", "-- first\n"}, {"second.bs", "-- second\n"}};
    for (const auto& script : scripts) {
        bs.editor()->setPlainText(QStringLiteral("-- before\n"));
        const QString path = writeScript(QString::fromLatin1(script.name),
                                         QByteArray("function main(x, y, p)\n  return 1\nend\n") + script.mark);
        QMimeData data;
        // The text file comes first in the list, so a handler that looked at the first URL alone
        // would fail here.
        data.setUrls({QUrl::fromLocalFile(other), QUrl::fromLocalFile(path)});
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Offscreen Qt delivers no drops of its own: the handler is called as the drop would.
        (bs.*(&DialogBSDropSite::dropEvent))(&drop);
        const QString shown = bs.editor()->toPlainText();
        EXPECT_TRUE(shown.endsWith(QLatin1String(script.mark))) << script.name << ": " << shown.toStdString();
        // A drop also runs the script: Save As is enabled and the temp file holds the dropped
        // text, unlike the import of the current brush tested further down.
        EXPECT_TRUE(bs.saveAsButton()->isEnabled()) << script.name;
        EXPECT_TRUE(tempBytes().endsWith(script.mark)) << script.name;
    }
    // A drop of the text file alone loads nothing.
    bs.editor()->setPlainText(QStringLiteral("-- before\n"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(other)});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    (bs.*(&DialogBSDropSite::dropEvent))(&drop);
    EXPECT_EQ(bs.editor()->toPlainText(), QStringLiteral("-- before\n"));
}

// A script picked as a FIFO, through the file dialog or by a drop, is refused at once: the editor keeps
// its text and no copy of it becomes the trial file, where opening it would wait for a writer for ever.
TEST_F(DialogBSTest, AScriptPickedAsAFifoIsRefusedAtOnce)
{
    DialogBS& bs = open();
    const QString fifo = folder.path() + QStringLiteral("/picked.bs");
    // An empty result means that no FIFO could be made, and the test cannot go on without one. The
    // returned name is also what the deadline helper is given.
    const QByteArray fifoName = makeFifo(fifo);
    ASSERT_FALSE(fifoName.isEmpty());
    // The hook is global, so the previous one is kept and put back at the end. The new one refers
    // to the local fifo path and must not stay installed after this test; only non-fatal checks
    // follow, so the last line is reached.
    const TFileDialogHook before =
        setOpenFileDialog([&fifo](QWidget*, const QString&, const QString&, const QString&) { return fifo; });
    const struct {
        const char* way;
        std::function<void()> pick;
    } ways[] = {
        {"dialog", [&bs] { bs.onImport2(); }},
        {"drop",
         [&bs, &fifo] {
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(fifo)});
             QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
             (bs.*(&DialogBSDropSite::dropEvent))(&drop);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // The text is set again for each way, so that one way's result cannot pass for the
        // other's.
        bs.editor()->setPlainText(QStringLiteral("-- before\n"));
        EXPECT_TRUE(endsBeforeDeadline({fifoName}, way.pick));
        EXPECT_EQ(bs.editor()->toPlainText(), QStringLiteral("-- before\n"));
        // The first start had already written a trial file. Its absence shows that a refused pick
        // leaves neither a copy of the FIFO nor the earlier trial behind.
        EXPECT_FALSE(QFileInfo::exists(DialogBS::tempFilePath()));
    }
    setOpenFileDialog(before);
}

TEST_F(DialogBSTest, CancelledSampleChangesNothing)
{
    DialogBS& bs = open();
    const QByteArray before = tempBytes();
    const QString text = bs.editor()->toPlainText();
    // loadSample blocks in the message box's own event loop. The timer is therefore queued
    // beforehand and fires inside that loop, where it finds the box as the active modal widget.
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Cancel)->click();
    });
    bs.loadSample(2);
    EXPECT_EQ(bs.editor()->toPlainText(), text);
    EXPECT_EQ(tempBytes(), before);

    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Ok)->click();
    });
    // The second round answers Ok, so the sample replaces the text and is tried, which is how its
    // default size reaches the brush.
    bs.loadSample(3);
    EXPECT_EQ(bs.editor()->toPlainText(), DialogBS::sampleText(3));
    EXPECT_EQ(bs.brush().size, 12.0); // the pen sample's default_size
}

TEST_F(DialogBSTest, ImportCurrentBrushFollowsTheBrushKind)
{
    tolv::TBrushInfo current;
    current.setScriptKind();
    current.scriptFile = u"mine.bs";
    writeScript(QStringLiteral("mine.bs"), "function main(x, y, p)\n  return 1\nend\n-- mine\n");
    // The dialog is created but not shown, so no default script runs and the temp file can only
    // come from the import.
    dialog = std::make_unique<DialogBS>();
    dialog->setCurrentBrushSource([&current] { return &current; });
    // The dialog asks the source for the current brush when its buttons are updated, so the call
    // is repeated after the kind changes.
    dialog->updateButtons();
    EXPECT_TRUE(dialog->importBrushButton()->isEnabled());
    dialog->importScript(folder.path() + QStringLiteral("/mine.bs"), DialogBS::tempFilePath());
    EXPECT_TRUE(dialog->editor()->toPlainText().endsWith(QStringLiteral("-- mine\n")));
    EXPECT_TRUE(tempBytes().endsWith("-- mine\n"));
    // An import copies the script to the temp path and shows it without a trial, so there is
    // nothing yet for Save As to write.
    EXPECT_FALSE(dialog->saveAsButton()->isEnabled());

    current.setPenKind();
    dialog->updateButtons();
    EXPECT_FALSE(dialog->importBrushButton()->isEnabled());
}

TEST_F(DialogBSTest, ParameterRowsFollowTheDeclarations)
{
    DialogBS& bs = open();
    WidgetBSParam& panel = *bs.parameterPanel();
    // Each declaration gives a label, two limits and a default. Limits of 0 and 1 in either order
    // make a check box, others a slider. The third range of -5 to 300 is cut to 0 to 100, and the
    // default size of 500 ends at 200.
    execute(QStringLiteral("function default_size() return 500, 0.5 end\n"
                           "function param1() return \"On\", 0, 1, 1 end\n"
                           "function param2() return \"Back\", 1, 0, 0 end\n"
                           "function param3() return \"Wide\", -5, 300, 40 end\n"
                           "function main(x, y, p) return 1 end\n"));
    EXPECT_EQ(panel.title()->text(), QStringLiteral("bs_lang() == \"en\""));
    EXPECT_EQ(panel.widthSlider()->value(), 200);
    EXPECT_EQ(panel.widthValue()->text(), QStringLiteral("200"));
    EXPECT_TRUE(panel.rowCheck(0)->isVisible());
    EXPECT_FALSE(panel.rowSlider(0)->isVisible());
    EXPECT_TRUE(panel.rowCheck(0)->isChecked());
    EXPECT_EQ(panel.rowValue(0)->text(), QStringLiteral("1"));
    EXPECT_TRUE(panel.rowCheck(1)->isVisible());
    EXPECT_EQ(panel.rowValue(1)->text(), QStringLiteral("0"));
    EXPECT_TRUE(panel.rowSlider(2)->isVisible());
    EXPECT_EQ(panel.rowSlider(2)->minimum(), 0);
    EXPECT_EQ(panel.rowSlider(2)->maximum(), 100);
    EXPECT_EQ(panel.rowValue(2)->text(), QStringLiteral("40"));
    EXPECT_FALSE(panel.rowLabel(3)->isVisible());

    // A value set without the handle is stored only at the next press, release or click.
    panel.rowSlider(2)->setValue(70);
    EXPECT_EQ(panel.rowValue(2)->text(), QStringLiteral("40"));
    EXPECT_EQ(bs.brush().params.value[2], 40);
    // A click stores the whole panel and not just its own row: the pending 70 of row 2 is taken
    // over together with the check box going from 1 to 0.
    panel.rowCheck(0)->click();
    EXPECT_EQ(panel.rowValue(2)->text(), QStringLiteral("70"));
    EXPECT_EQ(bs.brush().params.value[2], 70);
    EXPECT_EQ(bs.brush().params.value[0], 0);
    EXPECT_EQ(bs.brush().size, 200.0);

    // A gap in the declarations: one parameter counted, shown in the first row.
    execute(QStringLiteral("function param2() return \"Second\", 0, 50, 5 end\n"
                           "function main(x, y, p) return 1 end\n"));
    EXPECT_EQ(bs.brush().params.count, 1);
    EXPECT_TRUE(panel.rowLabel(0)->isVisible());
    EXPECT_FALSE(panel.rowLabel(1)->isVisible());

    // The title comes from the script side at each trial, so the new language shows only after the
    // next Execute.
    tolv::setScriptLanguage("ja");
    execute(QStringLiteral("function main(x, y, p) return 1 end\n"));
    EXPECT_EQ(panel.title()->text(), QStringLiteral("bs_lang() == \"ja\""));
}

} // namespace
