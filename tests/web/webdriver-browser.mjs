// WebKit (WebKitGTK's MiniBrowser through WebKitWebDriver, Debian's webkit2gtk-driver) behind the
// small part of puppeteer's browser and page that the checks use, over W3C WebDriver through
// selenium-webdriver, so that the same checks run in the third engine.
// What WebDriver cannot do is done another way, or said: a script before the page's own comes
// from a server of the run's own that puts it at the head of the page (site-server.mjs), and runs
// just after the load on any other server; the console is read from what that script keeps; a
// touch reaches WebKit as a mouse's press, so a phone's page is shown as a touch screen shows it
// by a touch's pointer event, and two fingers are one mouse; the device pixel ratio stays 1.
import { execFileSync, spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { Builder } from 'selenium-webdriver';
import { Command, Name } from 'selenium-webdriver/lib/command.js';
import { SiteServer } from './site-server.mjs';

const keyValues = { ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  Escape: '\uE00C', Enter: '\uE007', ShiftLeft: '\uE008', ShiftRight: '\uE050', Tab: '\uE004',
  Semicolon: ';', ' ': ' ' };
// A page size the browser's window cannot take: MiniBrowser's toolbar keeps it from being narrow.
export class WindowSizeError extends Error {}
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// Keeps the console's lines where the driver can read them; they are handed to the page's
// listeners at each script the driver runs.
function keepConsole() {
  window.skewbloxConsole = [];
  for (const type of ['log', 'error', 'warn']) {
    const write = console[type].bind(console);
    console[type] = (...parts) => {
      window.skewbloxConsole.push({ type, text: parts.map(String).join(' ') });
      write(...parts);
    };
  }
}
const freePort = () => new Promise((resolve, reject) => {
  const probe = createServer().once('error', reject).listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => resolve(port));
  });
});

class Keyboard {
  constructor(page) {
    this.page = page;
  }
  keys(actions) {
    return this.page.actions([{ type: 'key', id: 'keyboard', actions }]);
  }
  down(key) {
    return this.keys([{ type: 'keyDown', value: keyValues[key] ?? key }]);
  }
  up(key) {
    return this.keys([{ type: 'keyUp', value: keyValues[key] ?? key }]);
  }
  press(key) {
    const value = keyValues[key] ?? key;
    return this.keys([{ type: 'keyDown', value }, { type: 'keyUp', value }]);
  }
}

class Touchscreen {
  constructor(page) {
    this.page = page;
    this.fingers = 0;
  }
  finger(id, steps) {
    return this.page.actions([{ type: 'pointer', id, parameters: { pointerType: 'touch' }, actions: steps }]);
  }
  async touchStart(x, y) {
    const id = `finger-${++this.fingers}`;
    await this.finger(id, [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
      { type: 'pointerDown', button: 0 }]);
    return { end: () => this.finger(id, [{ type: 'pointerUp', button: 0 }]) };
  }
  async tap(x, y) {
    const finger = await this.touchStart(x, y);
    await finger.end();
  }
}

