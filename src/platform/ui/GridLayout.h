#pragma once
#include "platform/geometry/Vec2.h"
#include "platform/scene/Component.h"

namespace platform {

class ViewObject;

// Arranges the shown children of its object in rows of `columns` cells, from the top, centred
// across the width: cell i sits in row i / columns and column i % columns. The children take the
// cell size. Arranged every frame, and at once through Arrange().
class GridLayout : public Component {
  public:
    int columns = 3;
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    float paddingTop = 0;

    void Arrange();
    // Gives `o` the size and place of cell `cell`.
    void Place(ViewObject& o, int cell) const;

    bool IsEngineComponent() const override { return true; }

  protected:
    int Columns() const { return columns > 0 ? columns : 1; }
    void Start() override { Arrange(); }
    void Update(float /*dt*/) override { Arrange(); }
};

} // namespace platform
