/*
 * Fills the registry with the platform's component types, each under the name that object
 * templates use. Some types describe themselves through their own static Register, as AudioSource
 * does; the rest are described here, field by field. The quoted names are separate from the C++
 * names, so renaming a member leaves templates working, while changing a string breaks those that
 * use it.
 */
#include "platform/app/PlatformComponents.h"

#include "platform/ads/AdOverlayLook.h"
#include "platform/ads/MainAdsDriver.h"
#include "platform/ads/VideoAdOverlay.h"
#include "platform/ads/VideoAdsDriver.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/scene/AssetCodecs.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Rotator.h"
#include "platform/ui/Text.h"

void RegisterPlatformComponents(ComponentRegistry& registry) {
    Collider2D::Register(registry);
    Rigidbody2D::Register(registry);
    AudioSource::Register(registry);
    Image::Register(registry);
    Text::Register(registry);
    Button::Register(registry);
    registry.Register<RectTransform>("RectTransform")
        .Field("Size", &RectTransform::Size)
        .Field("Pivot", &RectTransform::Pivot);
    registry.Register<Canvas>("Canvas").Field("SortingOrder", &Canvas::SortingOrder);
    // Registered by name alone, with no fields listed for a template to set.
    registry.Register<Mask>("Mask");
    registry.Register<Camera>("Camera").Field("BackgroundColor", &Camera::BackgroundColor);
    registry.Register<Rotator>("Rotator").Field("DegreesPerSecond", &Rotator::DegreesPerSecond);
    registry.Register<VideoAdsDriver>("VideoAdsDriver");
    registry.Register<MainAdsDriver>("MainAdsDriver");
    registry.Register<VideoAdOverlay>("VideoAdOverlay");
    // A new member of this type stays unknown to the registry until it gets a Field line here.
    registry.Register<AdOverlayLook>("AdOverlayLook")
        .Field("Card", &AdOverlayLook::Card)
        .Field("Badge", &AdOverlayLook::Badge)
        .Field("Button", &AdOverlayLook::Button);
}
