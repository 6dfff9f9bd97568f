// What the browser tests share: `ddhost serve` of the build on a free
// loopback port, Debian's chromium driven by playwright-core, and the steps a
// person takes on the page, found by the texts on the screen.
//   DDHOST=build/bin/ddhost SHOTS=build/web-tests node --test
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { after, before, beforeEach } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { chromium } from 'playwright-core';

export const ddhost = process.env.DDHOST || path.resolve('../build/bin/ddhost');
export const shots = process.env.SHOTS || path.resolve('../build/web-tests');
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

// The panel that serves each address, so that a step taken on a page asks
// that page's server.
const served = new Map();
const panelOf = (page) => served.get(new URL(page.url()).origin + '/');

// A server and a browser for one file of tests.
export class Panel {
  async start() {
    mkdirSync(shots, { recursive: true });
    await this.serve();
    this.browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
    this.context = await this.browser.newContext({ viewport: { width: 1200, height: 760 }, acceptDownloads: true });
    this.page = await this.open();
  }

  // A server of its own: the data set at its defaults and a new device, its
  // journal in a state folder of its own (files of tests run in parallel).
  // `address` is the panel's, `token` the one it printed; `port` one it had
  // before (a server started again where a tab is still open), else a free one.
  async serve(port = 0) {
    this.state ??= mkdtempSync(path.join(os.tmpdir(), 'ddhost-web-'));
    this.server = spawn(ddhost, ['serve', '--port', String(port)],
      { stdio: ['ignore', 'pipe', 'inherit'], env: { ...process.env, ...this.env, XDG_STATE_HOME: this.state } });
    [this.address, this.token] = await new Promise((resolve, reject) => {
      let out = '';
      this.server.stdout.on('data', (chunk) => {
        out += chunk;
        const found = /(http:\/\/127\.0\.0\.1:\d+\/)#token=([0-9a-f]+)/.exec(out);
        if (found) resolve([found[1], found[2]]);
      });
      this.server.on('error', reject);
      this.server.on('exit', (code) => reject(new Error(`ddhost serve ended (${code}) before it served`)));
    });
    served.set(this.address, this);
  }

  async stopServer() {
    if (this.server && this.server.exitCode === null) {
      const ended = new Promise((resolve) => this.server.on('exit', resolve));
      this.server.kill('SIGINT');
      assert.equal(await ended, 0, 'ddhost serve ends cleanly on SIGINT');
    }
  }

  async stop() {
    await this.browser?.close();
    await this.stopServer();
    if (this.state) rmSync(this.state, { recursive: true, force: true });
  }

  // The server stopped cleanly and started again on the same state folder
  // (a journal it kept of changes not saved is on offer), every tab closed;
  // the panel opened anew. Answers its page.
  async startAgain() {
    for (const page of this.context.pages()) await page.close();
    await this.stopServer();
    await this.serve();
    this.page = await this.open();
    return this.page;
  }

  // A new server (a new device, the data set at its defaults, no journal: a
  // clean stop keeps unsaved changes for the next start) and every tab
  // closed; the panel opened anew.
  async restart() {
    for (const page of this.context.pages()) await page.close();
    await this.stopServer();
    if (this.state) rmSync(this.state, { recursive: true, force: true });
    this.state = undefined;
    await this.serve();
    this.page = await this.open();
  }

  // A new tab of the panel, loaded: opened by the address with the token in
  // its fragment, as a person opens it (the page keeps the token and takes
  // it out of the address); `hash` the view it shows ("#/ROOT/MENU").
  async open(hash = '') {
    const page = await this.context.newPage();
    page.on('pageerror', (error) => { throw error; });
    await page.goto(`${this.address}#token=${this.token}${hash ? '&' + hash.slice(1) : ''}`);
    await page.waitForFunction(() => Number(document.body.dataset.refreshes || 0) > 0);
    return page;
  }

  // The data set back to its defaults (the device stays as it is), the
  // other tabs closed and the panel loaded anew in English.
  async reset() {
    for (const page of this.context.pages()) if (page !== this.page) await page.close();
    // A run the test before left going would refuse the reset ("busy").
    await this.noRunGoing();
    const reset = await this.api('reset', { dropChanges: true });
    assert.equal(reset.status(), 200, await reset.text());
    await this.page.goto(this.address);
    // Loaded first: a page still drawing would keep its tree's open nodes again.
    await this.page.waitForFunction(() => Number(document.body.dataset.refreshes || 0) > 0);
    await this.page.evaluate(() => localStorage.clear());
    await this.page.reload();
    await this.page.waitForFunction(() => Number(document.body.dataset.refreshes || 0) > 0);
  }

