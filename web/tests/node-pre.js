// Node 20 has no navigator, where SDL reads the preferred languages: none, as natively for a
// process without LANG.
if (typeof navigator === 'undefined') globalThis.navigator = {languages: [], language: ''};
