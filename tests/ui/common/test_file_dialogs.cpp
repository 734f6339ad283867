#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

#include "app/app_context.h"
#include "tests/ui/common/common_test_application.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/window_services.h"

namespace {

// Works the next file dialog that opens as a user would, once it is on screen.
void answerNextFileDialog(std::function<void(QFileDialog&)> answer)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, answer]() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        answer(*dialog);
    });
    poll->start();
}

QLineEdit& fileNameEdit(QFileDialog& dialog)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    EXPECT_NE(edit, nullptr);
    return *edit;
}

// The name is set whole, as a paste would: typing letter by letter opens the completion list, which
// takes the Return key.
void typeNameAndReturn(QFileDialog& dialog, const QString& name)
{
    QLineEdit& edit = fileNameEdit(dialog);
    edit.setText(name);
    QTest::keyClick(&edit, Qt::Key_Return);
}

class FileDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        AppContext::instance().mainWindow = &window;
        setWindowServices({&window, nullptr});
    }
    void TearDown() override
    {
        AppContext::instance().mainWindow = nullptr;
        setWindowServices({});
    }
    void useNative(bool native) { window.setProperty("useNativeFileDialog", native); }

    QApplication& application = commonTestApplication();
    QTemporaryDir folder;
    // Stands in for the main window: the wrappers read only its property.
    QWidget window;
};

// With Qt's dialog the folder is offered with "Untitled" and the filter's suffix, and a name typed
// without a suffix takes the filter's; with the platform's choice the folder is offered as it is and
// the name stays as typed.
TEST_F(FileDialogsTest, SavingProposesAndCompletesTheNameOnlyInQtsDialog)
{
    const QString documents = QStringLiteral("Kestrova Redud (*.kzp);;PNG (*.png)");
    const QString png = QStringLiteral("PNG (*.png)");
    struct TCase {
        bool native;
        const QString* filter;
        const char* typed; // null: cancelled
        const char* proposed;
        const char* result;
    };
    const TCase cases[] = {
        {false, &documents, "page", "Untitled.kzp", "page.kzp"},
        {false, &documents, "page.png", "Untitled.kzp", "page.png"},
        {false, &documents, nullptr, "Untitled.kzp", ""},
        // An export as PNG never lands in a file named like a document.
        {false, &png, "page", "Untitled.png", "page.png"},
        {true, &documents, "page", "", "page"},
        {true, &documents, nullptr, "", ""},
    };
    for (const TCase& c : cases) {
        useNative(c.native);
        QString proposed;
        bool usedQtDialog = false;
        answerNextFileDialog([&](QFileDialog& dialog) {
            proposed = fileNameEdit(dialog).text();
            usedQtDialog = dialog.testOption(QFileDialog::DontUseNativeDialog);
            EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
            if (c.typed)
                typeNameAndReturn(dialog, QString::fromLatin1(c.typed));
            else
                dialog.reject();
        });
        const QString chosen = saveFileDialog(nullptr, QStringLiteral("Save"), folder.path(), *c.filter);
        const QString expected = c.typed ? folder.filePath(QString::fromLatin1(c.result)) : QString();
        const std::string label = std::string(c.native ? "native " : "Qt ") + (c.typed ? c.typed : "-");
        EXPECT_EQ(QDir::cleanPath(chosen), QDir::cleanPath(expected)) << label;
        EXPECT_EQ(usedQtDialog, !c.native) << label;
        EXPECT_EQ(proposed, QString::fromLatin1(c.proposed)) << label;
    }
}

// A name typed key by key with a suffix another filter names shows that filter as the type while it is
// typed, and is kept as typed (Qt would put the filter's first suffix, ".jpg", in place of ".jpeg"); a
// suffix no filter names leaves the type as it was.
TEST_F(FileDialogsTest, ATypedSuffixSelectsTheFilterThatNamesIt)
{
    useNative(false);
    const QString filters = QStringLiteral("JPEG (*.jpg *.jpeg);;PNG (*.png);;TIFF (*.tif *.tiff)");
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"panel.png", "PNG (*.png)"},
        {"cover.jpeg", "JPEG (*.jpg *.jpeg)"},
        {"scan.TIFF", "TIFF (*.tif *.tiff)"},
        {"notes.txt", "JPEG (*.jpg *.jpeg)"},
    };
    for (const auto& c : cases) {
        QString shown;
        QString kept;
        answerNextFileDialog([&](QFileDialog& dialog) {
            QLineEdit& edit = fileNameEdit(dialog);
            QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
            shown = dialog.selectedNameFilter();
            kept = edit.text();
            QTest::keyClick(&edit, Qt::Key_Return);
        });
        const QString chosen = saveFileDialog(nullptr, QStringLiteral("Export"), folder.path(), filters);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(kept, QString::fromLatin1(c.typed)) << c.typed;
        EXPECT_EQ(QDir::cleanPath(chosen), folder.filePath(QString::fromLatin1(c.typed))) << c.typed;
    }
}

