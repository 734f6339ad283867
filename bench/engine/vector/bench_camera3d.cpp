// The 3D layer's software renderer on the scene a new 3D layer starts with, into a full-HD window,
// and the plain-image polygon fills beside pixman's rasteriser on the same star.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/geometry/polygon.h"
#include "engine/image/image32.h"
#include "engine/pixel/fill_param.h"
#include "engine/vector/manga_camera3d.h"
#include "engine/vector/manga_scene3d.h"

namespace {

// The stage and the green box of a new 3D layer.
void camera3dBenchScene(tolv::CMangaScene3D& scene)
{
    int32_t index = -1;
    tolv::CMangaObject3D* stage = scene.addObject(index);
    stage->color = 0xffd0d0d0u;
    stage->divLong = 4;
    stage->divShort = 3;
    stage->setPlane(364, 273, 1, 1);
    stage->placeOnGround(0);
    stage->stage = 1;
    tolv::CMangaObject3D* box = scene.addObject(index);
    box->color = 0xff40ff40u;
    box->setBox(100, 100, 100);
    box->placeOnGround(0);
}

// Outlines, grids, horizon and shadows; the two images are refilled as the layer does each time.
void BM_Camera3DRenderDefaultScene(benchmark::State& state)
{
    tolv::CMangaScene3D scene;
    camera3dBenchScene(scene);
    tolv::CMangaCamera3D camera;
    camera.setScene(&scene);
    tolv::CImage32 edges(1920, 1080);
    tolv::CImage32 shadows(1920, 1080);
    for (auto _ : state) {
        edges.fill(0xffffffffu);
        shadows.fill(0xffff0000u);
        camera.render(edges, shadows, tolv::TRect(0, 0, 1920, 1080));
        benchmark::DoNotOptimize(edges.getPixel(960, 540));
    }
}
BENCHMARK(BM_Camera3DRenderDefaultScene)->Unit(benchmark::kMillisecond);

void BM_Camera3DHitTest(benchmark::State& state)
{
    tolv::CMangaScene3D scene;
    camera3dBenchScene(scene);
    tolv::CMangaCamera3D camera;
    camera.setScene(&scene);
    int32_t x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(camera.hitTest(tolv::TRect(0, 0, 1920, 1080), 900 + (x & 127), 540));
        ++x;
    }
}
BENCHMARK(BM_Camera3DHitTest);

// A 1000-vertex star filling most of a 4096 x 4096 image; star-shaped about the centre, so a fan
// of triangles from the centre covers exactly the same area for pixman.
tolv::TPointList camera3dBenchStar()
{
    tolv::TPointList points;
    constexpr int32_t count = 1000;
    for (int32_t i = 0; i < count; ++i) {
        const double a = 2 * std::numbers::pi * i / count;
        const double r = (i & 1) ? 2000 : 1400;
        points.push_back({2048 + r * std::cos(a), 2048 + r * std::sin(a)});
    }
    return points;
}

// Args: rule (0 even-odd, 1 non-zero), anti-aliasing quality (0 off, else 1..4).
void BM_FillStarPlain(benchmark::State& state)
{
    const tolv::TPointList star = camera3dBenchStar();
    tolv::CImage32 image(4096, 4096);
    for (auto _ : state) {
        tolv::TFillParam param;
        if (state.range(1) > 0) {
            param.antialias = 1;
            param.supersample = 1;
            param.setQuality(int32_t(state.range(1)));
        }
        if (state.range(0) == 0)
            benchmark::DoNotOptimize(image.fillPolygon(star, 0xff2060c0u, 255, param));
        else
            benchmark::DoNotOptimize(image.fillPolygonNonZero(star, 0xff2060c0u, 255, param));
    }
    state.SetItemsProcessed(state.iterations() * 4096 * 4096);
}
BENCHMARK(BM_FillStarPlain)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 4})
    ->Args({1, 4})
    ->Unit(benchmark::kMillisecond);

// A thick polyline: the star's outline as an open path 8 pixels wide, filled non-zero as the
// polyline objects are.
void BM_FillStarThickPolyline(benchmark::State& state)
{
    tolv::TPolygon band;
    band.setThickPolyline(camera3dBenchStar(), 8);
    tolv::CImage32 image(4096, 4096);
    for (auto _ : state) {
        tolv::TFillParam param;
        benchmark::DoNotOptimize(image.fillPolygonNonZero(band.points, 0xff2060c0u, 255, param));
    }
    state.SetItemsProcessed(state.iterations() * 4096 * 4096);
}
BENCHMARK(BM_FillStarThickPolyline)->Unit(benchmark::kMillisecond);

// pixman's rasteriser on the same star, as a fan of triangles composited in one call (pixman
// turns them into trapezoids itself); antialiased with an a8 mask, or aliased with a1.
void BM_FillStarPixman(benchmark::State& state)
{
    const tolv::TPointList star = camera3dBenchStar();
    std::vector<pixman_triangle_t> fan;
    for (size_t i = 0; i < star.size(); ++i) {
        const tolv::TPoint2& a = star[i];
        const tolv::TPoint2& b = star[(i + 1) % star.size()];
        fan.push_back({{pixman_double_to_fixed(2048), pixman_double_to_fixed(2048)},
                       {pixman_double_to_fixed(a.x), pixman_double_to_fixed(a.y)},
                       {pixman_double_to_fixed(b.x), pixman_double_to_fixed(b.y)}});
    }
    std::vector<uint32_t> pixels(size_t(4096) * 4096);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, 4096, 4096, pixels.data(), 4096 * 4);
    pixman_color_t colour = {0x2020, 0x6060, 0xc0c0, 0xffff};
    pixman_image_t* fill = pixman_image_create_solid_fill(&colour);
    const pixman_format_code_t mask = state.range(0) ? PIXMAN_a8 : PIXMAN_a1;
    for (auto _ : state) {
        pixman_composite_triangles(PIXMAN_OP_OVER, fill, target, mask, 0, 0, 0, 0, int(fan.size()), fan.data());
        benchmark::DoNotOptimize(pixels.data());
    }
    pixman_image_unref(fill);
    pixman_image_unref(target);
    state.SetItemsProcessed(state.iterations() * 4096 * 4096);
}
BENCHMARK(BM_FillStarPixman)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
