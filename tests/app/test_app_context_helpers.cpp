/*
 * Tests the small helpers around the context: the opacity text, the choice of an image file for a
 * pixel ratio, the setting of icon size and texts on buttons and actions, and the source of the
 * pixel ratio. The first two need no application object; the last test creates widgets and
 * therefore builds a QApplication first.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include "app/app_context.h"

// Both ends of the range absorb a neighbour: 1 still reads 0 % and 254 already reads 100 %, so the
// text cannot be turned back into the exact value.
TEST(AppContextHelpers, OpacityPercentText)
{
    struct Case {
        int value;
        const char* text;
    };
    // value x 100 / 255 rounded: 1 -> 0.39, 2 -> 0.78, 64 -> 25.1, 128 -> 50.2, 192 -> 75.3, 254 -> 99.6.
    const Case cases[] = {{0, "0 %"},    {1, "0 %"},    {2, "1 %"},     {64, "25 %"},
                          {128, "50 %"}, {192, "75 %"}, {254, "100 %"}, {255, "100 %"}};
    for (const Case& c : cases)
        EXPECT_EQ(AppContext::opacityPercentText(c.value), QString::fromLatin1(c.text)) << c.value;
}

TEST(AppContextHelpers, HighDpiImagePathTakesTheLastVariantInARow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = QDir(dir.path()).absolutePath();
    // Creates an empty file, as only the name matters to the lookup. The ASSERT leaves just this
    // lambda, not the test around it.
    const auto touch = [&](const QString& name) {
        QFile f(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch(QStringLiteral("only3@3x.png"));
    touch(QStringLiteral("both@2x.png"));
    touch(QStringLiteral("both@3x.png"));
    touch(QStringLiteral("a@2x.png"));
    const QString only3 = folder + QStringLiteral("/only3.png");
    const QString both = folder + QStringLiteral("/both.png");
    EXPECT_EQ(highDpiImagePath(both, 1.0), both);
    // A fractional ratio above 1 already takes the @2x file.
    EXPECT_EQ(highDpiImagePath(both, 1.25), folder + QStringLiteral("/both@2x.png"));
    EXPECT_EQ(highDpiImagePath(both, 3.0), folder + QStringLiteral("/both@3x.png"));
    EXPECT_EQ(highDpiImagePath(both, 2.0), folder + QStringLiteral("/both@2x.png"));
    // No @2x: the search stops before @3x.
    EXPECT_EQ(highDpiImagePath(only3, 3.0), only3);
    // a.b.png: base a, suffix png; the middle part is dropped.
    EXPECT_EQ(highDpiImagePath(folder + QStringLiteral("/a.b.png"), 2.0), folder + QStringLiteral("/a@2x.png"));
    // With no variant on disk the given path comes back unchanged, even though that file does not
    // exist either.
    EXPECT_EQ(highDpiImagePath(folder + QStringLiteral("/missing.png"), 2.0), folder + QStringLiteral("/missing.png"));
}

TEST(AppContextHelpers, ButtonIconTextKeepsWhatIsEmptyAndMainWindowGivesTheRatio)
{
    // QApplication keeps references to argc and argv, so both have to outlive it; static storage
    // guarantees that.
    static int argc = 1;
    static char name[] = "test_app";
    static char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QToolBar bar;
    QToolButton button;
    button.setToolTip(QStringLiteral("old tip"));
    button.setText(QStringLiteral("old text"));
    // Empty arguments leave the old tip and text alone, but the icon size is still set on the
    // container.
    setButtonIconText(&button, &bar, QString(), QString(), QString(), 20);
    EXPECT_EQ(bar.iconSize(), QSize(20, 20));
    EXPECT_EQ(button.toolTip(), QStringLiteral("old tip"));
    EXPECT_EQ(button.text(), QStringLiteral("old text"));
    // The button serves as its own container here, so the size lands on it.
    setButtonIconText(&button, &button, QString(), QStringLiteral("tip"), QStringLiteral("text"), 16);
    EXPECT_EQ(button.iconSize(), QSize(16, 16));
    EXPECT_EQ(button.toolTip(), QStringLiteral("tip"));
    EXPECT_EQ(button.statusTip(), QStringLiteral("tip"));
    EXPECT_EQ(button.text(), QStringLiteral("text"));
    QAction action(QStringLiteral("a"), nullptr);
    // An action has no icon size of its own; the bar takes the 24, and the empty text keeps "a".
    setButtonIconText(&action, &bar, QString(), QStringLiteral("t2"), QString(), 24);
    EXPECT_EQ(action.toolTip(), QStringLiteral("t2"));
    EXPECT_EQ(action.text(), QStringLiteral("a"));
    EXPECT_EQ(bar.iconSize(), QSize(24, 24));
    // A null container: nothing at all.
    setButtonIconText(&action, nullptr, QString(), QStringLiteral("t3"), QString(), 8);
    EXPECT_EQ(action.toolTip(), QStringLiteral("t2"));

    QWidget window;
    AppContext& context = AppContext::instance();
    // The context is shared by the whole process, so the old pointer is put back before the local
    // window is destroyed.
    QWidget* before = context.mainWindow;
    context.mainWindow = &window;
    EXPECT_DOUBLE_EQ(context.devicePixelRatio(nullptr), window.devicePixelRatioF());
    // An action is not a widget and falls back to the main window, as null does; the button
    // answers with its own ratio.
    EXPECT_DOUBLE_EQ(context.devicePixelRatio(&action), window.devicePixelRatioF());
    EXPECT_DOUBLE_EQ(context.devicePixelRatio(&button), button.devicePixelRatioF());
    context.mainWindow = before;
    QWidget dialog(nullptr, Qt::Dialog | Qt::WindowContextHelpButtonHint);
    AppContext::removeHelpButton(&dialog);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    AppContext::removeHelpButton(nullptr);
}
