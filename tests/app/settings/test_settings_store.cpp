#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "app/settings/settings_store.h"

namespace {

// Without a file the values live in memory; once the file is attached every read and write is the file's, so
// a value written through the store is in the file another reader opens, and the memory is no longer read.
TEST(SettingsStoreTest, ValuesAreHeldInMemoryUntilAFileIsAttachedAndThenAreTheFiles)
{
    SettingsStore store;
    EXPECT_EQ(store.value(QStringLiteral("env/rotate"), 7).toInt(), 7);
    store.setValue(QStringLiteral("env/rotate"), 1);
    EXPECT_EQ(store.value(QStringLiteral("env/rotate"), 7).toInt(), 1);
    EXPECT_EQ(store.memory().value(QStringLiteral("env/rotate")).toInt(), 1);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Config.ini"));
    {
        QSettings seeded(path, QSettings::IniFormat);
        seeded.setValue(QStringLiteral("env/gesture"), false);
    }
    QSettings file(path, QSettings::IniFormat);
    store.attachFile(file);
    EXPECT_FALSE(store.value(QStringLiteral("env/gesture"), true).toBool());
    EXPECT_EQ(store.value(QStringLiteral("env/rotate"), 7).toInt(), 7);

    store.setValue(QStringLiteral("main/exportFolder"), QStringLiteral("/pictures"));
    file.sync();
    const QSettings reread(path, QSettings::IniFormat);
    EXPECT_EQ(reread.value(QStringLiteral("main/exportFolder")).toString(), QStringLiteral("/pictures"));
    EXPECT_FALSE(store.memory().contains(QStringLiteral("main/exportFolder")));
}

} // namespace
