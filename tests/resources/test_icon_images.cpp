// Every icon the program paints must exist under its resource name, at 1x and drawn anew at 2x, and be
// legible: transparent around an opaque drawing that has both dark and light parts.

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QString>

#include <ostream>
#include <vector>

namespace {

// One row of the icon table and the parameter of each IconImages test. The name must contain
// ".png", because iconLoad swaps that ending to reach the 2x file, and the size is the edge of a
// square image.
struct TIconCase {
    const char* name;
    int size; // pixels at 1x
};

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of TIconCase. Without it a failing case would be shown as the raw bytes of the struct instead of
// the icon's name.
void PrintTo(const TIconCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each row runs all the IconImages tests, and its 1x image is also compared with that of every
// other row. A name listed twice, or two names sharing one drawing, therefore fails
// EveryNameHasItsOwnDrawing.
const TIconCase kIconCases[] = {
    {"material_op_rot.png", 30},
    {"material_op_flip.png", 30},
    {"material_op_up.png", 30},
    {"material_op_down.png", 30},
    {"material_op_delete.png", 30},
    {"material_op_prop.png", 30},
    {"annotation_outside.png", 16},
    {"annotation_focus.png", 16},
    {"annotation_inactive.png", 16},
    {"annotation_active.png", 16},
    {"annotation_hasunread.png", 16},
    {"curve_close.png", 20},
    {"curve_updown.png", 20},
    {"curve_mirror.png", 20},
    {"curve_rotate.png", 20},
    {"icons_remove.png", 16},
    {"gear_12.png", 12},
    {"cursor_brush.png", 32},
    {"cursor_brush_str.png", 32},
    {"cursor_brush_dis.png", 32},
    {"cursor_brush_size.png", 32},
    {"cursor_bucket.png", 32},
    {"cursor_grad.png", 32},
    {"cursor_move.png", 32},
    {"cursor_moveselect.png", 32},
    {"cursor_eraser.png", 32},
    {"cursor_layer.png", 32},
    {"cursor_rot.png", 32},
    {"cursor_div.png", 32},
    {"cursor_select.png", 32},
    {"cursor_select_plus.png", 32},
    {"cursor_select_minus.png", 32},
    {"cursor_sellipse.png", 32},
    {"cursor_sellipse_plus.png", 32},
    {"cursor_sellipse_minus.png", 32},
    {"cursor_spolygon.png", 32},
    {"cursor_spolygon_plus.png", 32},
    {"cursor_spolygon_minus.png", 32},
    {"cursor_srope.png", 32},
    {"cursor_srope_plus.png", 32},
    {"cursor_srope_minus.png", 32},
    {"cursor_select_move.png", 32},
    {"cursor_wand.png", 32},
    {"cursor_wand_plus.png", 32},
    {"cursor_wand_minus.png", 32},
    {"cursor_spoit.png", 32},
    {"cursor_zoomin.png", 32},
    {"cursor_zoomout.png", 32},
    {"cursor_material_move.png", 32},
    {"cursor_annotation_add.png", 32},
    {"tool_brush.png", 20},
    {"tool_dot.png", 20},
    {"tool_erase.png", 20},
    {"tool_lasso_eraser.png", 20},
    {"tool_move.png", 20},
    {"tool_bucket.png", 20},
    {"tool_grad.png", 20},
    {"tool_fill.png", 20},
    {"tool_fill_ellipse.png", 20},
    {"tool_fill_polygon.png", 20},
    {"tool_select.png", 20},
    {"tool_select_ellipse.png", 20},
    {"tool_select_polygon.png", 20},
    {"tool_select_rope.png", 20},
    {"tool_wand.png", 20},
    {"tool_selectpen.png", 20},
    {"tool_selecterase.png", 20},
    {"tool_text.png", 20},
    {"tool_path.png", 20},
    {"tool_div.png", 20},
    {"tool_spoit.png", 20},
    {"tool_hand.png", 20},
    {"tool_shape.png", 20},
    {"snap_off.png", 16},
    {"snap_para.png", 16},
    {"snap_xy.png", 16},
    {"snap_four.png", 16},
    {"snap_radial.png", 16},
    {"snap_circle.png", 16},
    {"snap_curve.png", 16},
    {"snap_ellipse.png", 16},
    {"snap_3d.png", 16},
    {"snap_setting.png", 16},
    {"tool_shape_line.png", 16},
    {"tool_shape_polyline.png", 16},
    {"tool_shape_polygon.png", 16},
    {"tool_shape_rect.png", 16},
    {"tool_shape_ellipse.png", 16},
    {"tool_shape_curve.png", 16},
    {"button_undo.png", 16},
    {"button_redo.png", 16},
    {"button_clear_layer.png", 16},
    {"layer_add.png", 16},
    {"layer_add8.png", 16},
    {"layer_add1.png", 16},
    {"layer_add_other.png", 16},
    {"layer_folder.png", 16},
    {"layer_duplicate.png", 16},
    {"layer_merge.png", 16},
    {"layer_remove.png", 16},
    {"layer_add_halftone.png", 16},
    {"layer_add_mask.png", 16},
    {"layer_add_stencil.png", 16},
    {"network_offline.png", 16},
    {"network_loggedin.png", 16},
    {"network_loggedout.png", 16},
    {"network_publish.png", 16},
    {"network_material.png", 16},
    {"network_annotation.png", 16},
    {"network_artwork_detail.png", 16},
    {"network_versions.png", 16},
    {"network_project.png", 16},
    {"annotation_reload.png", 16},
    {"annotation_mark_bulk.png", 16},
    {"annotation_add.png", 16},
    {"annotation_filter_all.png", 16},
    {"annotation_filter_read.png", 16},
    {"annotation_filter_inactive.png", 16},
    {"annotation_filter_none.png", 16},
    {"tool_keyboardless_sup_reset.png", 16},
    {"tool_keyboardless_sup_straight_line.png", 16},
    {"tool_keyboardless_sup_set_base.png", 16},
    {"tool_keyboardless_sup_keep_edge.png", 16},
    {"tool_keyboardless_sup_grad_vh.png", 16},
    {"tool_keyboardless_sup_snap_pt_mv.png", 16},
    {"tool_keyboardless_sup_snap_lock_deg.png", 16},
    {"tool_keyboardless_sup_select_add.png", 16},
    {"tool_keyboardless_sup_select_sub.png", 16},
    {"tool_keyboardless_sup_vh_move.png", 16},
    {"tool_keyboardless_sup_keep_side.png", 16},
    {"tool_keyboardless_sup_slant_div.png", 16},
    {"tool_keyboardless_sup_hand_rotate.png", 16},
    {"tool_camera.png", 16},
    {"3d_merge_canvas.png", 16},
    {"3d_ground.png", 16},
    {"3d_add_box.png", 16},
    {"3d_add_plane.png", 16},
    {"3d_add_camera.png", 16},
    {"annotation_detail_mark.png", 16},
    {"annotation_detail_unmark.png", 16},
    {"annotation_detail_inactivate.png", 16},
    {"annotation_detail_reactivate.png", 16},
    {"artworklist_artwork_lock.png", 16},
    {"artworklist_artwork_unlock.png", 16},
    {"artworklist_artwork_transfer_owner.png", 16},
    {"icon_dialogtimelapse_play.png", 16},
    {"icon_dialogtimelapse_save.png", 16},
    {"icon_gradmap_blend_prev.png", 16},
    {"icon_gradmap_blend_next.png", 16},
    {"icon_gradmap_list.png", 16},
    {"icon_gradmap_list_add.png", 16},
    {"icon_gradmap_item_settings.png", 16},
    {"icon_gradmap_save.png", 16},
    {"icon_gradmap_save_new.png", 16},
    {"material_add.png", 16},
    {"material_canvas.png", 16},
    {"material_paste.png", 16},
    {"material_preview_close.png", 16},
    {"material_tile.png", 16},
    {"network_user_settings.png", 16},
    {"network_tutorial.png", 16},
    {"startaction_newillust.png", 16},
    {"startaction_newproject.png", 16},
    {"startaction_openlocal.png", 16},
    {"staraction_openrecent.png", 16},
    {"startaction_opencloud.png", 16},
    {"startaction_kesv_library.png", 16},
    {"startaction_timelapse_list.png", 16},
    {"startaction_envsettings.png", 16},
    {"startaction_timelapse_movies.png", 16},
    {"cloud_material_size_fit.png", 16},
    {"cloud_material_size_large.png", 16},
    {"cloud_material_size_medium.png", 16},
    {"cloud_material_size_small.png", 16},
    {"cloud_material_size_custom.png", 16},
    {"cloud_material_detail.png", 16},
    {"cloud_material_stock.png", 16},
    {"cloud_material_official.png", 16},
    {"material_zuvoitem.png", 16},
    {"material_orletitem@4x.png", 64},
    {"material_tone.png", 16},
    {"material_item.png", 16},
    {"reference_open.png", 16},
    {"reference_spoit.png", 16},
    {"reference_hand.png", 16},
    {"ref_random.png", 16},
    {"dialognew2_button_illust.png", 64},
    {"dialognew2_button_comic.png", 64},
};

// Loads one icon from the linked resources. A missing or unreadable file gives a null image, which
// stays null through the conversion, so callers must check isNull() before they trust sizes or
// pixels.
QImage iconLoad(const char* name, bool hiDpi)
{
    QString path = QStringLiteral(":/images/") + QString::fromLatin1(name);
    if (hiDpi)
        path.replace(QStringLiteral(".png"), QStringLiteral("@2x.png"));
    // One common format makes the comparison of two icons depend on their pixels and not on how
    // each PNG was stored, for instance with a palette or without an alpha channel.
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

// Pixel counts of one image. The dark and light counts are parts of opaque, and partly transparent
// pixels appear in no count, so transparent plus opaque can be less than the whole image.
struct TIconCensus {
    int transparent = 0;
    int opaque = 0;
    int dark = 0;  // opaque and near black
    int light = 0; // opaque and near white
};

TIconCensus iconCensus(const QImage& image)
{
    TIconCensus census;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0)
                ++census.transparent;
            // Only alpha 255 goes on to the tone counts. An outline pixel of alpha 128 would take
            // on the colour behind it, so it can't vouch for a dark or a light part.
            if (qAlpha(p) != 255)
                continue;
            ++census.opaque;
            // qGray weighs green most and blue least: white gives 255 and counts as light, while
            // pure blue gives 255 * 5 / 32 = 39 and counts as dark. Tones from 70 to 220 inclusive
            // count as neither.
            const int luma = qGray(p);
            census.dark += luma < 70 ? 1 : 0;
            census.light += luma > 220 ? 1 : 0;
        }
    }
    return census;
}

