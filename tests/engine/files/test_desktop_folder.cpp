#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "engine/files/desktop_folder.h"

namespace {

// Sets an environment variable for the scope and puts the previous value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value) : name_(name), previous_(qgetenv(name))
    {
        had_ = qEnvironmentVariableIsSet(name);
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (had_)
            qputenv(name_, previous_);
        else
            qunsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    QByteArray previous_;
    bool had_ = false;
};

} // namespace

// A fresh home folder without a Desktop: the dialogs start in a folder that exists, the desktop first.
TEST(DesktopFolder, IsTheFirstUsualFolderThatExists)
{
    const struct {
        std::vector<const char*> made;
        const char* expected;
    } cases[] = {
        {{}, ""},
        {{"Documents"}, "Documents"},
        {{"Pictures", "Documents"}, "Pictures"},
        {{"Desktop", "Pictures"}, "Desktop"},
    };
    for (const auto& entry : cases) {
        QTemporaryDir home;
        QTemporaryDir config;
        ASSERT_TRUE(home.isValid() && config.isValid());
        // No user-dirs.dirs: the usual folders are the home folder's Desktop, Pictures and Documents.
        const ScopedEnvironment homeVariable("HOME", QFile::encodeName(home.path()));
        const ScopedEnvironment configVariable("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        for (const char* name : entry.made)
            ASSERT_TRUE(QDir(home.path()).mkdir(QString::fromLatin1(name)));
        const QString expected = QString::fromLatin1(entry.expected).isEmpty()
            ? QDir::homePath()
            : QDir(home.path()).filePath(QString::fromLatin1(entry.expected));
        EXPECT_EQ(tolv::desktopFolder(), expected) << entry.expected;
        EXPECT_TRUE(QDir(tolv::desktopFolder()).exists());
    }
}
