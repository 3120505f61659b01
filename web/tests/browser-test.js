// The web build in headless Chromium: the seeded scripted run prints the native run's summary,
// the credit survives a reload, and the lobby and the table show at the right places of the
// viewport. Usage: node browser-test.js BASE_URL NATIVE_SUMMARY_FILE
'use strict';
const fs = require('fs');
const {openBrowser, newPage, waitForLine} = require('./page.js');

const [base, nativeFile] = process.argv.slice(2);
const kRunEnd = /^(Balanced|NOT BALANCED|NOT STORED)/;
const failures = [];

function check(what, ok, detail = '') {
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${ok || !detail ? '' : '\n' + detail}`);
    if (!ok) failures.push(what);
}

// The summary from its first line on, with what differs between hosts by nature made equal:
// the memory figures and the settings file's folder.
function summary(lines) {
    const start = lines.findIndex(l => /^Glimmerdrop (headless|window) run:/.test(l));
    return lines.slice(start)
        .map(l => l.replace(/memory .*$/, 'memory ...'))
        .map(l => l.replace(/'[^']*settings\.db'/, "'settings.db'"));
}

async function scriptedRun(page, query) {
    await page.goto(`${base}/?${query}`);
    await waitForLine(page, kRunEnd, 120000);
    return page.lines;
}

function number(lines, pattern) {
    const line = lines.find(l => pattern.test(l));
    return line === undefined ? undefined : Number(line.match(pattern)[1]);
}

async function seededRunMatchesNative(browser) {
    const page = await newPage(browser);
    const web = summary(await scriptedRun(page, 'autoplay&seconds=60&seed=7&headless'));
    const native = summary(fs.readFileSync(nativeFile, 'utf8').trimEnd().split('\n'));
    const diff = native.map((l, i) => l === web[i] ? null : `native: ${l}\nweb:    ${web[i]}`)
        .filter(Boolean);
    if (web.length !== native.length) diff.push(`${native.length} lines natively, ${web.length} on the web`);
    check('the seeded run prints the native summary', diff.length === 0, diff.join('\n'));
    check('the seeded run balances', web.some(l => l.startsWith('Balanced:')));
    await page.close();
}

async function creditSurvivesReload(browser) {
    const context = await browser.createBrowserContext();  // an IndexedDB of its own
    const page = await newPage(context);
    const played = number(await scriptedRun(page, 'autoplay&seconds=30&seed=3&headless'),
                          /^ {2}credit at end (\d+)/);
    await page.waitForFunction(() => Module.settingsSettled(), {timeout: 10000});
    page.lines = [];
    const found = number(await scriptedRun(page, 'autoplay&seconds=1&seed=4&headless'),
                         /^ {2}credit at launch (\d+)/);
    check(`the credit after a reload is the one played to (${played})`,
          played > 0 && played !== 10000 && found === played, `found ${found}`);
    await context.close();
}

// The page with the browser's preferred languages replaced, or with no IndexedDB.
async function pageWith(browser, setUp) {
    const page = await newPage(browser);
    await page.evaluateOnNewDocument(setUp);
    return page;
}

async function languageIsTheBrowsersUnlessAsked(browser) {
    const taiwan = () => Object.defineProperty(navigator, 'languages', {get: () => ['zh-TW']});
    let page = await pageWith(browser, taiwan);
    const chosen = await scriptedRun(page, 'autoplay&seconds=1&headless');
    check('the browser\'s language zh-TW is the device language',
          chosen.some(l => /device language ChineseTraditional$/.test(l)), summary(chosen)[0]);
    await page.close();
    page = await pageWith(browser, taiwan);
    const asked = await scriptedRun(page, 'autoplay&seconds=1&headless&lang=English');
    check('?lang=English overrides it', asked.some(l => /device language English$/.test(l)),
          summary(asked)[0]);
    await page.close();
}

async function aStoreThatCannotPersistSaysSo(browser) {
    const context = await browser.createBrowserContext();
    const page = await pageWith(context, () =>
        Object.defineProperty(window, 'indexedDB', {value: undefined}));
    const lines = await scriptedRun(page, 'autoplay&seconds=1&headless');
    check('without IndexedDB the page and the store say the settings are not kept',
          lines.some(l => /cannot keep the settings \(no IndexedDB\)/.test(l)) &&
              lines.some(l => /Stored settings .* cannot be used/.test(l)),
          lines.filter(l => /settings/i.test(l)).join('\n'));
    await context.close();
}

// The colours of a screenshot at the given points, read back through a 2D canvas.
async function colours(browser, png, points) {
    const page = await browser.newPage();
    const result = await page.evaluate(async (data, points) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + data;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return points.map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)));
    }, png.toString('base64'), points);
    await page.close();
    return result;
}

const kinds = {
    green: ([r, g, b]) => g > 150 && g > r + 50 && g > b + 50,
    purple: ([r, g, b]) => b > g + 30 && r > g,
    dark: ([r, g, b]) => r + g + b < 150,
    light: ([r, g, b]) => r + g + b > 600,
};

// Screenshots until every point shows its kind of colour (the game needs a few seconds to get
// to a screen), at most `timeoutMs`.
async function waitForScreen(browser, page, what, points, timeoutMs) {
    const deadline = Date.now() + timeoutMs;
    const density = await page.evaluate(() => devicePixelRatio);  // screenshots are in its pixels
    let seen = [];
    for (;;) {
        const png = await page.screenshot();
        seen = await colours(browser, png, points.map(([x, y]) => [x * density, y * density]));
        if (seen.every((c, i) => kinds[points[i][2]](c))) break;
        if (Date.now() > deadline) {
            fs.writeFileSync(`build/web-test-${what.replace(/\W+/g, '-')}.png`, png);
            break;
        }
        await new Promise(resolve => setTimeout(resolve, 250));
    }
    const wrong = points.filter((p, i) => !kinds[p[2]](seen[i]))
        .map(p => `(${p[0]}, ${p[1]}) should be ${p[2]}, is rgb(${seen[points.indexOf(p)]})`);
    check(what, wrong.length === 0, wrong.join('\n'));
}

// At twice the pixel density: the canvas has the screen's pixels, not the CSS pixels.
async function tableInPortrait(browser) {
    const page = await newPage(browser, 640, 960);
    await page.setViewport({width: 640, height: 960, deviceScaleFactor: 2});
    await page.goto(`${base}/?scene=table`);
    await waitForScreen(browser, page, 'the table in portrait',
                        [[265, 850, 'green'], [35, 80, 'dark'], [320, 20, 'purple'],
                         [320, 865, 'light']], 20000);
    // Headless Chromium lets sound start unasked; a phone holds it as suspended is held here.
    const sound = () => page.evaluate(() => Module.SDL2.audioContext.state);
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    const before = await sound();
    await page.touchscreen.tap(320, 480);  // on the board: no button there
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', {timeout: 5000})
        .catch(() => {});
    check('held sound starts at a tap', before === 'suspended' && await sound() === 'running',
          `${before}, then ${await sound()}`);
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check('the canvas is sharp at twice the density', canvas[0] === 1280 && canvas[1] === 1920,
          `canvas ${canvas}`);
    await page.close();
}

// A hidden page gets no animation frames; the game's frames go on at a timer's pace (about ten a
// second) until it shows again. Headless Chromium never hides a page, so the page says it did.
async function aHiddenPageKeepsPlayingOnATimer(browser) {
    const page = await newPage(browser);
    await page.goto(`${base}/?scene=table`);
    await page.waitForFunction(() => Module.framesShown > 0, {timeout: 20000});
    const rate = () => page.evaluate(async () => {
        const start = Module.framesShown;
        await new Promise(resolve => setTimeout(resolve, 2000));
        return (Module.framesShown - start) / 2;
    });
    const hide = hidden => page.evaluate(hidden => {
        Object.defineProperty(document, 'hidden', {value: hidden, configurable: true});
        Object.defineProperty(document, 'visibilityState',
                              {value: hidden ? 'hidden' : 'visible', configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const shown = await rate();
    await hide(true);
    const hidden = await rate();
    await hide(false);
    const again = await rate();
    check('a hidden page plays on at about ten frames a second, then at the display\'s rate',
          shown > 40 && hidden >= 5 && hidden <= 12 && again > 40,
          `${shown}, hidden ${hidden}, shown again ${again} frames a second`);
    await page.close();
}

// Landscape: the 640 x 960 picture at 0.75 in the middle of a 1280 x 720 viewport. Every tap is
// on a button away from the middle: the two outer game tiles (their links are recorded, not
// followed), PLAY, then the table's exit and the box's GO back to a new lobby, and quit.
async function lobbyAndTableInLandscapeByTouch(browser) {
    const page = await pageWith(browser, () => {
        window.open = url => console.log('opened ' + url);
    });
    await page.setViewport({width: 1280, height: 720});
    const lobby = [[600, 382, 'green'], [520, 310, 'dark'], [100, 360, 'dark'],
                   [1180, 360, 'dark'], [420, 360, 'purple']];
    // No ads: the lobby comes after the loading screen's five seconds.
    await page.goto(`${base}/?ads-fill=0`);
    await waitForScreen(browser, page, 'the lobby in landscape, letterboxed', lobby, 20000);
    for (const [x, game] of [[460, 'cherry-cascade'], [820, 'crown-keeper']]) {
        await page.touchscreen.tap(x, 566);
        const url = `https://games.example.com/glimmerdrop-studio/${game}`;
        const line = await waitForLine(page, /^opened /, 3000).catch(() => 'nothing opened');
        check(`a tap on the tile at x ${x} opens ${game}`, line === `opened ${url}`, line);
        page.lines = page.lines.filter(l => !l.startsWith('opened '));
    }
    await page.touchscreen.tap(640, 382);
    await waitForScreen(browser, page, 'a tap on PLAY opens the table',
                        [[599, 637, 'green'], [640, 649, 'light'], [100, 360, 'dark']], 10000);
    await page.touchscreen.tap(833, 649);  // the exit, at the bottom right
    await new Promise(resolve => setTimeout(resolve, 500));
    await page.touchscreen.tap(722, 409);  // GO in the box that asks
    await waitForScreen(browser, page, 'a tap on exit and GO goes back to a lobby', lobby, 15000);
    await page.touchscreen.tap(805, 644);  // quit: the frames end and the game closes
    const ended = await waitForLine(page, /^Glimmerdrop window run:/, 5000).catch(e => e.message);
    check('a tap on quit ends the game\'s frames', ended.startsWith('Glimmerdrop window run:'),
          ended);
    await page.close();
}

(async () => {
    const browser = await openBrowser();
    try {
        await seededRunMatchesNative(browser);
        await creditSurvivesReload(browser);
        await languageIsTheBrowsersUnlessAsked(browser);
        await aStoreThatCannotPersistSaysSo(browser);
        await tableInPortrait(browser);
        await aHiddenPageKeepsPlayingOnATimer(browser);
        await lobbyAndTableInLandscapeByTouch(browser);
    } finally {
        await browser.close();
    }
    console.log(failures.length ? `${failures.length} browser tests failed` : 'all browser tests passed');
    process.exit(failures.length ? 1 : 0);
})();
