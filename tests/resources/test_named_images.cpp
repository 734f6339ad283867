// Every picture the program's sources name under :/images/ must be among the linked resources, so that no
// button or dialog shows up without its icon when a drawing is missing from the build's list.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace {

// The resource paths named in the C++ sources under `folder` of the checkout.
QSet<QString> namedImagePaths(const QString& folder, int& filesRead)
{
    const QRegularExpression named(QStringLiteral(R"(:/images/[\w@.-]+\.png)"));
    QSet<QString> paths;
    QDirIterator files(QStringLiteral(REDUD_SOURCE_DIR "/") + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ++filesRead;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& match : named.globalMatch(text))
            paths.insert(match.captured(0));
    }
    return paths;
}

TEST(NamedImages, EveryImageTheSourcesNameIsAResource)
{
    for (const QString& folder : {QStringLiteral("ui"), QStringLiteral("app")}) {
        SCOPED_TRACE(folder.toStdString());
        int filesRead = 0;
        const QSet<QString> paths = namedImagePaths(folder, filesRead);
        ASSERT_GT(filesRead, 0) << "the sources were not found";
        QStringList missing;
        for (const QString& path : paths)
            if (!QFile::exists(path))
                missing << path;
        missing.sort();
        EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
    }
}

// The scan itself: a name the program does use is found, and a path that is not a resource is reported.
TEST(NamedImages, TheScanFindsKnownNamesAndTellsMissingOnes)
{
    int filesRead = 0;
    const QSet<QString> paths = namedImagePaths(QStringLiteral("ui"), filesRead);
    EXPECT_TRUE(paths.contains(QStringLiteral(":/images/reference_open.png")));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/images/reference_open.png")));
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/images/no_such_icon.png")));
}

} // namespace
