#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>

#include "tests/support/ui_test_application.h"
#include "ui/settings/dialog_env.h"

namespace {

// Tabbing through Application Settings under the program's style sheet: the check box that takes the
// focus is drawn otherwise than without it, so that the user sees where the focus is.
TEST(DialogEnvTest, TheCheckBoxWithTheFocusShowsIt)
{
    uiTestApplication();
    QFile css(QStringLiteral(":/stylesheet/default.css"));
    ASSERT_TRUE(css.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString previousSheet = qApp->styleSheet();
    qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
    {
        DialogEnv dialog;
        dialog.show();
        dialog.activateWindow();
        QApplication::processEvents();
        for (QCheckBox* box : {dialog.wheelInvert, dialog.initAntiAlias, dialog.folderBlendNormal}) {
            const std::string name = box->text().toStdString();
            box->setChecked(box == dialog.initAntiAlias);
            ASSERT_FALSE(box->hasFocus()) << name;
            const QImage without = box->grab().toImage();
            box->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            ASSERT_TRUE(box->hasFocus()) << name;
            EXPECT_NE(box->grab().toImage(), without) << name;
            dialog.setFocus(Qt::TabFocusReason);
        }
    }
    qApp->setStyleSheet(previousSheet);
}

} // namespace