  // A request of the API with the token, as a script sends it. The server
  // closes a connection that has waited 3 s for its next request, as its
  // Keep-Alive header says; Node's agent keeps offering it until it hears
  // of the close, so a request sent at that moment meets a reset, unread.
  // Such a request is sent once more, as a browser does.
  api(route, body) {
    const options = { headers: { Authorization: `Bearer ${this.token}` }, maxRetries: 1 };
    return body === undefined ? this.page.request.get(this.address + 'api/' + route, options)
      : this.page.request.post(this.address + 'api/' + route, { ...options, data: body });
  }

  // Waits until no run goes on. A run that outlasts the server's wait for
  // its end (1.5 s) is answered as running and goes on after the page has
  // drawn that answer; a change sent meanwhile is refused ("busy").
  async noRunGoing() {
    const ended = async () => (await (await this.api('run')).json()).state !== 'running';
    assert.ok(await until(ended), 'a run still goes on');
  }

  // Gives each side a tag, as a script does (`online`: the device's, which
  // the questions name; `offline`: the data set's, which file names take),
  // and loads the page anew, which the header then shows.
  async tagSides(tags) {
    for (const [mode, value] of Object.entries(tags)) {
      const answer = await this.api('values', { name: 'phys_tag_desc', value, mode, lang: 'en' });
      assert.equal(answer.status(), 200, await answer.text());
      await this.noRunGoing();  // else the next change is refused, and the page reloaded follows the run
    }
    await this.page.reload();
    await this.page.waitForFunction(() => Number(document.body.dataset.refreshes || 0) > 0);
  }

  shot(name, page = this.page) {
    return page.screenshot({ path: path.join(shots, `panel-${name}.png`) });
  }
}

// The hooks of a file of tests: one browser for the file, and before each
// test the data set at its defaults (fresh: a server of its own, a new
// device too). Answers the panel; its `page` is the present test's.
// `env`: what the server's environment holds beside the test's.
export function panelForEachTest({ fresh, env = {} }) {
  const panel = new Panel();
  panel.env = env;
  before(() => panel.start());
  after(() => panel.stop());
  beforeEach(() => (fresh ? panel.restart() : panel.reset()));
  return panel;
}

// The browser's save dialog (showSaveFilePicker) as a page meets it, in this
// tab now and in each page it loads next: 'cancel' (the person cancels it:
// it rejects with AbortError), 'save' (a file written: its name and text
// kept in window.savedFile), or 'none' (a browser without it, which offers
// a download).
export async function saveDialog(page, outcome) {
  const install = (how) => {
    if (how === 'none') {
      window.showSaveFilePicker = undefined;
      return;
    }
    window.showSaveFilePicker = async ({ suggestedName }) => {
      if (how === 'cancel') throw new DOMException('The user aborted a request.', 'AbortError');
      const chunks = [];
      return { name: suggestedName, createWritable: async () => ({
        write: async (data) => { chunks.push(await new Blob([data]).text()); },
        close: async () => { window.savedFile = { name: suggestedName, text: chunks.join('') }; },
      }) };
    };
  };
  await page.addInitScript(install, outcome);
  await page.evaluate(install, outcome);
}

// Waits until `holds()` answers true, by steps; answers whether it did. The
// bound of 60 s only stops a test gone wrong (a busy machine stretches
// every step).
export async function until(holds) {
  for (const end = Date.now() + 60000; Date.now() < end; await sleep(100)) {
    if (await holds()) return true;
  }
  return holds();
}

export const refreshes = (page) => page.evaluate(() => Number(document.body.dataset.refreshes || 0));

// Does what `act` does and waits until the page has read the server again,
// by a read that began after the act began (one under way already may have
// read the server before the act changed anything), and no read is under
// way: a read chained behind it (a poll that saw the change counter move,
// as a refused change moves it too) draws the page anew, and a node found
// on the page drawn before is then gone.
export async function andRefresh(page, act) {
  const before = await page.evaluate(() => Number(document.body.dataset.readsBegun || 0));
  await act();
  await page.waitForFunction((n) => {
    const shown = Number(document.body.dataset.refreshes || 0);
    return shown > n && shown === Number(document.body.dataset.readsBegun || 0);
  }, before);
}