// "Save As" of a document offers its own name, not a name inside a folder of that name.
TEST_F(FileDialogsTest, QtsSaveDialogKeepsAProposedFileName)
{
    useNative(false);
    QString proposed;
    answerNextFileDialog([&](QFileDialog& dialog) {
        proposed = fileNameEdit(dialog).text();
        QTest::keyClick(&fileNameEdit(dialog), Qt::Key_Return);
    });
    const QString chosen = saveFileDialog(nullptr, QString(), folder.filePath(QStringLiteral("drawing")), QString());
    EXPECT_EQ(proposed, QStringLiteral("drawing"));
    EXPECT_EQ(QDir::cleanPath(chosen), folder.filePath(QStringLiteral("drawing.kzp")));
}

TEST_F(FileDialogsTest, OpeningSeveralFilesAndChoosingAFolderGiveWhatWasPicked)
{
    useNative(false);
    for (const char* name : {"a.png", "b.png"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    answerNextFileDialog([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
        typeNameAndReturn(dialog, QStringLiteral("\"a.png\" \"b.png\""));
    });
    QStringList chosen = openFilesDialog(nullptr, QString(), folder.path(), QStringLiteral("PNG (*.png)"));
    chosen.sort();
    EXPECT_EQ(chosen,
              QStringList({folder.filePath(QStringLiteral("a.png")), folder.filePath(QStringLiteral("b.png"))}));

    answerNextFileDialog([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_TRUE(openFilesDialog(nullptr, QString(), folder.path(), QString()).isEmpty());

    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("inner")));
    answerNextFileDialog([&](QFileDialog& dialog) {
        EXPECT_TRUE(dialog.testOption(QFileDialog::ShowDirsOnly));
        typeNameAndReturn(dialog, QStringLiteral("inner"));
    });
    const QString picked = chooseFolderDialog(nullptr, QString(), folder.path());
    EXPECT_EQ(QDir::cleanPath(picked), folder.filePath(QStringLiteral("inner")));
}

// Names typed beside a listed one that the filter does not list (a TIFF, a WebP, a name that is not
// there) come back after the listed ones, so that the command names each it refuses; a name Qt's dialog
// lists comes back once.
TEST_F(FileDialogsTest, OpeningSeveralFilesKeepsTypedNamesTheFilterDoesNotList)
{
    useNative(false);
    for (const char* name : {"a.png", "scan.tiff", "photo.webp"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString filter = QStringLiteral("PNG/JPEG/BMP/GIF (*.png *.jpeg *.jpg *.bmp *.gif)");
    const struct {
        const char* typed;
        std::vector<const char*> expected;
    } cases[] = {
        {"\"a.png\" \"scan.tiff\"", {"a.png", "scan.tiff"}},
        {"\"scan.tiff\" \"a.png\" \"photo.webp\"", {"a.png", "scan.tiff", "photo.webp"}},
        {"\"a.png\" \"missing.tiff\" \"a.png\"", {"a.png", "missing.tiff"}},
        {"scan.tiff", {"scan.tiff"}},
    };
    for (const auto& c : cases) {
        answerNextFileDialog([&](QFileDialog& dialog) {
            // Typed where the user types, into the name field that has the keyboard: the dialog then
            // leaves the text as it is while it selects the listed names it matches.
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            fileNameEdit(dialog).setFocus();
            typeNameAndReturn(dialog, QString::fromLatin1(c.typed));
        });
        const QStringList chosen = openFilesDialog(nullptr, QString(), folder.path(), filter);
        QStringList expected;
        for (const char* name : c.expected)
            expected.append(folder.filePath(QString::fromLatin1(name)));
        QStringList cleaned;
        for (const QString& path : chosen)
            cleaned.append(QDir::cleanPath(path));
        EXPECT_EQ(cleaned, expected) << c.typed;
    }
}

} // namespace