// Aligned 2 x 2 blocks whose four pixels are not all equal; a nearest-neighbour blow-up has none.
int iconMixedBlocks(const QImage& image)
{
    // The steps of two from the origin line up with pixel doubling: source pixel (3, 5) would fill
    // the block at (6, 10). An odd last row or column is left out, which keeps the x + 1 and y + 1
    // reads inside the image.
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p)
                ++mixed;
        }
    }
    return mixed;
}

// The fixture holds no state; it only ties the tests below to a TIconCase parameter.
class IconImages : public testing::TestWithParam<TIconCase> {};

// The null checks are assertions, so a missing file is reported as missing and not as a picture of
// width 0. The gear_12.png row, for example, asks for 12 x 12 and 24 x 24.
TEST_P(IconImages, ExistAtOneAndTwiceTheSize)
{
    const TIconCase& c = GetParam();
    const QImage normal = iconLoad(c.name, false);
    const QImage hiDpi = iconLoad(c.name, true);
    ASSERT_FALSE(normal.isNull());
    ASSERT_FALSE(hiDpi.isNull());
    EXPECT_EQ(normal.width(), c.size);
    EXPECT_EQ(normal.height(), c.size);
    EXPECT_EQ(hiDpi.width(), 2 * c.size);
    EXPECT_EQ(hiDpi.height(), 2 * c.size);
}

