/*
 * Installs a table made from the real catalog for language 0 and reads default layer names back
 * through getEngineText; ids 1 and 38 have empty texts there.
 */
#include "engine/text/engine_text_catalog.h"

#include <gtest/gtest.h>

#include "engine/text/engine_text.h"

TEST(EngineTextCatalog, DefaultLayerNamesReachTheEngineThroughTheInstalledTable)
{
    tolv::setEngineTextTable(tolv::makeEngineTextTable(tolv::engineText, 0));
    struct TCase {
        int32_t id;
        const char16_t* text;
    };
    const TCase cases[] = {{0, u"Layer"}, {2, u"Folder"}, {3, u"Mask"}, {4, u"Stencil"}, {1, u""}, {38, u""}};
    for (const TCase& c : cases)
        EXPECT_EQ(tolv::getEngineText(c.id), c.text) << c.id;
    tolv::setEngineTextTable(nullptr);
}
