// The device panel in a real browser: Debian's chromium driven by
// playwright-core, against `ddhost serve` of the build on a free loopback
// port. One server and one browser for every scenario; each scenario starts
// from the defaults and saves a screenshot into the build folder.
//   DDHOST=build/bin/ddhost SHOTS=build/web-tests node --test
import { after, before, beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

const ddhost = process.env.DDHOST || path.resolve('../build/bin/ddhost');
const shots = process.env.SHOTS || path.resolve('../build/web-tests');
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

let server;
let address;
let browser;
let page;

function startServer() {
  return new Promise((resolve, reject) => {
    server = spawn(ddhost, ['serve', '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(out);
      if (found) resolve(found[0]);
    });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`ddhost serve ended (${code}) before it served`)));
  });
}

before(async () => {
  mkdirSync(shots, { recursive: true });
  address = await startServer();
  browser = await chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox'] });
  page = await browser.newPage({ viewport: { width: 1200, height: 760 } });
  page.on('pageerror', (error) => { throw error; });
});

after(async () => {
  await browser?.close();
  if (server && server.exitCode === null) {
    const ended = new Promise((resolve) => server.on('exit', resolve));
    server.kill('SIGINT');
    assert.equal(await ended, 0, 'ddhost serve ends cleanly on SIGINT');
  }
});

const refreshes = () => page.evaluate(() => Number(document.body.dataset.refreshes || 0));

// Does what `act` does and waits until the page has re-read the module.
async function andRefresh(act) {
  const before = await refreshes();
  await act();
  await page.waitForFunction((n) => Number(document.body.dataset.refreshes || 0) > n, before);
}

beforeEach(async () => {
  await page.request.post(address + 'api/reset', { data: {} });
  await page.goto(address);
  await page.waitForFunction(() => Number(document.body.dataset.refreshes || 0) > 0);
});

const tree = () => page.locator('#tree');
const mainPage = () => page.locator('#page');
const entryLabels = () => mainPage().locator('.entry .label').allTextContents();

async function openMenu(...labels) {
  for (const label of labels) await tree().getByRole('button', { name: label, exact: true }).click();
}

async function enter(label, value) {
  await andRefresh(async () => {
    await mainPage().getByLabel(label, { exact: true }).fill(String(value));
    await mainPage().getByLabel(label, { exact: true }).press('Tab');
  });
}

async function choose(label, option) {
  await andRefresh(() => mainPage().getByLabel(label, { exact: true }).selectOption({ label: option }));
}

const shot = (name) => page.screenshot({ path: path.join(shots, `panel-${name}.png`) });

// A sub-menu entry of the page shown, by its label.
const subMenu = (label) => mainPage().locator('.submenu button')
  .filter({ hasText: new RegExp(`^${label.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`) });

const runDialog = () => page.locator('dialog#run');
const runButton = (name) => runDialog().getByRole('button', { name, exact: true });

// Enters a code through the access-code dialog of the variable's entry.
async function enterCode(label, code) {
  const row = mainPage().locator('.entry', { has: page.getByText(label, { exact: true }) });
  await row.getByText('Enter code…', { exact: true }).click();
  const dialog = page.locator('dialog#code');
  await dialog.getByLabel('Code').fill(String(code));
  await andRefresh(() => dialog.getByRole('button', { name: 'OK' }).click());
}

// Clicks a button of the run dialog and waits until the run has come to the
// state named (asking, done).
async function press(name, state) {
  await runButton(name).click();
  await page.waitForFunction((s) => document.querySelector('dialog#run').dataset.state === s, state);
}

async function closeRun() {
  await andRefresh(() => runButton('Close').click());
}

// The row of a variable in the run dialog's table of changed values.
const changed = (name) => runDialog().locator(`table.changes tr[data-item="${name}"]`);

test('the tree opens at the root menus and a menu shows its entries in order', async () => {
  const roots = await tree().locator(':scope > ul > li > button').allTextContents();
  assert.deepEqual(roots, ['ONLINE', 'OFFLINE', 'Diagnosis', 'RESET', 'Write Locking', 'Simulation', '&Device']);
  await openMenu('Write Locking');
  assert.deepEqual(await entryLabels(),
    ['Write Locking', 'HW Write Protection', 'ACCESS CODE', 'DEF.PRIVATE CODE', 'STATUS ACCESS']);
  console.log(`refresh of the whole tree: ${await page.evaluate(() => document.body.dataset.refreshMs)} ms`);
  await shot('tree');
});