export const tree = (page) => page.locator('#tree');
export const mainPage = (page) => page.locator('#page');
export const entryLabels = (page) => mainPage(page).locator('.entry .label').evaluateAll(
  (labels) => labels.map((l) => l.firstChild.textContent));

// Opens the menus of the tree one below the other, by their labels.
export async function openMenu(page, ...labels) {
  let scope = tree(page);
  for (const label of labels) {
    const item = scope.getByRole('treeitem', { name: label, exact: true }).first();
    const name = await item.getAttribute('data-item');
    await andRefresh(page, () => item.locator(':scope > .node').click());
    await page.waitForFunction((n) => document.querySelector('#page').dataset.menu === n, name);
    scope = tree(page).locator(`[role="treeitem"][data-item="${name}"]`).first();
  }
}

// Types a value into a variable's field, as a person does (then Tab). These
// edits return once the edit's run has ended too: the page's refresh may
// come first, and the next change would be refused while it goes on.
export async function enter(page, label, value) {
  await andRefresh(page, async () => {
    const field = mainPage(page).getByLabel(label, { exact: true });
    await field.fill(String(value));
    await field.press('Tab');
  });
  await panelOf(page).noRunGoing();
}

export async function choose(page, label, option) {
  await andRefresh(page, () => mainPage(page).getByLabel(label, { exact: true }).selectOption({ label: option }));
  await panelOf(page).noRunGoing();
}

// The value a variable's entry shows; the entry's value once it shows `text`
// (a run that outlasts the server's wait for its end changes the page later).
export const valueOf = (page, name) => mainPage(page).locator(`[data-item="${name}"] .value`).textContent();
export const valueShown = (page, name, text) => mainPage(page).locator(`[data-item="${name}"] .value`, { hasText: text });

// What the notice says, once it says `text` (without its close button). The
// page writes it when the server's answer reaches it, which may be after a
// script sees the change, or after the page's refresh; one that says how an
// action ended hides after 8 s, and is read all the same.
export async function noticeSays(page, text) {
  await page.locator('#notice > span', { hasText: text }).waitFor({ state: 'attached' });
  return page.locator('#notice > span').textContent();
}

// A sub-menu entry of the page shown, by its label.
export const subMenu = (page, label) => mainPage(page).locator('.submenu a')
  .filter({ hasText: new RegExp(`^${label.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`) });

// Follows the page's sub-menu entries one below the other, by their labels:
// each click once the page the one before leads to is drawn (a sub-menu may
// hold one of its own label, which is another page).
export async function openSubMenus(page, ...labels) {
  for (const label of labels) {
    const before = await mainPage(page).getAttribute('data-menu');
    await subMenu(page, label).click();
    await page.waitForFunction((m) => document.querySelector('#page').dataset.menu !== m, before);
  }
}

export const runDialog = (page) => page.locator('dialog#run');
export const runButton = (page, name) => runDialog(page).getByRole('button', { name, exact: true });

// Starts the totalizer's reset on its offline page and answers its question:
// the method then waits a second by itself, and this returns while it waits.
export async function totalizerResetWaits(page) {
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
  await mainPage(page).getByLabel('Totalizer Mode', { exact: true }).selectOption({ label: 'Reset' });
  await runDialog(page).locator('.message', { hasText: 'The totalizer will be reset. Are you sure?' }).waitFor();
  // Watched for from before the click: the wait is shown for a second.
  const waiting = runDialog(page).getByText('Please wait (1 s)…').waitFor();
  await runButton(page, 'OK').click();
  await waiting;
}

// Clicks a button of the run dialog and waits until the run has come to the
// state named (asking: a question other than the one answered; done).
export async function press(page, name, state) {
  // The dialog shown first: the question it asks is the one answered.
  await runButton(page, name).waitFor();
  const before = await runDialog(page).getAttribute('data-question');
  await runButton(page, name).click();
  await page.waitForFunction(([s, answered]) => {
    const dialog = document.querySelector('dialog#run');
    return dialog.dataset.state === s && (s !== 'asking' || dialog.dataset.question !== answered);
  }, [state, before]);
}

// An upload's question before its first write, in the run dialog.
export const uploadQuestion = (page) => runDialog(page).locator('.question.upload');

