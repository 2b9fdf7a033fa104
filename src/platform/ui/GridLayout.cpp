#include "platform/ui/GridLayout.h"

#include "platform/scene/ViewObject.h"

namespace platform {

void GridLayout::Arrange() {
    const int cols = columns > 0 ? columns : 1;
    int i = 0;
    for (const auto& child : Owner().Children()) {
        if (!child->ActiveSelf()) continue;
        const int row = i / cols;
        const int col = i % cols;
        auto& r = child->Rect();
        r.anchorMin = r.anchorMax = {0.5f, 1};
        r.pivot = {0.5f, 0.5f};
        r.sizeDelta = cellSize;
        r.anchoredPosition = {(col - (cols - 1) / 2.f) * (cellSize.x + spacing.x),
                              -(paddingTop + row * (cellSize.y + spacing.y) + cellSize.y / 2)};
        ++i;
    }
}

} // namespace platform
