// The engine's own component types, known to every registry.
#include "platform/ads/VideoAdOverlay.h"
#include "platform/ads/VideoAdsDriver.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Rotator.h"
#include "platform/ui/Text.h"

// Fills each new registry before anyone can look a type up in it. Six types register themselves
// through their own Register function; the others are listed here with the fields that templates
// may set, and those without a Field call can be created but not configured. Registering a name
// again replaces its entry, fields and methods included.
ComponentRegistry::ComponentRegistry() {
    Collider2D::Register(*this);
    Rigidbody2D::Register(*this);
    AudioSource::Register(*this);
    Image::Register(*this);
    Text::Register(*this);
    Button::Register(*this);
    Register<RectTransform>("RectTransform")
        .Field("Size", &RectTransform::Size)
        .Field("Pivot", &RectTransform::Pivot);
    Register<Canvas>("Canvas").Field("SortingOrder", &Canvas::SortingOrder);
    Register<Mask>("Mask");
    Register<Camera>("Camera").Field("BackgroundColor", &Camera::BackgroundColor);
    Register<Rotator>("Rotator").Field("DegreesPerSecond", &Rotator::DegreesPerSecond);
    Register<VideoAdsDriver>("VideoAdsDriver");
    Register<VideoAdOverlay>("VideoAdOverlay");
}
