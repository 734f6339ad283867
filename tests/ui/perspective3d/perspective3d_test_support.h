#pragma once

#include <memory>

#include "engine/vector/manga_scene3d.h"
#include "engine/vector/manga_vector.h"
#include "tests/support/ui_test_application.h"

// The content of a new 3D layer: a grey stage of 364 x 273 divided 4 x 3 and the green cube "Box1",
// in a 640 x 480 window; the cube is current.
inline std::unique_ptr<tolv::CMangaVector> newScene3DContent()
{
    uiTestApplication();
    auto content = std::make_unique<tolv::CMangaVector>();
    content->setScene3D(u"3D");
    tolv::CMangaScene3D& scene = *content->scene;
    int32_t index = -1;
    tolv::CMangaObject3D* stage = scene.addObject(index);
    stage->setPlane(364, 273, 1, 1);
    stage->color = 0xffd0d0d0u;
    stage->name = u"Stage";
    stage->divLong = 4;
    stage->divShort = 3;
    stage->placeOnGround(0);
    stage->stage = 1;
    tolv::CMangaObject3D* box = scene.addObject(index);
    box->setBox(100, 100, 100);
    box->color = 0xff40ff40u;
    box->name = u"Box1";
    box->placeOnGround(0);
    return content;
}
