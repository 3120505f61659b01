// Opens the web build in headless Chromium and collects what the page prints: shared by the
// browser tests and the browser benchmarks.
'use strict';
const puppeteer = require('puppeteer-core');

async function openBrowser() {
    return puppeteer.launch({
        executablePath: '/usr/bin/chromium',
        headless: 'new',
        args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
    });
}

// A page whose console lines are kept in `lines`, in order; errors of the page's own
// scripts too.
async function newPage(browser, width = 640, height = 960) {
    const page = await browser.newPage();
    await page.setViewport({width, height});
    page.lines = [];
    page.on('console', message => page.lines.push(message.text()));
    page.on('pageerror', error => page.lines.push('page error: ' + error.message));
    return page;
}

// Waits until a console line matches `pattern`, and returns it.
async function waitForLine(page, pattern, timeoutMs) {
    const deadline = Date.now() + timeoutMs;
    for (;;) {
        const line = page.lines.find(l => pattern.test(l));
        if (line !== undefined) return line;
        const broken = page.lines.find(l => l.startsWith('page error: '));
        if (broken) throw new Error(broken);
        if (Date.now() > deadline)
            throw new Error(`no console line like ${pattern} in ${timeoutMs} ms; the page said:\n` +
                            page.lines.join('\n'));
        await new Promise(resolve => setTimeout(resolve, 100));
    }
}

module.exports = {openBrowser, newPage, waitForLine};
