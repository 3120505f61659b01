/*
 * Keeps a graphic's vertices and triangles and rebuilds them on demand. Vertices and Indices both
 * go through Refresh, which calls the subclass's Build and then the object's mesh effects, so
 * either may be asked first.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

void Graphic::SetColor(Color color) {
    m_color = color;
    // The colour is stored in the vertices, so a change needs a rebuild.
    m_dirty = true;
}

Rect Graphic::LocalRect() const {
    if (const auto* rect = GetGameObject().GetComponent<RectTransform>()) return rect->LocalRect();
    const Vec2 size = NaturalSize();
    return {-size.x / 2, -size.y / 2, size.x, size.y};
}

const std::vector<UiVertex>& Graphic::Vertices() {
    Refresh();
    return m_vertices;
}

const std::vector<int>& Graphic::Indices() {
    Refresh();
    return m_indices;
}

void Graphic::Refresh() {
    const Rect rect = LocalRect();
    // Comparing rectangles catches a resized RectTransform without a call to SetVerticesDirty.
    // Changes in an effect's own settings are not noticed here.
    if (!m_dirty && rect == m_builtRect) return;
    m_dirty = false;
    m_builtRect = rect;
    m_vertices.clear();
    m_indices.clear();
    Build(m_vertices, m_indices);
    VertexList list(m_vertices);
    for (const auto& c : GetGameObject().Components())
        if (auto* effect = dynamic_cast<MeshEffect*>(c.get())) effect->ModifyMesh(list);
}

void Graphic::AddQuad(std::vector<UiVertex>& vertices, std::vector<int>& indices, Rect place,
                      Rect uv, Color32 color) {
    // Indices count from the start of the whole list, so a second quad uses 4 to 7.
    const int first = static_cast<int>(vertices.size());
    // Lower-left, upper-left, upper-right, lower-right; texture v grows downwards.
    vertices.push_back({{place.x, place.y}, color, {uv.x, uv.y + uv.h}});
    vertices.push_back({{place.x, place.y + place.h}, color, {uv.x, uv.y}});
    vertices.push_back({{place.x + place.w, place.y + place.h}, color, {uv.x + uv.w, uv.y}});
    vertices.push_back({{place.x + place.w, place.y}, color, {uv.x + uv.w, uv.y + uv.h}});
    for (int i : {0, 1, 2, 2, 3, 0}) indices.push_back(first + i);
}
