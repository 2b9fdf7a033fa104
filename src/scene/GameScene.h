#pragma once
#include "platform/scene/Scene.h"

// Composes the whole game into a scene: the root objects "Canvas Manager", "Main Canvas" and
// "Game Canvas" with their controllers, screens and templates.
class GameScene {
  public:
    static void Build(platform::Scene& scene);
};
