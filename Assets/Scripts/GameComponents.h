#pragma once

class ComponentRegistry;

/// Makes every component type of the game known to object templates.
void RegisterGameComponents(ComponentRegistry& registry);