// The limits grow with the image. A 16 pixel icon needs 25 opaque pixels of its 256 and 16 each of
// dark and light; its 2x drawing needs 102 of 1024 and 32 of each.
TEST_P(IconImages, AreLegibleOnAnyBackgroundAtBothScales)
{
    const TIconCase& c = GetParam();
    for (bool hiDpi : {false, true}) {
        // Both scales run through the same checks, so the trace is what tells which of them
        // failed.
        SCOPED_TRACE(hiDpi ? "2x" : "1x");
        const QImage image = iconLoad(c.name, hiDpi);
        ASSERT_FALSE(image.isNull());
        const TIconCensus census = iconCensus(image);
        const int pixels = image.width() * image.height();
        EXPECT_GT(census.transparent, 0) << "no transparent surround";
        // The drawing is more than a speck, and both tones are real parts of it, not stray edge pixels.
        EXPECT_GE(census.opaque, pixels / 10);
        // The tones are measured against the width, not the area, because an outline's pixel count
        // grows with the edge length. An area share would ask too much of thin outlines at 2x.
        EXPECT_GE(census.dark, image.width());
        EXPECT_GE(census.light, image.width());
    }
}

// Guards against a 2x file made by repeating the pixels of the 1x file, which would pass the size
// and legibility tests. For a 16 pixel icon the 32 x 32 image has 256 blocks, and at least 32 of
// them must be mixed.
TEST_P(IconImages, TwiceTheSizeIsDrawnNotBlownUp)
{
    const TIconCase& c = GetParam();
    const QImage hiDpi = iconLoad(c.name, true);
    ASSERT_FALSE(hiDpi.isNull());
    // Anti-aliased outlines drawn at 2x split 2 x 2 blocks all along the drawing's edges.
    EXPECT_GE(iconMixedBlocks(hiDpi), 2 * c.size);
}

