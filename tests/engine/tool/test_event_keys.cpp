#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/tool/manga_event.h"

TEST(MangaEventKeys, PreviewsAllowOnlyShiftAndCtrlHeld)
{
    const struct {
        std::initializer_list<int> held;
        bool allowed;
    } cases[] = {
        {{}, true},         {{16}, true},         {{17}, true},
        {{16, 17}, true},   {{0xa0, 0xa3}, true}, // left Shift, right Ctrl
        {{18}, false},                            // Alt
        {{16, 32}, false},                        // Shift with Space
        {{17, 'Z'}, false}, {{255}, false},
    };
    for (const auto& c : cases) {
        tolv::CMangaEvent event;
        for (int key : c.held)
            event.keyTable().press(uint32_t(key));
        EXPECT_EQ(event.keysAllowPreview(), c.allowed) << c.held.size();
    }
    tolv::CMangaEvent event;
    event.keyTable().press(18);
    event.keyTable().release(18);
    event.keyTable().press(0x110); // outside the table: refused, not taken as Alt or Shift
    EXPECT_TRUE(event.keysAllowPreview());
}
