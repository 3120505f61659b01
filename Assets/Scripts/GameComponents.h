#pragma once

class ComponentRegistry;

/// Makes every component type that the game's templates name known to them: the platform's and
/// the game's own.
void RegisterGameComponents(ComponentRegistry& registry);
