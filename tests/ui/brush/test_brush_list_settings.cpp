#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include <limits>
#include <vector>

#include "tests/ui/canvas/ui_test_application.h"
#include "ui/brush/brush_list_settings.h"

namespace {

class BrushSettingsTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return folder.path() + QLatin1Char('/') + QLatin1String(name); }

    QApplication& application = uiTestApplication();
    QTemporaryDir folder;
};

} // namespace

TEST_F(BrushSettingsTest, ListAndGroupsRoundTrip)
{
    std::vector<tolv::TBrushInfo> brushes(4);
    brushes[0].name = u"Ink";
    brushes[0].group = 1;
    brushes[0].setSize(12.5);
    brushes[0].storedSize = 12.5;
    brushes[0].iriNuki = 1;
    brushes[1].setKind(tolv::kBrushWaterColor);
    brushes[1].name = u"Wash";
    brushes[1].alpha = 0.4;
    brushes[1].softEdge = 0;
    brushes[1].params.value[0] = 7;
    brushes[2].setKind(tolv::kBrushBitmap);
    brushes[2].tipFile = u"12_leaf.png";
    brushes[2].cloudId = 77;
    brushes[2].cloudUuid = u"u-1";
    brushes[3].setKind(tolv::kBrushScript);
    brushes[3].scriptFile = u"wave.bs";
    brushes[3].params.count = 2;
    brushes[3].params.value[0] = 3;
    brushes[3].params.value[1] = 9;
    std::vector<tolv::BrushGroup> groups = {{true, u"Pens"}, {false, u"Paints"}};
    {
        QSettings list(path("Brush2.ini"), QSettings::IniFormat);
        writeBrushListSettings(list, brushes, 2);
        QSettings file(path("BrushGroup.ini"), QSettings::IniFormat);
        writeBrushGroupSettings(file, groups);
    }
    QSettings list(path("Brush2.ini"), QSettings::IniFormat);
    std::vector<tolv::TBrushInfo> read;
    int active = -5;
    readBrushListSettings(list, read, active);
    EXPECT_EQ(active, 2);
    ASSERT_EQ(read.size(), 4u);
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].name, brushes[i].name) << i;
        EXPECT_EQ(read[i].kind, brushes[i].kind) << i;
        EXPECT_EQ(read[i].group, brushes[i].group) << i;
        EXPECT_EQ(read[i].size, brushes[i].storedSize) << i;
        EXPECT_EQ(read[i].alpha, brushes[i].alpha) << i;
        EXPECT_EQ(read[i].softEdge, brushes[i].softEdge) << i;
        EXPECT_EQ(read[i].iriNuki, brushes[i].iriNuki) << i;
        EXPECT_EQ(read[i].params.count, brushes[i].params.count) << i;
        for (int j = 0; j < read[i].params.count; ++j)
            EXPECT_EQ(read[i].params.value[j], brushes[i].params.value[j]) << i << " " << j;
        EXPECT_EQ(read[i].tipFile, brushes[i].tipFile) << i;
        EXPECT_EQ(read[i].scriptFile, brushes[i].scriptFile) << i;
        EXPECT_EQ(read[i].cloudId, brushes[i].cloudId) << i;
        EXPECT_EQ(read[i].cloudUuid, brushes[i].cloudUuid) << i;
    }
    QSettings file(path("BrushGroup.ini"), QSettings::IniFormat);
    std::vector<tolv::BrushGroup> readGroups;
    readBrushGroupSettings(file, readGroups);
    ASSERT_EQ(readGroups.size(), 2u);
    EXPECT_EQ(readGroups[0].name, u"Pens");
    EXPECT_TRUE(readGroups[0].open);
    EXPECT_EQ(readGroups[1].name, u"Paints");
    EXPECT_FALSE(readGroups[1].open);
}

TEST_F(BrushSettingsTest, MalformedEntriesAreHeldOrLeftOut)
{
    {
        QSettings file(path("Brush2.ini"), QSettings::IniFormat);
        file.setValue("0/name", "odd");
        file.setValue("0/type", "PEN-ish");
        file.setValue("0/width", "nan");
        file.setValue("0/opacity", 7.5);
        file.setValue("0/min", -3);
        file.setValue("0/group", "1e30");
        file.setValue("1/name", "no tip");
        file.setValue("1/type", "bitmap");
        file.setValue("2/name", "pixels");
        file.setValue("2/type", "pen");
        file.setValue("2/width", 5000);
        file.setValue("3/name", "air");
        file.setValue("3/type", "water");
        file.setValue("3/option", 1e12);
        file.setValue("5/name", "after a gap");
        file.setValue("activeIndex", "many");
    }
    QSettings file(path("Brush2.ini"), QSettings::IniFormat);
    std::vector<tolv::TBrushInfo> read;
    int active = -5;
    readBrushListSettings(file, read, active);
    // The tip brush without its file is left out; reading stops at the missing "4".
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(active, 0);
    EXPECT_EQ(read[0].kind, uint32_t(tolv::kBrushPen));
    EXPECT_EQ(read[0].size, 1.0);
    EXPECT_EQ(read[0].alpha, 1.0);
    EXPECT_EQ(read[0].minR, 0.0);
    EXPECT_EQ(read[0].group, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(read[1].name, u"pixels");
    EXPECT_EQ(read[1].size, 1000.0);
    EXPECT_EQ(read[2].kind, uint32_t(tolv::kBrushWaterColor));
    EXPECT_EQ(read[2].params.value[0], read[2].params.max[0]);
    // A missing file reads as an empty list.
    QSettings none(path("none.ini"), QSettings::IniFormat);
    std::vector<tolv::TBrushInfo> empty;
    readBrushListSettings(none, empty, active);
    EXPECT_TRUE(empty.empty());
}
