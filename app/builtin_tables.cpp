/*
 * Keeps the noise presets and the comic page templates as constant arrays and hands them out
 * without copying. Callers get a span over a whole table, or a pointer to a single preset, and
 * both stay valid until the program ends because the arrays have static storage. The order of the
 * rows is the order in which callers meet them, so moving a row changes what a list built from the
 * span shows.
 */
#include "app/builtin_tables.h"

namespace {

// Colours are 0xAARRGGBB in decimal; persistence and cutoff in hundredths, rotate in degrees,
// layer_alpha 0 to 100, blend the item data of the dialog's blend-mode list.
const TNoisePreset noisePresetTable[] = {
    {100, 500,
     R"({"bg_color":4294967295,"blend":1,"cutoff":25,"fore_color":4278190080,"gamma":1,"layer_alpha":100,"octaves":6,"offset":0,"persistence":50,"rotate":0,"x":512,"y":512,"z_value":0})"},
    {101, 501,
     R"({"bg_color":4294947328,"blend":1,"cutoff":135,"fore_color":4294906624,"gamma":0.98999999999999999,"layer_alpha":100,"octaves":8,"offset":-6,"persistence":50,"rotate":0,"x":200,"y":580,"z_value":0})"},
    {102, 502,
     R"({"bg_color":4294967295,"blend":1,"cutoff":30,"fore_color":4278190080,"gamma":1,"layer_alpha":100,"octaves":6,"offset":0,"persistence":80,"rotate":0,"x":1024,"y":128,"z_value":0})"},
    {103, 503,
     R"({"bg_color":4294967295,"blend":1,"cutoff":50,"fore_color":4278190080,"gamma":1,"layer_alpha":100,"octaves":1,"offset":0,"persistence":100,"rotate":0,"x":4,"y":4,"z_value":0})"},
    {105, 505,
     R"({"bg_color":4294967295,"blend":1,"cutoff":0,"fore_color":4284391419,"gamma":1.3300000000000001,"layer_alpha":100,"octaves":6,"offset":0,"persistence":50,"rotate":0,"x":14,"y":1000,"z_value":0})"},
    {106, 510,
     R"({"bg_color":4283314977,"blend":1,"cutoff":35,"fore_color":4292709379,"gamma":0.98999999999999999,"layer_alpha":100,"octaves":8,"offset":-4,"persistence":90,"rotate":0,"x":428,"y":27,"z_value":0})"},
    {104, 504,
     R"({"bg_color":4294967295,"blend":6,"cutoff":60,"fore_color":4278190080,"gamma":1,"layer_alpha":59,"octaves":8,"offset":0,"persistence":90,"rotate":-30,"x":16,"y":512,"z_value":0})"},
    {107, 506,
     R"({"bg_color":4289894527,"blend":6,"cutoff":177,"fore_color":4284235823,"gamma":1,"layer_alpha":60,"octaves":13,"offset":-15,"persistence":84,"rotate":0,"x":66,"y":33,"z_value":0})"},
    {108, 507,
     R"({"bg_color":4289505441,"blend":6,"cutoff":177,"fore_color":4278190080,"gamma":1,"layer_alpha":35,"octaves":13,"offset":-15,"persistence":84,"rotate":0,"x":66,"y":33,"z_value":0})"},
    {109, 508,
     R"({"bg_color":4288191378,"blend":6,"cutoff":230,"fore_color":4281874998,"gamma":1,"layer_alpha":70,"octaves":12,"offset":-13,"persistence":87,"rotate":0,"x":350,"y":62,"z_value":64})"},
    {110, 509,
     R"({"bg_color":4294967295,"blend":6,"cutoff":50,"fore_color":4278190080,"gamma":1,"layer_alpha":35,"octaves":5,"offset":43,"persistence":100,"rotate":0,"x":4,"y":4,"z_value":0})"},
    {111, 511,
     R"({"bg_color":4294967295,"blend":6,"cutoff":50,"fore_color":4278190080,"gamma":1,"layer_alpha":65,"octaves":5,"offset":43,"persistence":100,"rotate":0,"x":4,"y":4,"z_value":0})"},
};

// The rows are filled by position, so a new field belongs at the end of TComicTemplate, with a
// default; anywhere else it would shift the values. The first twelve rows leave out the last three
// fields and so get background 0, group 0 and a label from the new-image catalog. The other eleven
// are group 1 on white. A labelId is no unique key: 34 stands for both 350 and 600 dpi. Sizes are
// in centimetres: 14.8 at 350 dpi is 14.8 / 2.54 x 350, about 2039 pixels.
const TComicTemplate comicTemplateTable[] = {
    {34, true, 350, 14.8, 21, 12.2, 18, 0.3},
    {34, true, 600, 14.8, 21, 12.2, 18, 0.3},
    {35, true, 350, 18.2, 25.7, 15, 22, 0.3},
    {35, true, 600, 18.2, 25.7, 15, 22, 0.3},
    {46, true, 350, 18.2, 25.7, 15, 22, 0.7},
    {46, true, 600, 18.2, 25.7, 15, 22, 0.7},
    {47, true, 350, 22, 31, 18, 27, 0.7},
    {47, true, 600, 22, 31, 18, 27, 0.7},
    {18, false, 600, 22, 31, 18, 27, 0.7},
    {26, false, 600, 22, 31, 18, 27, 0.7},
    {37, true, 350, 25.8, 39.1, 22.8, 36.1, 0.5},
    {37, true, 600, 25.8, 39.1, 22.8, 36.1, 0.5},
    // A publisher's magazine page sizes and its four-panel pages, all on white.
    {1210, false, 350, 8.7, 12.2, -1, -1, 0, 2, 1, true},
    {1211, false, 350, 20.5, 32.3, 18, 27, 0.5, 2, 1, true},
    {1212, false, 600, 20.5, 32.3, 18, 27, 0.5, 2, 1, true},
    {1220, false, 350, 12.8, 18.2, 10.3, 15.5, 0.3, 2, 1, true},
    {1221, false, 600, 12.8, 18.2, 10.3, 15.5, 0.3, 2, 1, true},
    {1213, false, 350, 21.6, 30.5, 18, 27, 0.5, 2, 1, true},
    {1214, false, 600, 21.6, 30.5, 18, 27, 0.5, 2, 1, true},
    {1217, false, 350, 18.2, 25.7, 15, 22, 0.3, 2, 1, true},
    {1218, false, 600, 18.2, 25.7, 15, 22, 0.3, 2, 1, true},
    {44, false, 600, 22, 31, 18, 27, 0.3, 2, 1},
    {45, false, 600, 22, 31, 18, 27, 0.3, 2, 1},
};

} // namespace

// The item data is not in ascending order: 104 stands after 106. Neither the position nor the text
// id can be computed from it, as 106 has text 510 while 107 has text 506, so read the fields of
// the row.
std::span<const TNoisePreset> noisePresets()
{
    return noisePresetTable;
}

// The pointer leads into the table itself, so the caller must not delete it, and must test it for
// null before reading the JSON.
const TNoisePreset* findNoisePreset(int data)
{
    // A plain walk is needed because the rows are not sorted by data: 104 is found only at the
    // seventh row, with text 504.
    for (const TNoisePreset& preset : noisePresetTable)
        if (preset.data == data)
            return &preset;
    // Reached for data outside the table, such as that of a list entry without a preset.
    return nullptr;
}

// Returns both groups together, so a caller that offers one group has to filter by the group
// field. It also has to look at projectLabel before it resolves labelId: 1210 belongs to the comic
// project catalog, while 44 in the same group belongs to the new-image catalog.
std::span<const TComicTemplate> comicTemplates()
{
    return comicTemplateTable;
}
