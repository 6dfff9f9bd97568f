// The panel says what happened, and the focus stays where a person goes on,
// as each test below names it. Each test has a server of its own: a new
// device, the data set at its defaults.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  panelForEachTest, andRefresh, enter, enterCode, entry, focused, mainPage, noticeSays, openMenu, openSubMenus,
  runDialog, scriptedRunEnded, until, valueShown,
} from './support.mjs';

const panel = panelForEachTest({ fresh: true });
let page;
let sent;
beforeEach(async () => {
  page = panel.page;
  // The device's tag and the data set's, as the questions and file names
  // name them.
  for (const [mode, value] of [['online', 'FT-101'], ['offline', 'DATASET-7']]) {
    const answer = await panel.api('values', { name: 'phys_tag_desc', value, mode, lang: 'en' });
    assert.equal(answer.status(), 200, await answer.text());
    await panel.noRunGoing();
  }
  await page.reload();
  await page.waitForFunction(() => Number(document.body.dataset.refreshes || 0) > 0);
  sent = [];
  page.on('request', (request) => {
    if (request.method() === 'POST' && /\/api\/(values|run|compare\/take)$/.test(request.url())) {
      sent.push([request.url().replace(/.*\/api\//, ''), request.postDataJSON()]);
    }
  });
});

const question = () => page.locator('dialog#ask');
const confirmed = () => sent.filter(([, body]) => body.confirmed);
const compareLink = () => page.getByRole('link', { name: 'Compare with the device' });
const takeButton = (name, text) => mainPage(page).locator(`tr[data-item="${name}"]`).getByRole('button', { name: text });
const theNotice = () => page.locator('#notice');
const masterReset = () => openMenu(page, 'Device').then(() => openSubMenus(page, 'Master Reset', 'Master Reset'));
const method = (name) => mainPage(page).locator(`[data-method="${name}"]`);

// Waits (boundedly) until the focus is on what the locator finds: it is put
// there once the action's answer has been drawn.
async function focusComesTo(locator, what) {
  const has = async () => (await locator.count()) === 1 && locator.evaluate((node) => node === document.activeElement);
  assert.ok(await until(has), `${what}: the focus is on ${await focused(page)}`);
}

async function processParameters() {
  await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
}

test('the access state is left out of the comparison', async () => {
  // The tags differ (set above) ...
  await andRefresh(page, () => compareLink().click());
  const summary = () => mainPage(page).locator('p.summary').textContent();
  const before = await summary();
  assert.match(before, /^Differences: \d+$/);
  // ... and the device locked, the data set open: their access states too,
  // which are no difference.
  await openMenu(page, 'Write Locking');
  await enterCode(page, 'ACCESS CODE', 1);
  await valueShown(page, 'HMISTATELOCKING', /^LOCKED/).waitFor();
  await andRefresh(page, () => compareLink().click());
  assert.equal(await summary(), before);
  await mainPage(page).getByLabel('Only differences').uncheck();
  await mainPage(page).locator('tr[data-item="PROCPARAFIXOPNDENSITY"]').waitFor();
  assert.equal(await mainPage(page).locator('tr[data-item^="HMISTATELOCKING"]').count(), 0);
  assert.equal(await mainPage(page).getByText('STATUS ACCESS').count(), 0);
});
