// Benchmarks of the web build in headless Chromium (software WebGL): the table's frame rate and
// its longest frames, the time from page load to the table's first frame, and the time of a
// fixed step in the seeded headless run (the difference of a 660 s and a 60 s run, over the 30000
// steps between, each the fastest of three), against the native one when its time is given.
// Usage: node browser-bench.js BASE_URL [NATIVE_MICROSECONDS_A_STEP]
'use strict';
const {openBrowser, newPage, waitForLine} = require('./page.js');

const [base, nativeStep] = process.argv.slice(2);

(async () => {
    const browser = await openBrowser();
    try {
        let page = await newPage(browser);
        await page.goto(`${base}/?scene=table`);
        await page.waitForFunction(() => Module.framesShown > 0, {timeout: 30000});
        const firstFrame = await page.evaluate(() => Module.firstFrameAt);
        console.log(`first table frame ${(firstFrame / 1000).toFixed(2)} s after the page's navigation began`);
        await new Promise(resolve => setTimeout(resolve, 2000));
        const frames = await page.evaluate(async () => {
            const start = Module.framesShown;
            const gaps = [];
            let last = performance.now();
            const startedAt = last;
            while (performance.now() - startedAt < 5000) {
                const seen = Module.framesShown;
                await new Promise(r => requestAnimationFrame(r));
                const now = performance.now();
                if (Module.framesShown !== seen) gaps.push(now - last), last = now;
            }
            gaps.sort((a, b) => b - a);
            return {count: Module.framesShown - start, longest: gaps.slice(0, 3), over20: gaps.filter(g => g > 20).length};
        });
        console.log(`table: ${(frames.count / 5).toFixed(1)} frames a second over 5 s; ` +
                    `${frames.over20} frames over 20 ms; longest ${frames.longest.map(g => g.toFixed(1)).join(', ')} ms`);
        await page.close();

        // Each run in a context of its own: from the same first-run credit, as natively.
        const run = async seconds => {
            const context = await browser.createBrowserContext();
            const page = await newPage(context);
            await page.goto(`${base}/?autoplay&seconds=${seconds}&seed=7&headless`);
            await waitForLine(page, /^Balanced/, 120000);
            await page.waitForFunction(() => Module.endedAt > 0, {timeout: 10000});
            const ms = await page.evaluate(() => Module.endedAt - Module.startedAt);
            await context.close();
            return ms;
        };
        const fastest = async seconds => Math.min(await run(seconds), await run(seconds), await run(seconds));
        const step = (await fastest(660) - await fastest(60)) / 30000 * 1000;
        console.log(`web: ${step.toFixed(1)} µs a fixed step of the seeded headless run` +
                    (nativeStep ? `; browser / native ${(step / nativeStep).toFixed(2)}` : ''));
    } finally {
        await browser.close();
    }
})();