// One mouse, kept where it was last moved, as puppeteer's is.
class Mouse {
  constructor(page) {
    this.page = page;
  }
  steps(actions) {
    return this.page.actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }]);
  }
  move(x, y) {
    return this.steps([{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' }]);
  }
  down() {
    return this.steps([{ type: 'pointerDown', button: 0 }]);
  }
  up() {
    return this.steps([{ type: 'pointerUp', button: 0 }]);
  }
  async click(x, y) {
    await this.move(x, y);
    await this.steps([{ type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]);
  }
}

// WebKitGTK's picture of one element takes a WebGL canvas's pixels from the rows mirrored about
// the page's middle, so the element is cut from a picture of the whole page, which is right.
class Element {
  constructor(driver, element) {
    this.driver = driver;
    this.element = element;
  }
  async screenshot() {
    const box = await this.driver.executeScript(`const r = arguments[0].getBoundingClientRect();
      return [r.width, r.height, r.left, r.top].map(Math.round);`, this.element);
    const page = Buffer.from(await this.driver.takeScreenshot(), 'base64');
    return execFileSync('convert', ['png:-', '-crop', `${box[0]}x${box[1]}+${box[2]}+${box[3]}`, '+repage', 'png:-'],
      { input: page, maxBuffer: 64 << 20 });
  }
}

class Page {
  constructor(browser) {
    this.browser = browser;
    this.driver = browser.driver;
    this.before = [];
    this.listeners = [];
    this.keyboard = new Keyboard(this);
    this.touchscreen = new Touchscreen(this);
    this.mouse = new Mouse(this);
  }

  actions(sources) {
    return this.driver.execute(new Command(Name.ACTIONS).setParameter('actions', sources));
  }
  on(event, listener) {
    if (event === 'console') {
      this.listeners.push(listener);
    }
  }
  evaluateOnNewDocument(script, ...args) {
    this.before.push(`(${script})(...${JSON.stringify(args)});`);
  }
  async evaluate(script, ...args) {
    const body = typeof script === 'function' ? `return (${script}).apply(null, arguments);` : `return ${script};`;
    const [result, lines] = await this.driver.executeScript(
      `return Promise.resolve((function () { ${body} }).apply(null, arguments)).then(result => {
        const lines = window.skewbloxConsole ? window.skewbloxConsole.splice(0) : [];
        return [result === undefined ? null : result, lines];
      });`, ...args);
    for (const line of lines) {
      for (const listener of this.listeners) {
        listener({ type: () => line.type, text: () => line.text });
      }
    }
    return result;
  }
  $eval(selector, script, ...args) {
    return this.evaluate(`(${script})(document.querySelector(${JSON.stringify(selector)}), ...${JSON.stringify(args)})`);
  }
  $$eval(selector, script, ...args) {
    return this.evaluate(`(${script})([...document.querySelectorAll(${JSON.stringify(selector)})], ...${JSON.stringify(args)})`);
  }
  focus(selector) {
    return this.$eval(selector, element => element.focus());
  }
  async $(selector) {
    return new Element(this.driver, await this.driver.findElement({ css: selector }));
  }
  async click(selector) {
    await (await this.driver.findElement({ css: selector })).click();
  }
  async waitForFunction(test, { polling = 20, timeout = 30000 } = {}, ...args) {
    const end = Date.now() + timeout;
    for (;;) {
      const result = await this.evaluate(test, ...args).catch(() => null);
      if (result) {
        return result;
      }
      if (Date.now() > end) {
        throw new Error(`waited ${timeout} ms`);
      }
      await sleep(polling);
    }
  }

  // The scripts before the page's own: put at its head by the run's server, or run at once
  // after the load elsewhere.
  async goto(url) {
    const served = this.browser.site;
    const local = [this.browser.pageAddress, served.address].find(root => url.startsWith(root));
    served.headScript = [`(${keepConsole})();`, ...this.before].join('\n');
    await this.driver.get(local ? served.address + url.slice(local.length) : url);
    if (!local) {
      await this.driver.executeScript([`(${keepConsole})();`, ...this.before].join('\n'));
    }
    await this.showTouch();
  }
  showTouch() {
    return this.touch && this.evaluate(() => window.dispatchEvent(new PointerEvent('pointerdown', { pointerType: 'touch' })));
  }
  async reload() {
    await this.goto(await this.driver.getCurrentUrl());
  }
  // The page of the next load has no mark of this one.
  async waitForNavigation({ timeout = 30000 } = {}) {
    await this.evaluate(() => { window.skewbloxOldPage = true; });
    await this.waitForFunction(() => !window.skewbloxOldPage && document.readyState === 'complete', { timeout });
    if (!(await this.driver.getCurrentUrl()).startsWith(this.browser.site.address)) {
      await this.driver.executeScript([`(${keepConsole})();`, ...this.before].join('\n'));
    }
  }
  title() {
    return this.driver.getTitle();
  }

  // The window's outer size less its frame and the browser's bar gives the page's size.
  async setViewport({ width, height, hasTouch = false }) {
    const window = this.driver.manage().window();
    for (let tries = 0; tries < 3; ++tries) {
      const [innerWidth, innerHeight] = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
      if (innerWidth === width && innerHeight === height) {
        break;
      }
      const outer = await window.getRect();
      await window.setRect({ x: 0, y: 0, width: outer.width + width - innerWidth, height: outer.height + height - innerHeight });
      await sleep(100);
    }
    const [innerWidth, innerHeight] = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
    if (innerWidth !== width || innerHeight !== height) {
      throw new WindowSizeError(`MiniBrowser's window keeps its page at ${innerWidth} x ${innerHeight}, not ${width} x ${height}`);
    }
    this.touch = hasTouch;
    await this.showTouch();
  }
  async close() {
    await this.driver.get('about:blank');
    this.browser.page = null;
  }
}

export class WebDriverBrowser {
  static async launch({ pageAddress, site, limitMs }) {
    const port = await freePort();
    const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], { stdio: ['ignore', 'ignore', 'pipe'] });
    let driverError = '';
    driverProcess.stderr.on('data', chunk => { driverError += chunk; });
    // Not left behind by a run that ends without closing the browser.
    process.once('exit', () => driverProcess.kill());
    const started = new Promise((resolve, reject) => {
      driverProcess.once('error', reject);
      driverProcess.once('spawn', resolve);
    });
    await started;
    const end = Date.now() + limitMs;
    for (;;) {
      const up = await fetch(`http://127.0.0.1:${port}/status`).then(response => response.ok, () => false);
      if (up) {
        break;
      }
      if (Date.now() > end || driverProcess.exitCode !== null) {
        driverProcess.kill();
        throw new Error(`WebKitWebDriver did not answer within ${limitMs} ms: ${driverError}`);
      }
      await sleep(100);
    }
    const args = ['--automation'];
    let driver;
    try {
      driver = await new Builder().usingServer(`http://127.0.0.1:${port}`)
        .withCapabilities({ browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { args } }).build();
    } catch (failure) {
      driverProcess.kill();
      throw failure;
    }
    const browser = new WebDriverBrowser(driver, driverProcess, pageAddress, new SiteServer(site));
    await browser.site.start();
    return browser;
  }

  constructor(driver, driverProcess, pageAddress, site) {
    this.driver = driver;
    this.driverProcess = driverProcess;
    this.pageAddress = pageAddress;
    this.site = site;
    this.page = null;
  }
  async version() {
    const capabilities = await this.driver.getCapabilities();
    return `${capabilities.get('browserName')} ${capabilities.get('browserVersion')} (WebKitGTK)`;
  }
  // One window plays one page at a time, as the checks do.
  async newPage() {
    this.page = new Page(this);
    return this.page;
  }
  async pages() {
    return this.page ? [this.page] : [];
  }
  async close() {
    try {
      await this.driver.quit();
    } finally {
      this.driverProcess.kill();
      await this.site.stop();
    }
  }
}
