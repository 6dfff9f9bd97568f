// The menus and their values in a real browser, as a person reads and edits
// them: the tree and its keys, the address of a page, the search, the
// languages (the panel's own words too), values in their formats, a decimal
// comma, no value, validity, and a window of 800 × 800.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  panelForEachTest, andRefresh, assertFocus, boxOf, choose, enter, enterCode, entryLabels, mainPage, openMenu, tree, valueOf,
} from './support.mjs';

const panel = panelForEachTest({ fresh: false });
let page;
beforeEach(() => { page = panel.page; });

const focused = () => page.evaluate(() => {
  const item = document.activeElement.closest('[role="treeitem"]');
  return item ? item.dataset.item : document.activeElement.tagName;
});
const search = () => page.getByRole('combobox', { name: 'Search' });
const expanded = (name) => tree(page).locator(`[role="treeitem"][data-item="${name}"]`).first()
  .getAttribute('aria-expanded');

test('the tree opens at the root menus and a menu shows its entries in order', async () => {
  const roots = await tree(page).locator('[aria-level="1"] > .node').allTextContents();
  assert.deepEqual(roots.map((r) => r.replace(/^[▸▾]/, '')),
    ['ONLINE', 'OFFLINE', 'Diagnosis', 'RESET', 'Write Locking', 'Simulation', 'Device']);
  await openMenu(page, 'Write Locking');
  assert.deepEqual(await entryLabels(page),
    ['Write Locking', 'HW Write Protection', 'ACCESS CODE', 'DEF.PRIVATE CODE', 'STATUS ACCESS']);
  assert.match(await mainPage(page).locator('.mode').textContent(), /^Device: what is done here goes to the device$/);
  await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
  assert.match(await mainPage(page).locator('.mode').textContent(), /^Data set: what is done here stays in the data set$/);
  console.log(`a page's refresh: ${await page.evaluate(() => document.body.dataset.refreshMs)} ms`);
  await panel.shot('tree');
});

test("German: the device's labels and the panel's own words, and no menu accelerator's marker anywhere", async () => {
  await openMenu(page, 'Device');
  await andRefresh(page, () => page.getByLabel('Language').selectOption('de'));
  await page.getByRole('heading', { name: 'Gerät' }).waitFor();
  for (const name of ['Upload: Datensatz in das Gerät schreiben', 'Download: Gerät in den Datensatz lesen',
    'Datensatz speichern', 'Datensatz laden', 'Als CSV exportieren', 'Werte auf Standardwerte zurücksetzen']) {
    assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1, name);
  }
  assert.equal(await page.getByText('Datensatz: Was hier getan wird, bleibt im Datensatz', { exact: true }).count(), 1);
  await openMenu(page, 'Schreibverriegelung');
  assert.ok((await entryLabels(page)).includes('CODE EINGABE'));
  assert.match(await mainPage(page).locator('.entry.read-only .mark').first().textContent(), /schreibgeschützt/);
  assert.equal(await mainPage(page).getByRole('button', { name: 'Code eingeben…' }).count(), 2);
  // "&" marks an accelerator and is never shown; "&&" is one "&".
  const text = await page.locator('body').innerText();
  assert.doesNotMatch(text, /&\S|&&/, 'no accelerator marker');
  await panel.shot('german');
  await andRefresh(page, () => page.getByLabel('Sprache').selectOption('en'));
});

test('the tree follows the tree pattern: arrow keys, Home, End and Enter, and the focus stays', async () => {
  await tree(page).getByRole('treeitem', { name: 'ONLINE', exact: true }).focus();
  assert.equal(await focused(), 'DTM_online_menu');
  assert.equal(await expanded('DTM_online_menu'), 'true', 'the page shown is open');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await expanded('DTM_online_menu'), 'false');
  assert.equal(await focused(), 'DTM_online_menu');
  await page.keyboard.press('ArrowDown');
  assert.equal(await focused(), 'DTM_offline_menu');
  assert.equal(await expanded('DTM_offline_menu'), 'false');
  await page.keyboard.press('ArrowRight');
  assert.equal(await expanded('DTM_offline_menu'), 'true');
  await page.keyboard.press('ArrowRight');
  assert.equal(await focused(), 'VH_S_Matrix_offline', 'to the first child');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await focused(), 'DTM_offline_menu', 'to the parent');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await expanded('DTM_offline_menu'), 'false', 'closed');
  await page.keyboard.press('End');
  assert.equal(await focused(), 'Menu_S_Device');
  await page.keyboard.press('Home');
  assert.equal(await focused(), 'DTM_online_menu');
  await page.keyboard.press('End');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp');
  assert.equal(await focused(), 'DTM_write_locking');
  await andRefresh(page, () => page.keyboard.press('Enter'));
  await page.getByRole('heading', { name: 'Write Locking' }).waitFor();
  assert.equal(await focused(), 'DTM_write_locking', 'the focus stays on the node');
  assert.equal(await tree(page).locator('[aria-selected="true"]').getAttribute('data-item'), 'DTM_write_locking');
  assert.equal(await tree(page).locator('[tabindex="0"]').count(), 1, 'one tab stop');
});

