#pragma once

/// Starting and stopping the libraries under the platform, once per process.
namespace Platform {

/// Starts SDL and the sound. Headless, no window is opened and the sound goes to SDL's dummy
/// device; without any sound device the game is silent.
void Start(bool headless);
/// Starts SDL headless with no sound device at all. For simulated tables, which no one hears:
/// closing even the dummy device waits out its mixing thread's sleep, some 70 ms a table.
void StartSilent();
/// Closes the sound and SDL; every Display must be gone.
void Stop();
/// Whether this build can start threads of its own: a browser build has none.
bool HasThreads();

}  // namespace Platform
