// The page's side of the game, run before the game's own script: the address's query becomes
// the command line, SDL gets the browser's drivers, and the stored settings live in IndexedDB.

// "?autoplay&seconds=60&seed=7&headless&lang=English" -> --autoplay --seconds 60 --seed 7 ...,
// after the folder where the data package puts the resources.
Module['arguments'] = ['--resources', '/Resources'].concat(
    Array.from(new URLSearchParams(location.search)).flatMap(
        ([name, value]) => value === '' ? ['--' + name] : ['--' + name, value]));

// The settings file's folder (the game's default, under XDG_DATA_HOME) is mirrored in IndexedDB.
const kDataHome = '/data';
const kDataFolder = kDataHome + '/glimmerdrop';

let syncing = false;
let syncAgain = false;

// One sync at a time; changes made while one runs get the next one.
function syncSettings() {
    if (syncing) {
        syncAgain = true;
        return;
    }
    syncing = true;
    FS.syncfs(false, error => {
        syncing = false;
        if (error) console.error('Glimmerdrop: the settings did not reach IndexedDB: ' + error);
        if (syncAgain) {
            syncAgain = false;
            syncSettings();
        }
    });
}

// A flush ends with writes, renames or removals in the folder; the sync runs once the game
// hands the browser its turn, by then the flush is whole.
let syncQueued = false;
function settingsChanged(path) {
    if (!path.startsWith(kDataFolder + '/') || syncQueued) return;
    syncQueued = true;
    setTimeout(() => {
        syncQueued = false;
        syncSettings();
    });
}

// Emscripten tells of file changes only in its debug builds: its calls are wrapped instead.
function watchSettings() {
    for (const call of ['write', 'rename', 'unlink']) {
        const original = FS[call];
        FS[call] = (...args) => {
            const result = original(...args);
            settingsChanged(call === 'write' ? args[0].path || '' : args[0]);
            return result;
        };
    }
}

// SDL resumes its sound at the first touchstart, which phones do not count as the user's
// gesture; the end of a tap does, and so do a click and a key.
for (const event of ['touchend', 'mouseup', 'keydown']) {
    document.addEventListener(event, () => {
        const context = Module['SDL2'] && Module['SDL2'].audioContext;
        if (context && context.state === 'suspended') context.resume();
    }, {capture: true});
}

// When the game started and when its main returned (a headless run's end; a window's main returns
// at once and leaves its frames to the browser), for the benchmarks.
Module['onRuntimeInitialized'] = () => Module['startedAt'] = performance.now();
Module['postRun'] = [() => Module['endedAt'] = performance.now()];

// Pushed: the data package has queued its own loading already.
// Whether every change in the folder has reached IndexedDB (or failed to); the tests wait for it.
Module['settingsSettled'] = () => !syncQueued && !syncing;

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(() => {
    const headless = Module['arguments'].includes('--headless');
    if (!headless) {
        ENV['SDL_VIDEODRIVER'] = 'emscripten';
        ENV['SDL_AUDIODRIVER'] = 'emscripten';
    }
    ENV['XDG_DATA_HOME'] = kDataHome;
    FS.mkdirTree(kDataFolder);
    const cannotPersist = reason => {
        console.warn('Glimmerdrop: this browser cannot keep the settings (' + reason +
                     '): they last as long as the page');
        // Read-only: the store then finds its file unusable and says so, as it does natively.
        FS.chmod(kDataFolder, 0o555);
    };
    if (typeof indexedDB === 'undefined') {
        cannotPersist('no IndexedDB');
        return;
    }
    FS.mount(IDBFS, {}, kDataFolder);
    addRunDependency('settings');
    FS.syncfs(true, error => {
        if (error) cannotPersist('IndexedDB: ' + error);
        watchSettings();
        removeRunDependency('settings');
    });
});
