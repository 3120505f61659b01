#pragma once

class ComponentRegistry;

/// Makes the platform's own component types (physics, UI, audio, camera, the video network's
/// driver and overlay) known to object templates.
void RegisterPlatformComponents(ComponentRegistry& registry);
