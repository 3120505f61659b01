#pragma once

#include "platform/ui/Graphic.h"

class Sprite;

/// A picture, stretched over the object's rectangle and tinted by the colour; without a picture,
/// the rectangle in the colour.
class Image : public Graphic {
public:
    Sprite* GetSprite() const { return m_sprite; }
    void SetSprite(Sprite* sprite);
    const Bitmap* Texture() override;

    static void Register(ComponentRegistry& registry);

protected:
    void Build(std::vector<UiVertex>& vertices, std::vector<int>& indices) override;
    Vec2 NaturalSize() const override;

private:
    Sprite* m_sprite = nullptr;
};
