// What stands between a page and the device, in a real browser: the token
// (carried in the address's fragment and kept per tab and origin, never in a
// cookie; a page opened without it says how to open it, in the person's
// language), the wait after wrong codes, the journal that brings back the
// data set of a server that was killed or stopped with unsaved changes, and
// a server that went away. Each test has a server of its own.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import {
  Panel, panelForEachTest, enter, enterCode, mainPage, openMenu, totalizerResetWaits, valueOf,
} from './support.mjs';

const panel = panelForEachTest({ fresh: true });
let page;
beforeEach(() => { page = panel.page; });

const notice = () => page.locator('#notice');

test('a page opened without the token says how to open it, in its language', async () => {
  const context = await panel.browser.newContext();
  try {
    const stranger = await context.newPage();
    await stranger.goto(panel.address);
    await stranger.locator('#notice', { hasText: 'Open that address.' }).waitFor();
    await stranger.evaluate(() => localStorage.setItem('panel.lang', 'de'));
    await stranger.reload();
    await stranger.locator('#notice', { hasText: 'Bitte diese Adresse öffnen.' }).waitFor();
    const refused = await stranger.request.get(panel.address + 'api/values');
    assert.equal(refused.status(), 401);
    // The token in a query (where logs keep it) opens nothing.
    await stranger.goto(`${panel.address}?token=${panel.token}`);
    await stranger.locator('#notice', { hasText: 'Bitte diese Adresse öffnen.' }).waitFor();
    await panel.shot('no-token', stranger);
  } finally {
    await context.close();
  }
});

test('the page works from the address with the token in its fragment, after a reload too, and sets no cookie', async () => {
  assert.ok(!page.url().includes(panel.token), 'the token is taken out of the address');
  await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
  await enter(page, 'OFFVAL.LF-CUTOFF', 64);
  await page.reload();
  await page.waitForFunction(() => Number(document.body.dataset.refreshes || 0) > 0);
  assert.match(await valueOf(page, 'PROCPARALOWFLOWCUTHYST'), /^64/);
  assert.equal(await page.locator('#notice.failed').count(), 0);
  assert.deepEqual(await panel.context.cookies(), [], 'no cookie carries the token');

  // A second panel on the same module, on another port, in the same
  // browser: each tab keeps its own server's token, and both work; the
  // second keeps no journal (the first holds it) and says so.
  const other = new Panel();
  try {
    other.state = panel.state;
    await other.serve();
    other.state = undefined;  // the first's: left to it
    const second = await panel.context.newPage();
    await second.goto(`${other.address}#token=${other.token}`);
    await second.waitForFunction(() => Number(document.body.dataset.refreshes || 0) > 0);
    await second.locator('#notice', { hasText: 'Another panel on this module keeps its journal' }).waitFor();
    await page.reload();
    await page.waitForFunction(() => Number(document.body.dataset.refreshes || 0) > 0);
    assert.equal(await page.locator('#notice.failed').count(), 0, 'the first still works');
    assert.equal(await second.getByText('Open that address', { exact: false }).count(), 0, 'the second works');
    assert.deepEqual(await panel.context.cookies(), []);
    await second.close();
  } finally {
    await other.stop();
  }
});

// A start after a crash while a thousand crash journals wait: the server
// serves as a second panel does, keeping none, and the page says why; with
// a thousand of clean stops beside them, that a clean stop keeps nothing
// either.
test('a panel that finds a thousand journals waiting serves, keeps none and says so', async () => {
  const full = new Panel();
  try {
    await full.serve();
    const edited = await fetch(`${full.address}api/values`, {
      method: 'POST', headers: { Authorization: `Bearer ${full.token}`, 'Content-Type': 'application/json' },
      body: JSON.stringify({ name: 'phys_tag_desc', value: 'TAG-K' }),
    });
    assert.equal(edited.status, 200);
    const ended = new Promise((resolve) => full.server.on('exit', resolve));
    full.server.kill('SIGKILL');
    await ended;
    const folder = path.join(full.state, 'ddhost');
    const journal = readdirSync(folder).find((name) => /^[^.]+\.json$/.test(name));
    assert.ok(journal, 'the crash left its journal');
    const text = readFileSync(path.join(folder, journal));
    const stem = journal.slice(0, -'.json'.length);
    for (const kind of ['left', 'unsaved']) {
      for (let n = 1; n <= 1000; ++n) writeFileSync(path.join(folder, `${stem}.${n === 1 ? kind : `${kind}-${n}`}.json`), text);
    }
    await full.serve();
    const tab = await panel.context.newPage();
    await tab.goto(`${full.address}#token=${full.token}`);
    await tab.waitForFunction(() => Number(document.body.dataset.refreshes || 0) > 0);
    const said = tab.locator('#notice', { hasText: '1000 journals of earlier runs wait already: this panel keeps none' });
    await said.waitFor();
    assert.match(await said.textContent(), /Nor can a clean stop keep it: too many journals of stopped runs wait already\./);
    await tab.close();
    assert.deepEqual(readFileSync(path.join(folder, journal)), text, 'the crash\'s journal where it was');
  } finally {
    await full.stop();
  }
});

// The server's wait goes by the steady clock. A code entered after the wait
// has passed (a slow step) is judged, and the next waits twice as long: the
// codes go on until one comes within the wait, however long a step takes.
test('after three wrong codes the next waits, and the page says how long', async () => {
  await openMenu(page, 'Write Locking');
  for (const code of [1111, 1112, 1113]) await enterCode(page, 'ACCESS CODE', code);
  const row = mainPage(page).locator('.entry', { has: page.getByText('ACCESS CODE', { exact: true }) });
  // Said at the entry, as every refused edit is.
  const waitSaid = row.getByText(/^Too many wrong codes: the next code can be entered in [1-9][0-9]? s\.$/);
  for (let code = 1114; !(await waitSaid.count()); ++code) await enterCode(page, 'ACCESS CODE', code);
  await panel.shot('code-wait');
});