// Starts an upload from the toolbar and confirms its question with Send;
// returns once the run asks its first step (Step by step) or has ended.
// `upload` and `send`: the buttons' texts in the page's language.
export async function upload(page, { upload = 'Upload: write the data set to the device', send = 'Send' } = {}) {
  await page.getByRole('button', { name: upload, exact: true }).click();
  await uploadQuestion(page).waitFor();
  await press(page, send, await page.locator('#stepwise').isChecked() ? 'asking' : 'done');
}

export async function closeRun(page) {
  await andRefresh(page, () => runButton(page, 'Close').click());
}

// After a change a script made (the API): waits until its run has ended.
// Every page follows a run that outlasts the server's wait for its end in
// the run dialog; the page's dialog is then closed before its next action,
// whenever it appears.
export async function scriptedRunEnded(panel, page = panel.page) {
  await panel.noRunGoing();
  await page.addLocatorHandler(runButton(page, 'Close'), () => runButton(page, 'Close').click(), { times: 1 });
}

// Enters a code through the access-code dialog of the variable's entry;
// `button` its button's text in the page's language.
export async function enterCode(page, label, code, button = 'Enter code…') {
  await entry(page, label).getByRole('button', { name: button }).click();
  const dialog = page.locator('dialog#code');
  await dialog.getByLabel('Code').fill(String(code));
  await andRefresh(page, () => dialog.getByRole('button', { name: 'OK' }).click());
  await panelOf(page).noRunGoing();
}

// What holds the focus as a screen reader names it: the first line of its
// accessibility tree ('- textbox "Preset Value": "12.5"'); "nothing" where
// it fell to the page's body.
export async function focused(page) {
  const active = page.locator('*:focus');
  if (!(await active.count())) return 'nothing';
  return (await active.first().ariaSnapshot()).split('\n')[0];
}

// What `read` (run in the page) answers of the one node the locator finds,
// as the page shows it. Playwright finds the node first and reads it after,
// and the page may draw itself anew between the two (the end of a refresh an
// action left, a poll that saw a change): the node read is then out of the
// document (`read` answers null for it), and is found again.
async function readShown(locator, read) {
  let value = null;
  await until(async () => (value = await locator.evaluate(read)) !== null);
  return value;
}

// Whether the focus is on the one node the locator finds.
export const holdsFocus = (locator) => readShown(locator,
  (node) => (node.isConnected ? node === document.activeElement : null));

// Where the one node the locator finds is in the window ({x, y, width,
// height, top, right, bottom, left}; all 0 while it is hidden).
export const boxOf = (locator) => readShown(locator,
  (node) => (node.isConnected ? node.getBoundingClientRect().toJSON() : null));

// Asserts that the focus is on what the locator finds (a person's way to it:
// its role and name, within the entry of its label), and names what holds
// it otherwise.
export async function assertFocus(page, locator, what) {
  const has = (await locator.count()) === 1 && await holdsFocus(locator);
  assert.ok(has, `${what}: the focus is on ${await focused(page)}`);
}

// The entry of a page by its label, as the page shows it.
export const entry = (page, label) => mainPage(page).locator('.entry', { has: page.getByText(label, { exact: true }) });

// The row of a variable in a run dialog's table of changed values.
export const changed = (page, name) => runDialog(page).locator(`table.changes tr[data-item="${name}"]`);
export const changeCells = (page, name) => changed(page, name).locator('td').allTextContents();

// The page as it prints (A4, as a person's Print dialog gives it), kept
// beside the screenshots, and the text of each printed page as Debian's
// pdftotext reads it.
export async function printedPages(page, name) {
  const file = path.join(shots, `panel-${name}.pdf`);
  await page.pdf({ path: file, format: 'A4' });
  const text = execFileSync('pdftotext', ['-layout', '-enc', 'UTF-8', file, '-'], { encoding: 'utf8' });
  return text.split('\f').filter((p) => p.trim() !== '');
}

// What axe-core finds on the page as shown (its experimental rules too, such
// as label-content-name-mismatch): [{id, impact, nodes: [target]}]. Its
// source is evaluated through the browser's protocol, which the page's
// Content-Security-Policy does not govern.
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
export async function accessibilityViolations(page) {
  if (!(await page.evaluate(() => Boolean(window.axe)))) await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const result = await window.axe.run(document, { rules: { 'label-content-name-mismatch': { enabled: true } } });
    return result.violations.map((v) => ({ id: v.id, impact: v.impact, nodes: v.nodes.map((n) => n.target.join(' ')) }));
  });
}
