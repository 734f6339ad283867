// The 3D editor's view: one orbit move of the camera over a scene of 200 boxes redraws the whole view
// (checker, scene, ground shadows, outline) at 900 x 600 device pixels; the budget is a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/uiview/manga_view3d.h"
#include "engine/vector/manga_camera3d.h"
#include "engine/vector/manga_scene3d.h"

namespace {

constexpr int32_t view3dBenchBoxes = 200;
constexpr int32_t view3dBenchColumns = 20;
constexpr double view3dBenchSpacing = 60.0;

// A stage and 200 boxes of 40 in rows of 20, all resting on the ground around the origin.
void view3dBenchScene(tolv::CMangaScene3D& scene)
{
    int32_t index = -1;
    tolv::CMangaObject3D* stage = scene.addObject(index);
    stage->setPlane(1400, 700, 1, 1);
    stage->divLong = 4;
    stage->divShort = 3;
    stage->stage = 1;
    for (int32_t i = 0; i < view3dBenchBoxes; ++i) {
        tolv::CMangaObject3D* box = scene.addBox(0xff40ff40u);
        box->setBox(40, 40 + (i % 7) * 10, 40);
        box->position.x = (i % view3dBenchColumns - view3dBenchColumns / 2) * view3dBenchSpacing;
        box->position.z = (i / view3dBenchColumns - 5) * view3dBenchSpacing;
        box->placeOnGround(0);
    }
}

void benchView3DOrbitMove(benchmark::State& state)
{
    tolv::CMangaScene3D scene;
    view3dBenchScene(scene);
    tolv::CMangaCamera3D camera;
    camera.setScene(&scene);
    camera.distance = 1200;
    tolv::CMangaView3D view(&camera);
    view.cameraMode = 1;
    view.resize(900, 600, 1.0);
    view.pointerDown(450, 300, tolv::CMangaView3D::buttonLeft);
    int32_t x = 450;
    int32_t step = 1;
    for (auto _ : state) {
        x += step;
        if (x > 600 || x < 300)
            step = -step;
        view.pointerMove(x, 300);
        benchmark::DoNotOptimize(view.view.getPixel(450, 300));
    }
    view.pointerUp();
}
BENCHMARK(benchView3DOrbitMove)->Unit(benchmark::kMillisecond);

} // namespace