// The generated test names end in the row's index in kIconCases, so inserting a row shifts the
// names of the tests after it. The icon itself is named by PrintTo.
INSTANTIATE_TEST_SUITE_P(Resources, IconImages, testing::ValuesIn(kIconCases));

// Compares the 1x images only, each pair once. Images are stored in table order, so index i names
// the same icon in both lists. Two icons that both fail to load are null images, which compare
// equal and are reported here too.
TEST(IconImagesTable, EveryNameHasItsOwnDrawing)
{
    std::vector<QImage> images;
    for (const TIconCase& c : kIconCases)
        images.push_back(iconLoad(c.name, false));
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]) << kIconCases[i].name << " and " << kIconCases[j].name << " are the same";
}

// The 3D editor's axis handles are pasted with pure blue left out: their ground must be exactly that blue,
// with the letter on a light disc inside.
TEST(IconImagesTable, AxisHandlesStandOnTheBlueKey)
{
    // These handles are kept out of kIconCases because they have no transparent pixels, which the
    // legibility test demands.
    for (const char* name : {"obj3d_x.png", "obj3d_y.png", "obj3d_z.png"}) {
        for (bool hiDpi : {false, true}) {
            SCOPED_TRACE(name);
            const QImage image = iconLoad(name, hiDpi);
            // The size is asserted first so that the corner reads below stay inside the image. A
            // handle that did not load has width 0 and stops here as well.
            ASSERT_EQ(image.width(), hiDpi ? 24 : 12);
            ASSERT_EQ(image.height(), hiDpi ? 24 : 12);
            const int last = image.width() - 1;
            for (QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
                EXPECT_EQ(image.pixel(corner), 0xff0000ffu);
            const TIconCensus census = iconCensus(image);
            // The blue ground takes the place of transparency, so not a single pixel may have
            // alpha 0.
            EXPECT_EQ(census.transparent, 0);
            EXPECT_GE(census.light, image.width());
        }
    }
}

} // namespace

// Takes the list of images from the stylesheet text itself, so an image newly named there is
// checked without a table to maintain.
TEST(StyleSheetResources, TheThemeAndEveryImageItNamesExistAtBothScales)
{
    QFile css(QStringLiteral(":/stylesheet/default.css"));
    ASSERT_TRUE(css.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(css.readAll());
    // The capture stops before ".png" so that both file names can be built from it. The pattern
    // takes unquoted paths whose names consist of word characters and hyphens; a quoted path or a
    // name with "@" is not matched and so not counted.
    const QRegularExpression reference(QStringLiteral(R"(url\((:/stylesheet/images/[\w-]+)\.png\))"));
    // A set, because the stylesheet may name one image in several rules and the count at the end
    // is of distinct images.
    QSet<QString> named;
    for (const QRegularExpressionMatch& match : reference.globalMatch(text)) {
        const QString base = match.captured(1);
        named.insert(base);
        SCOPED_TRACE(base.toStdString());
        const QImage normal(base + QStringLiteral(".png"));
        const QImage hiDpi(base + QStringLiteral("@2x.png"));
        ASSERT_FALSE(normal.isNull());
        ASSERT_FALSE(hiDpi.isNull());
        // No fixed size is expected here: each 2x image only has to double both the width and the
        // height of its own 1x image.
        EXPECT_EQ(hiDpi.size(), normal.size() * 2);
    }
    // The theme uses every one of its 29 images.
    EXPECT_EQ(named.size(), 29);
    // The scheme file only has to exist and open; its JSON is not parsed.
    QFile scheme(QStringLiteral(":/stylesheet/uischeme.json"));
    EXPECT_TRUE(scheme.open(QIODevice::ReadOnly));
}
