// What stands between a page and the device, in a real browser: the token
// (a page opened without it says how to open it, in the person's language),
// the wait after wrong codes, and the journal that brings back the data set
// of a server that was killed. Each test has a server of its own.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import { panelForEachTest, enter, enterCode, mainPage, openMenu, valueOf } from './support.mjs';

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
    await panel.shot('no-token', stranger);
  } finally {
    await context.close();
  }
});

test('after three wrong codes the next waits, and the page says how long', async () => {
  await openMenu(page, 'Write Locking');
  for (const code of [1111, 1112, 1113]) await enterCode(page, 'ACCESS CODE', code);
  const row = mainPage(page).locator('.entry', { has: page.getByText('ACCESS CODE', { exact: true }) });
  await row.getByRole('button', { name: 'Enter code…' }).click();
  await page.locator('dialog#code').getByLabel('Code').fill('1114');
  await page.locator('dialog#code').getByRole('button', { name: 'OK' }).click();
  // Said at the entry, as every refused edit is.
  await row.getByText(/^Too many wrong codes: the next code can be entered in \d+ s\.$/).waitFor();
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
  await notice().filter({ hasText: 'The data set was restored.' }).waitFor();
  await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
  assert.match(await valueOf(page, 'PROCPARALOWFLOWCUTHYST'), /^65/);
  panel.page = page;
});
