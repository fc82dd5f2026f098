// Installable and offline: the page names its manifest, its service worker keeps the release,
// so that with the network gone a reload plays from the cache, and a newer release served at the
// same address replaces the kept files, its old cache deleted.
import { readFileSync, readlinkSync, renameSync, symlinkSync } from 'node:fs';
import path from 'node:path';
import { browserName, check, firstFrames, load, newerRelease, openGame, site, skip, statusText,
  waitFor, waitLimitMs } from './session.mjs';

const cacheName = folder => /const release = '([^']+)'/
  .exec(readFileSync(path.join(folder, 'skewblox-service-worker.js'), 'utf8'))[1];
// The server's folder becomes the other release at once, as a new upload would.
function serve(folder) {
  const next = `${site}.next`;
  symlinkSync(folder, next);
  renameSync(next, site);
}
const kept = page => page.evaluate(() => caches.keys());

export async function offlineChecks(browser) {
  const { page } = await openGame(browser);
  await firstFrames(page);
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    return link ? (await fetch(link.href)).json() : null;
  });
  const sizes = manifest ? manifest.icons.map(icon => icon.sizes).join(' ') : '';
  check(manifest && manifest.name === 'Skewblox' && sizes === '192x192 512x512' &&
    ['standalone', 'fullscreen'].includes(manifest.display) && /^#/.test(manifest.theme_color),
  `the web app manifest is not the game's: ${JSON.stringify(manifest)}`);
  if (!await page.evaluate(() => 'serviceWorker' in navigator)) {
    skip('offline: this browser offers no service worker here');
    await page.close();
    return;
  }
  const oldCache = cacheName(site);
  await waitFor(page, () => navigator.serviceWorker.controller !== null, 'the service worker to take the page');
  await waitFor(page, async name => JSON.stringify(await caches.keys()) === JSON.stringify([name]),
    `the cache ${oldCache}`, waitLimitMs, oldCache);

  await page.setOfflineMode(true);
  await load(page, () => page.reload({ timeout: waitLimitMs }), 'the page to load with no network');
  await firstFrames(page);
  const offline = await statusText(page);
  if (check(offline === '', `with no network the page says: ${offline}`)) {
    console.log(`${browserName}: with no network the page plays from the cache ${oldCache}`);
  }
  await page.setOfflineMode(false);

  const newCache = cacheName(newerRelease);
  const original = readlinkSync(site);
  serve(newerRelease);
  try {
    await load(page, () => page.reload({ timeout: waitLimitMs }), 'the page to load');
    // A browser looks for a new worker as a page of its scope loads, at some point after; asked
    // now, it looks at once.
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then(registration => registration.update()));
    // The new worker fetches the whole release again, past the browser's cache, before it takes
    // over and deletes the old cache: on a busy machine that alone has taken over 30 s.
    await waitFor(page, async name => JSON.stringify(await caches.keys()) === JSON.stringify([name]),
      `the newer release's cache ${newCache} alone`, 3 * waitLimitMs, newCache).catch(async failure => {
      throw new Error(`${failure.message}; kept: ${JSON.stringify(await kept(page))}`);
    });
    await load(page, () => page.reload({ timeout: waitLimitMs }), 'the newer release to load');
    await firstFrames(page);
    const release = await page.$eval('meta[name="skewblox-test-release"]', meta => meta.content).catch(() => 'the old one');
    if (check(release === 'newer', `after a newer release the page is ${release}`)) {
      console.log(`${browserName}: a newer release replaces the kept files; the old cache is gone`);
    }
  } finally {
    serve(original);
  }
  await page.close();
}
