/*
 * Draws one quad over the graphic's rectangle, textured with the sprite's pixels or, without a
 * sprite, with the white bitmap.
 */
#include "platform/ui/Image.h"

#include "platform/render/Bitmap.h"
#include "platform/scene/AssetCodecs.h"

void Image::SetSprite(Sprite* sprite) {
    if (sprite == m_sprite) return;
    m_sprite = sprite;
    SetVerticesDirty();
}

const Bitmap* Image::Texture() {
    // Without a picture the image is a rectangle of its colour.
    return m_sprite ? &m_sprite->Pixels() : &Bitmap::White();
}

Vec2 Image::NaturalSize() const {
    // Without a sprite the size is zero, so the image covers an area only if its object has a
    // RectTransform.
    return m_sprite ? Vec2{m_sprite->Width(), m_sprite->Height()} : Vec2{};
}

void Image::Build(std::vector<UiVertex>& vertices, std::vector<int>& indices) {
    AddQuad(vertices, indices, LocalRect(), {0, 0, 1, 1}, ToColor32(m_color));
}

void Image::Register(ComponentRegistry& registry) {
    auto type = registry.Register<Image>("Image");
    Fields(type).Field("Sprite", &Image::m_sprite);
}
