#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

class ComponentRegistry;

/// Colours the label (or other UI graphic) on its object with a vertical gradient: the lowest
/// vertex gets bottomColor, the highest topColor, the ones between a straight mix by height,
/// over the whole label at once.
class TextGradient : public MeshEffect {
public:
    Color32 topColor{255, 255, 255, 255};
    Color32 bottomColor{0, 0, 0, 255};

    void ModifyMesh(VertexList& vertices) override;

    static void Register(ComponentRegistry& registry);
};
