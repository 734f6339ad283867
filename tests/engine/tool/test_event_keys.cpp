#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/view/manga_event.h"

TEST(MangaEventKeys, PreviewsAllowOnlyShiftAndCtrlHeld)
{
    const struct {
        std::initializer_list<int> held;
        bool allowed;
    } cases[] = {
        {{}, true},
        {{16}, true},
        {{17}, true},
        {{16, 17}, true},
        {{0xa0, 0xa3}, true}, // left Shift, right Ctrl
        {{18}, false},        // Alt
        {{16, 32}, false},    // Shift with Space
        {{17, 'Z'}, false},
        {{255}, false},
    };
    for (const auto& c : cases) {
        tolv::CMangaEvent event;
        for (int key : c.held)
            event.setKeyHeld(key, true);
        EXPECT_EQ(event.keysAllowPreview(), c.allowed) << c.held.size();
    }
    tolv::CMangaEvent event;
    event.setKeyHeld(18, true);
    event.setKeyHeld(18, false);
    event.setKeyHeld(-1, true); // outside the table: ignored
    event.setKeyHeld(256, true);
    EXPECT_TRUE(event.keysAllowPreview());
}