test('switching to German shows the German labels', async () => {
  await openMenu('Write Locking');
  await andRefresh(() => page.getByLabel('Language').selectOption('de'));
  await page.getByRole('heading', { name: 'Schreibverriegelung' }).waitFor();
  assert.ok((await entryLabels()).includes('CODE EINGABE'));
  assert.equal(await tree().getByRole('button', { name: 'Schreibverriegelung', exact: true }).count(), 1);
  await shot('german');
  await andRefresh(() => page.getByLabel('Language').selectOption('en'));
});

test('locked and service access change what is editable and which service entries appear', async () => {
  const serviceEntry = () => mainPage().getByRole('button', { name: 'SERVICE&ANALYSIS' });
  await openMenu('Write Locking');
  await enterCode('ACCESS CODE', 1);
  assert.match(await page.locator('#notice').textContent(), /UpdateAccessCode ran/);
  assert.match(await mainPage().locator('[data-item="HMISTATELOCKING"] .value').textContent(), /^LOCKED/);
  await openMenu('ONLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
  assert.equal(await mainPage().getByLabel('Unit (Totalizer)', { exact: true }).count(), 0, 'no edit control when locked');
  await openMenu('OFFLINE', 'Standard View (manufacturer specific table)');
  assert.equal(await serviceEntry().count(), 0);
  await shot('locked');

  await openMenu('Write Locking');
  await enterCode('ACCESS CODE', 2917);
  assert.match(await mainPage().locator('[data-item="HMISTATELOCKING"] .value').textContent(), /^ACCESS SERVICE/);
  await openMenu('OFFLINE', 'Standard View (manufacturer specific table)');
  await serviceEntry().waitFor();
  await openMenu('ONLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
  assert.equal(await mainPage().getByLabel('Unit (Totalizer)', { exact: true }).count(), 1, 'editable in service access');
  await shot('service');
});

test("changing the totalizer's channel changes the unit list of its total", async () => {
  await openMenu('ONLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
  const units = () => mainPage().getByLabel('Unit (Totalizer)', { exact: true }).locator('option').allTextContents();
  assert.ok((await units()).includes('m³'));
  await choose('Channel', 'CALC. MASS FLOW');
  const massUnits = await units();
  assert.ok(!massUnits.includes('m³') && massUnits.includes('kg'), massUnits.join(', '));
  await shot('channel');
});

test('an invalid item disappears and returns with the value that rules it', async () => {
  await openMenu('ONLINE', 'Vortex Flow Measuring System', 'Function Block 1 - Analog Input', 'Fail Safe Mode');
  const value = () => mainPage().locator('[data-item="func1_AI_FSafeValue"]');
  await choose('Fail Safe Mode', 'Storing last valid Output Value.');
  assert.equal(await value().count(), 0);
  await shot('invalid');
  await choose('Fail Safe Mode', 'Default value is used as output value.');
  assert.equal(await value().count(), 1);
});

test("a refused bad value shows the API's error", async () => {
  await openMenu('Write Locking');
  await enterCode('ACCESS CODE', 123456);
  const error = mainPage().locator('[data-item="HMIACCESSCODE"] .error');
  assert.equal(await error.textContent(), 'ACCESS CODE (HMIACCESSCODE) is a code: it takes whole numbers from 0 to 9999');
  assert.doesNotMatch(await page.content(), /123456/, 'the refused code is not shown');
  await shot('refused');
});

test('entering the service access code through the access-code dialog makes the service-only entries appear', async () => {
  const serviceBlock = () => subMenu('Service && Analysis');
  await openMenu('&Device');
  assert.equal(await serviceBlock().count(), 0, 'no service block without service access');
  await openMenu('Access Code');
  await subMenu('ACCESS CODE').click();
  await enterCode('ACCESS CODE', 2917);
  assert.match(await mainPage().locator('[data-item="HMISTATELOCKING"] .value').textContent(), /^ACCESS SERVICE/);
  await openMenu('&Device');
  await serviceBlock().waitFor();
  assert.doesNotMatch(await page.content(), /2917/, 'the code is not shown');
  await shot('access-code');
});

for (const [choice, written] of [['OK', true], ['Abort', false]]) {
  test(`a factory reset shows its message and ${written ? 'writes its code on OK' : 'writes nothing on Abort'}`, async () => {
    await openMenu('&Device');
    for (let level = 0; level < 2; ++level) await subMenu('Master Reset').click();
    await mainPage().locator('[data-method="method_phys_factory_reset_params"]').click();
    await runDialog().locator('.message', { hasText: 'Factory Reset' }).waitFor();
    if (written) await shot('method-dialog');
    await press(choice, 'done');
    const dialog = await runDialog().textContent();
    assert.match(dialog, written ? /Factory Reset: ended/ : /Factory Reset: aborted/);
    assert.equal(/Written: write_phys_factory_reset/.test(dialog), written, dialog);
    assert.equal(await changed('phys_factory_reset').count(), written ? 1 : 0, 'the code put');
    await shot(`factory-reset-${choice.toLowerCase()}`);
    await closeRun();
  });
}

test('a local limit edited out of order is refused with the method\'s message and its shadow value returns', async () => {
  await openMenu('OFFLINE', 'Vortex Flow Measuring System', 'Function Block 1 - Analog Input', 'Output Limits');
  const value = () => mainPage().locator('[data-item="func1_AI_lo_lo_lim_local"] .value').textContent();
  const before = await value();
  await enter('Lower Limit Warning', 5);
  const field = mainPage().getByLabel('Lower Limit Alarm', { exact: true });
  await field.fill('10');
  await field.press('Tab');
  await runDialog().locator('.message', { hasText: 'Limit value is invalid' }).waitFor();
  await shot('limit-refused');
  await press('OK', 'done');
  await closeRun();
  assert.equal(await value(), before);
});

// The device's access state before and after the transfer, from the table of
// all its values.
async function lockedBeforeAndAfter() {
  await runDialog().getByText('Every value of the device, before and after').click();
  const [, before, after] = await runDialog().locator('table.all-values tr[data-item="HMISTATELOCKING"] td').allTextContents();
  assert.match(before, /^LOCKED/, 'locked before');
  assert.match(after, /^LOCKED/, 'locked after');
}

// An upload from a device in the access state the code sets; answers the
// value the device shows before and after.
async function upload(code, act) {
  await openMenu('Write Locking');
  await enterCode('ACCESS CODE', code);
  const locking = await mainPage().locator('[data-item="HMISTATELOCKING"] .value').textContent();
  await page.getByRole('button', { name: 'Upload to device' }).click();
  await runDialog().getByText(/^Next: pre-action: uploadVariablesPreWriteActions/).waitFor();
  await act();
  return locking;
}

test('an upload from a locked device completes and the device ends in the access state it started in', async () => {
  const locking = await upload(1, async () => {
    await press('Next step', 'asking');
    await press('Next step', 'asking');
    await runDialog().getByText(/^Next: 1\. /).waitFor();
    for (let entry = 1; entry <= 8; ++entry) await press('Next step', 'asking');
    await shot('transfer');
    await press('Run to the end', 'done');
  });
  assert.match(locking, /^LOCKED/);
  assert.match(await runDialog().textContent(), /Transfer done\./);
  assert.equal(await changed('HMISTATELOCKING').count(), 0, 'the access state is as it was');
  await lockedBeforeAndAfter();
  await shot('upload-done');
  await closeRun();
  assert.match(await mainPage().locator('[data-item="HMISTATELOCKING"] .value').textContent(), /^LOCKED/);
});

test('an upload aborted after the unlock restores the access state', async () => {
  await upload(1, async () => {
    await press('Next step', 'asking');
    await runDialog().getByText(/^Next: pre-action: meth_write_limits/).waitFor();
    await press('Abort', 'done');
  });
  const dialog = await runDialog().textContent();
  assert.match(dialog, /Transfer aborted\./);
  assert.match(dialog, /abort method: uploadVariablesPostWriteActions \(ended\)/);
  assert.equal(await changed('HMISTATELOCKING').count(), 0, 'the access state is as it was');
  await lockedBeforeAndAfter();
  await shot('upload-aborted');
  await closeRun();
});
