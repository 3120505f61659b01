#pragma once

#include "app/GameOptions.h"

class Scene;

/// Both simulated ad networks as the options ask, drawing from the run's seed, so that a headless
/// run repeats with its ads.
void ConfigureAdNetworks(const Options& options);

/// Builds the scene the options ask for (with the scripted player under --autoplay); false when
/// a template failed or the table refused to open. The game and glimmerdrop-sim both start here,
/// so that a simulated table replays in the game.
bool BuildScene(Scene& scene, const Options& options);