test('the data set of a killed server is offered and restored', async () => {
  await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
  await enter(page, 'OFFVAL.LF-CUTOFF', 65);
  const killed = new Promise((resolve) => panel.server.on('exit', resolve));
  panel.server.kill('SIGKILL');
  await killed;
  for (const open of panel.context.pages()) await open.close();
  await panel.serve();
  page = await panel.open();
  const dialog = page.locator('dialog#ask');
  await dialog.getByText('The panel did not end cleanly last time', { exact: false }).waitFor();
  await panel.shot('journal', page);
  await dialog.getByRole('button', { name: 'Restore', exact: true }).click();
  await notice().filter({ hasText: 'The data set was restored.' }).waitFor({ state: 'attached' });
  await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
  assert.match(await valueOf(page, 'PROCPARALOWFLOWCUTHYST'), /^65/);
  panel.page = page;
});

// The server started again on its port: the tab open on it says to open the
// new address, and takes it when it is pasted there (only the fragment
// changes): the new token replaces the one kept, and the page reads anew.
test('a clean stop with unsaved changes keeps them; the tab left open takes the new address and offers them',
  async () => {
    await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
    await enter(page, 'OFFVAL.LF-CUTOFF', 63);
    const stopped = new Promise((resolve) => panel.server.on('exit', resolve));
    panel.server.kill('SIGTERM');
    assert.equal(await stopped, 0);
    // The open page says the server is gone, in its language.
    await page.locator('#notice', { hasText: 'The panel\'s server does not answer' }).waitFor();
    const old = panel.token;
    await panel.serve(new URL(panel.address).port);
    assert.notEqual(panel.token, old);
    await page.locator('#notice', { hasText: 'Open that address.' }).waitFor();
    await page.goto(`${panel.address}#token=${panel.token}`);
    const dialog = page.locator('dialog#ask');
    await dialog.getByText('with changes not saved to a file', { exact: false }).waitFor();
    assert.ok(!page.url().includes(panel.token), 'the token is taken out of the address');
    await dialog.getByRole('button', { name: 'Restore', exact: true }).click();
    await notice().filter({ hasText: 'The data set was restored.' }).waitFor({ state: 'attached' });
    // The page it showed, with the value restored.
    await page.waitForFunction(() => /^63/.test(document.querySelector('#page [data-item="PROCPARALOWFLOWCUTHYST"] .value')
      ?.textContent));
    await panel.shot('new-address', page);
    assert.equal(await page.locator('#notice.failed').count(), 0);
  });

// A journal on offer is never written over: a second clean stop with
// changes not saved keeps its own beside the first, and the page lists
// both, each restored or discarded by its own buttons.
test('two clean stops with unsaved changes keep both, and the page lists each', async () => {
  const dialog = () => page.locator('dialog#ask');  // the present page's
  const editAndStartAgain = async (value) => {
    await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
    await enter(page, 'OFFVAL.LF-CUTOFF', value);
    for (const open of panel.context.pages()) await open.close();
    await panel.stopServer();
    await panel.serve();
    page = await panel.open();
  };
  await editAndStartAgain(61);
  await dialog().getByText('with changes not saved to a file', { exact: false }).waitFor();
  await page.keyboard.press('Escape');  // neither restored nor discarded: still on offer
  await editAndStartAgain(62);
  await dialog().getByText('Earlier runs of the panel kept 2 data sets.', { exact: false }).waitFor();
  const lines = dialog().getByRole('listitem');
  assert.equal(await lines.count(), 2);
  await panel.shot('journals', page);
  // The one written first (61) discarded; the other (62) restored.
  await lines.first().getByRole('button', { name: 'Discard' }).click();
  await page.waitForFunction(() => document.querySelectorAll('dialog#ask li').length === 1);
  await lines.first().getByRole('button', { name: 'Restore' }).click();
  await notice().filter({ hasText: 'The data set was restored.' }).waitFor({ state: 'attached' });
  await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
  assert.match(await valueOf(page, 'PROCPARALOWFLOWCUTHYST'), /^62/);
  // Restored, not saved: the header says so, as the next clean stop keeps it.
  await page.locator('#sides .unsaved', { hasText: 'changes not saved to a file' }).waitFor();
  assert.deepEqual((await (await panel.api('journal')).json()).journals, []);
  panel.page = page;
});

test('a page whose server stopped says so in its language', async () => {
  await page.locator('#language').selectOption('de');
  const stopped = new Promise((resolve) => panel.server.on('exit', resolve));
  panel.server.kill('SIGINT');
  await stopped;
  await page.locator('#notice', { hasText: 'Der Server der Bedienung antwortet nicht' }).waitFor();
  assert.equal(await page.getByText('Failed to fetch').count(), 0);
});

// A run the page follows by itself (a method's wait) when its server is
// killed: the page says the server is gone, and throws nothing (the tests
// fail on any error the page leaves unhandled).
test('a run followed when its server is killed says the server is gone', async () => {
  await totalizerResetWaits(page);
  const killed = new Promise((resolve) => panel.server.on('exit', resolve));
  panel.server.kill('SIGKILL');
  await killed;
  await notice().filter({ hasText: 'The panel\'s server does not answer' }).waitFor();
});
