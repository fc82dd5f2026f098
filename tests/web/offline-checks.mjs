// Installable and offline: the page names its manifest and its iPhone icon, its service worker
// keeps the release, so that with the server gone the page plays by any of its addresses, and a
// rebuild with other files served at the same address, dated and sized as the last, replaces the
// kept files and deletes the old cache. The first visit and the update are counted in bytes.
import { readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { browserName, check, firstFrames, load, newerRelease, openGame, releaseFolder, skip, statusText,
  waitFor, waitLimitMs } from './session.mjs';
import { SiteServer } from './site-server.mjs';

export const cacheName = folder => /^const release = '([^']+)';$/m
  .exec(readFileSync(path.join(folder, 'skewblox-service-worker.js'), 'utf8'))[1];
// The files the worker keeps, as it names them ('./' for the page).
const keptFiles = folder => Object.keys(JSON.parse(/^const files = (\{.*\});$/m
  .exec(readFileSync(path.join(folder, 'skewblox-service-worker.js'), 'utf8'))[1].replaceAll('\'', '"')))
  .map(file => (file === './' ? 'index.html' : file));
// Every name a player or a link may open the page by.
export const pageAddresses = root => [root, `${root}index.html`, `${root}?from=link#top`, `${root}index.html?x=1`];

const megabytes = bytes => `${(bytes / 1e6).toFixed(2)} MB`;
export function wireFigures(sent) {
  return `${sent.requests} requests, ${megabytes(sent.bytes)} of files (${megabytes(sent.gzipped)} gzipped)`;
}
// The release as the worker keeps it, once.
export function releaseBytes(folder) {
  return keptFiles(folder).reduce((sum, file) => sum + statSync(path.join(folder, file)).size, 0);
}
// A file the server sent more than once on a first visit, or that an update sent again unchanged.
export function twiceSent(sent) {
  return [...new Set(sent.files.filter((file, index) => sent.files.indexOf(file) !== index))];
}
export function resentUnchanged(sent, old, newer) {
  return [...new Set(sent.files.filter(file => file !== 'skewblox-service-worker.js' &&
    Buffer.compare(readFileSync(path.join(old, file)), readFileSync(path.join(newer, file))) === 0))];
}

const keptNames = page => page.evaluate(() => caches.keys());
async function cacheAlone(page, name, what, ms) {
  await waitFor(page, async wanted => JSON.stringify(await caches.keys()) === JSON.stringify([wanted]),
    `${what} ${name} alone`, ms, name).catch(async failure => {
    throw new Error(`${failure.message}; kept: ${JSON.stringify(await keptNames(page))}`);
  });
}

export async function offlineChecks(browser) {
  const server = new SiteServer(releaseFolder);
  const root = await server.start();
  const { page } = await openGame(browser, { at: root });
  try {
    await firstFrames(page);
    const linked = await page.evaluate(async () => {
      const href = rel => document.querySelector(`link[rel="${rel}"]`)?.href;
      const touchIcon = href('apple-touch-icon');
      const icon = touchIcon && await fetch(touchIcon);
      return { manifest: href('manifest') && await (await fetch(href('manifest'))).json(),
        touchIcon: icon && icon.ok ? icon.headers.get('content-type') : 'none' };
    });
    const { manifest } = linked;
    const sizes = manifest ? manifest.icons.map(icon => icon.sizes).join(' ') : '';
    check(manifest && manifest.name === 'Skewblox' && sizes === '192x192 512x512' &&
      ['standalone', 'fullscreen'].includes(manifest.display) && /^#/.test(manifest.theme_color),
    `the web app manifest is not the game's: ${JSON.stringify(manifest)}`);
    check(linked.touchIcon === 'image/png', `the page's icon for an iPhone's home screen is ${linked.touchIcon}`);
    if (!await page.evaluate(() => 'serviceWorker' in navigator)) {
      skip('offline: this browser offers no service worker here');
      return;
    }
    const oldCache = cacheName(releaseFolder);
    await waitFor(page, () => navigator.serviceWorker.controller !== null, 'the service worker to take the page');
    await cacheAlone(page, oldCache, 'the cache', waitLimitMs);
    const first = server.sent;
    console.log(`${browserName}: a first visit took ${wireFigures(first)}; the release is ${megabytes(releaseBytes(releaseFolder))}`);
    const again = twiceSent(first);
    if (browserName === 'webkit' && again.length > 0) {
      // Not the driver's doing: the page's own loads are in no cache that WebKitGTK's fetches
      // read (even one from the page that asks for the cache alone goes to the server).
      skip(`a first visit sending each file once: WebKitGTK's worker finds none of the page's own loads in its cache, and sent ${again.join(', ')} again`);
    } else {
      check(again.length === 0, `a first visit sent ${again.join(', ')} more than once`);
    }

    await server.stop();
    for (const at of pageAddresses(root)) {
      await load(page, () => page.goto(at, { timeout: waitLimitMs }), `${at} to load with the server stopped`);
      await firstFrames(page);
      const offline = await statusText(page);
      check(offline === '', `with the server stopped ${at} says: ${offline}`);
    }
    console.log(`${browserName}: with the server stopped the page plays from the cache ${oldCache} by ${pageAddresses(root).length} addresses`);

    // The rebuild's files are dated and sized as the last ones, as a server may well see them.
    server.folder = newerRelease;
    server.resetCounts();
    await server.start();
    const newCache = cacheName(newerRelease);
    await load(page, () => page.goto(root, { timeout: waitLimitMs }), 'the page to load');
    await cacheAlone(page, newCache, 'the rebuild\'s cache', 3 * waitLimitMs);
    await load(page, () => page.reload({ timeout: waitLimitMs }), 'the rebuild to load');
    await firstFrames(page);
    const title = await page.title();
    check(title === newerTitle(), `after a rebuild the page is still the old one ("${title}")`);
    const update = server.sent;
    console.log(`${browserName}: a rebuild dated and sized as the last replaces the kept files at the next open; the update took ${wireFigures(update)}`);
    const resent = resentUnchanged(update, releaseFolder, newerRelease);
    check(resent.length === 0, `the update sent unchanged files again: ${resent.join(', ')}`);
  } finally {
    await page.close();
    await server.stop().catch(() => {});
  }
}

export const newerTitle = () => /<title>([^<]*)<\/title>/.exec(readFileSync(path.join(newerRelease, 'index.html'), 'utf8'))[1];
