#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

class Bitmap;

/// One corner of a UI graphic's triangles, in the graphic's own space (y upwards).
struct UiVertex {
    Vec2 position;
    Color32 color;
    Vec2 uv;
};

/// The vertices of a graphic as handed to its mesh effects.
class VertexList {
public:
    explicit VertexList(std::vector<UiVertex>& vertices) : m_vertices(vertices) {}

    size_t Count() const { return m_vertices.size(); }
    UiVertex Read(size_t index) const { return m_vertices[index]; }
    void Write(size_t index, const UiVertex& vertex) { m_vertices[index] = vertex; }

private:
    std::vector<UiVertex>& m_vertices;
};

/// An effect on the vertices of the graphic on its object: every time the graphic rebuilds its
/// vertex list, it hands the list to each effect of the object in turn, then draws the result.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(VertexList& vertices) = 0;
};

/// An axis-aligned rectangle: lower-left corner and size, y upwards.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// Something drawn from a vertex list over one texture: an image or a text label. Under an
/// object with a Canvas it is drawn in screen space in front of the board; elsewhere it is drawn
/// in the world, seen through the main camera, ordered by SortingOrder.
class Graphic : public Component {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color color);
    /// Multiplies the drawn colours without rebuilding the vertices (a button's pressed state).
    void SetTint(Color tint) { m_tint = tint; }
    Color Tint() const { return m_tint; }

    /// Whether pointer presses stop here (and reach the button of this object or above).
    bool RaycastTarget = true;
    /// Draw order among world graphics: higher in front; equal orders keep the tree order.
    int SortingOrder = 0;

    /// The graphic's rectangle in its own space: the object's RectTransform, or else the
    /// natural size of the content around the object's origin.
    Rect LocalRect() const;
    /// Asks for the vertices to be built again before the next draw.
    void SetVerticesDirty() { m_dirty = true; }

    /// The vertex list after every effect, and its triangles (three indices each); rebuilt
    /// when something changed.
    const std::vector<UiVertex>& Vertices();
    const std::vector<int>& Indices();
    /// The pixels the texture coordinates point into; null draws nothing.
    virtual const Bitmap* Texture() = 0;

protected:
    virtual void Build(std::vector<UiVertex>& vertices, std::vector<int>& indices) = 0;
    virtual Vec2 NaturalSize() const { return {}; }
    static void AddQuad(std::vector<UiVertex>& vertices, std::vector<int>& indices, Rect place,
                        Rect uv, Color32 color);

    /// The fields every graphic takes from a template.
    template <class C>
    static TypeBuilder<C>& Fields(TypeBuilder<C>& type) {
        return type.Field("Color", &Graphic::m_color)
            .Field("RaycastTarget", &Graphic::RaycastTarget)
            .Field("SortingOrder", &Graphic::SortingOrder);
    }

    Color m_color;

private:
    void Refresh();

    Color m_tint;
    bool m_dirty = true;
    Rect m_builtRect;
    std::vector<UiVertex> m_vertices;
    std::vector<int> m_indices;
};