test('the address names the page: the back button returns to it and a bookmark opens it', async () => {
  await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
  const address = page.url();
  assert.match(address, /#\/DTM_offline_menu\/VH_S_Matrix_offline\/ProcPara_Menu1$/);
  await openMenu(page, 'Write Locking');
  await andRefresh(page, () => page.goBack());
  await page.getByRole('heading', { name: 'PROCESSPARAMETER' }).waitFor();
  const second = await panel.open(address.slice(panel.address.length));
  await second.getByRole('heading', { name: 'PROCESSPARAMETER' }).waitFor();
  assert.equal(await second.locator('#tree [aria-selected="true"]').getAttribute('data-item'), 'ProcPara_Menu1');
  await second.close();
});

test('the search finds an item by its label in another language and opens its page with the entry marked', async () => {
  await search().fill('betriebsdichte');
  const result = page.locator('#results [role="option"]').first();
  await result.waitFor();
  assert.match(await result.textContent(), /OPERATN\. DENSITY/);
  assert.match(await result.locator('.where').textContent(), /OFFLINE › Standard View/);
  await andRefresh(page, () => result.click());
  await page.getByRole('heading', { name: 'PROCESSPARAMETER' }).waitFor();
  assert.equal(await mainPage(page).locator('.entry.highlight').getAttribute('data-item'), 'PROCPARAFIXOPNDENSITY');
  await assertFocus(page, mainPage(page).getByLabel('OPERATN. DENSITY', { exact: true }), 'the result chosen');
  // By name, with the keys.
  await search().fill('phys_tag_desc');
  await search().press('Enter');
  // The list drawn for Enter, the focus moved to its first result (a list
  // drawn while typing leaves the focus in the field).
  await page.waitForFunction(() => document.activeElement?.matches('#results [role="option"]'));
  await andRefresh(page, () => page.keyboard.press('Enter'));
  await page.getByRole('heading', { name: 'PROFIBUS' }).waitFor();
  assert.equal(await mainPage(page).locator('.entry.highlight').getAttribute('data-item'), 'phys_tag_desc');
  await assertFocus(page, mainPage(page).getByRole('textbox', { name: 'TAG', exact: true }), 'the result chosen by keys');
  assert.equal(await valueOf(page, 'phys_tag_desc'), 'no value', 'a variable without a value says so');
  assert.equal(await mainPage(page).getByLabel('TAG', { exact: true }).inputValue(), '');
  await panel.shot('search');
});

test('values in their formats; a decimal comma in German; what is no number is refused, never changed', async () => {
  await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
  const density = () => valueOf(page, 'PROCPARAFIXOPNDENSITY');
  const field = () => mainPage(page).locator('#edit-PROCPARAFIXOPNDENSITY');
  assert.equal(await density(), '1.0000 kg/l');
  assert.equal(await field().inputValue(), '1.0000');
  assert.equal(await valueOf(page, 'PROCPARAFIXOPNTEMPERATURE'), '293.15', 'a float in its format, not 293.1499938964844');
  await andRefresh(page, () => page.getByLabel('Language').selectOption('de'));
  assert.equal(await density(), '1,0000 kg/l');
  assert.equal(await field().inputValue(), '1,0000');
  await enter(page, 'BETRIEBSDICHTE', '12,5');
  assert.equal(await density(), '12,5000 kg/l', '12,5 is twelve and a half, not 125');
  await enter(page, 'BETRIEBSDICHTE', '12.5');
  const error = mainPage(page).locator('[data-item="PROCPARAFIXOPNDENSITY"] .error');
  assert.match(await error.textContent(), /Dezimalkomma/);
  assert.equal(await density(), '12,5000 kg/l', 'the refused input changed nothing');
  assert.equal(await field().inputValue(), '12.5', 'what was typed stays to be mended');
  await enter(page, 'BETRIEBSDICHTE', 'zwölf');
  // The refusal drawn (a refresh the edit before left may end the wait first).
  await error.filter({ hasText: /keine Zahl/ }).waitFor();
  assert.equal(await error.textContent(), '"zwölf" ist keine Zahl: BETRIEBSDICHTE erwartet eine Zahl');
  await panel.shot('decimal-comma');
  await andRefresh(page, () => page.getByLabel('Sprache').selectOption('en'));
});

test("changing the totalizer's channel changes the unit list of its total", async () => {
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
  const units = () => mainPage(page).getByLabel('Unit (Totalizer)', { exact: true }).locator('option').allTextContents();
  assert.ok((await units()).includes('m³'));
  await choose(page, 'Channel', 'CALC. MASS FLOW');
  const massUnits = await units();
  assert.ok(!massUnits.includes('m³') && massUnits.includes('kg'), massUnits.join(', '));
  await panel.shot('channel');
});

test('an invalid item disappears and returns with the value that rules it', async () => {
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 1 - Analog Input', 'Fail Safe Mode');
  const value = () => mainPage(page).locator('[data-item="func1_AI_FSafeValue"]');
  // Each drawn as the choice leaves it (a refresh the change before left may
  // end the wait for the page's first).
  await choose(page, 'Fail Safe Mode', 'Storing last valid Output Value.');
  await value().waitFor({ state: 'detached' });
  await panel.shot('invalid');
  await choose(page, 'Fail Safe Mode', 'Default value is used as output value.');
  await value().waitFor();
});

test("a refused code shows the checker's words and never the code", async () => {
  await openMenu(page, 'Device', 'Access Code');
  await mainPage(page).locator('.submenu a', { hasText: 'ACCESS CODE' }).click();
  await mainPage(page).getByRole('heading', { name: 'ACCESS CODE' }).waitFor();
  await enterCode(page, 'ACCESS CODE', 123456);
  const error = mainPage(page).locator('[data-item="HMIACCESSCODE"] .error');
  assert.equal(await error.textContent(),
    'ACCESS CODE is a code: it takes whole numbers from 0 to 9999');
  assert.doesNotMatch(await page.content(), /123456/, 'the refused code is not shown');
  await panel.shot('refused');
});

test('at 800 × 800 the edit column, the messages and the dialogs are in the window', async () => {
  await page.setViewportSize({ width: 800, height: 800 });
  try {
    await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
    for (const box of await mainPage(page).locator('.entry .control').evaluateAll(
      (controls) => controls.map((c) => c.getBoundingClientRect().toJSON()))) {
      assert.ok(box.right <= 800 && box.width > 60, JSON.stringify(box));
    }
    const field = mainPage(page).locator('input[type="text"]').last();
    await field.scrollIntoViewIfNeeded();
    await andRefresh(page, async () => {
      await field.fill('not a number');
      await field.press('Tab');
    });
    const notice = page.locator('#notice');
    const error = mainPage(page).locator('.entry .error');
    await error.waitFor();
    const box = await boxOf(error);
    assert.ok(box.height > 0 && box.y >= 0 && box.y + box.height <= 800 && box.x + box.width <= 800,
      JSON.stringify(box));
    assert.ok(await notice.isHidden() || (await boxOf(notice)).y < 100);
    await panel.shot('800');
  } finally {
    await page.setViewportSize({ width: 1200, height: 760 });
  }
});

test('a second tab follows the values the first one changes', async () => {
  await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
  const other = await panel.open(page.url().slice(panel.address.length));
  await enter(page, 'OFFVAL.LF-CUTOFF', '80');
  assert.equal(await valueOf(page, 'PROCPARALOWFLOWCUTHYST'), '80 %');
  // It polls once a second (the default bound of 30 s only stops a test gone wrong).
  await other.waitForFunction(() => document.querySelector('[data-item="PROCPARALOWFLOWCUTHYST"] .value')
    .textContent === '80 %');
  await other.close();
});
