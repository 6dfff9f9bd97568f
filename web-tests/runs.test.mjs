// Methods and edits that run in a real browser: the device's access on the
// online pages and the data set's on the offline ones, a method's message
// answered or aborted, a method's refusal, a delay that ends by itself, and
// a run that a reloaded page and a second tab take up and answer. Each test
// has a server of its own: a new device, the data set at its defaults.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  panelForEachTest, andRefresh, assertFocus, changed, choose, closeRun, enter, enterCode, entry, mainPage, noticeSays,
  openMenu, press, openSubMenus, runDialog, subMenu, totalizerResetWaits, valueOf, valueShown,
} from './support.mjs';

const panel = panelForEachTest({ fresh: true });
let page;
beforeEach(() => { page = panel.page; });

const totalizerUnit = () => mainPage(page).getByLabel('Unit (Totalizer)', { exact: true });
const deviceValues = async () => (await (await panel.api('device')).json()).values;

test("the device's access rules the online pages, the data set's the offline ones", async () => {
  await openMenu(page, 'Write Locking');
  await enterCode(page, 'ACCESS CODE', 1);
  // A wrong code: what became of it, not that it was written.
  const notAccepted = 'ACCESS CODE: code not accepted: the device is locked.';
  assert.equal(await noticeSays(page, notAccepted), notAccepted);
  await valueShown(page, 'HMISTATELOCKING', /^LOCKED/).waitFor();  // the device locked itself
  await openMenu(page, 'ONLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
  assert.equal(await totalizerUnit().count(), 0, 'no edit control while the device is locked');
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
  assert.equal(await totalizerUnit().count(), 1, 'the data set keeps its own access');
  await panel.shot('locked');

  await openMenu(page, 'Write Locking');
  await enterCode(page, 'ACCESS CODE', 2917);
  const accepted = 'ACCESS CODE: code accepted: the device is open at service level.';
  assert.equal(await noticeSays(page, accepted), accepted);
  await valueShown(page, 'HMISTATELOCKING', /^ACCESS SERVICE/).waitFor();
  await openMenu(page, 'ONLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
  assert.equal(await totalizerUnit().count(), 1, 'editable in service access');
  await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)');
  assert.equal(await subMenu(page, 'SERVICEANALYSIS').count(), 0, "the data set's access is not the device's");
  assert.doesNotMatch(await page.content(), /2917/, 'the code is not shown');
});

// A unit list whose labels repeat (gal twice, bbl six times) tells its
// options apart by what the module gives: their codes, where their helps say
// nothing more.
test('a list tells apart options that share a label', async () => {
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
  const texts = await totalizerUnit().locator('option').allTextContents();
  assert.ok(texts.includes('gal (1048)') && texts.includes('gal (1049)'), texts.join(' | '));
  assert.equal(new Set(texts).size, texts.length, `no two options read alike: ${texts.join(' | ')}`);
  assert.ok(texts.includes('l'), 'a label of its own stays as it is');
});

// A code entered on the data set's page: one row an entry, in order, with
// the page's language, what the notice says and the data set's access after.
const dataSetCodes = [
  { code: 1, says: 'ACCESS CODE: code not accepted: the data set is locked.', state: /^LOCKED/ },
  { lang: 'de', code: 2917, button: 'Code eingeben…', label: 'CODE EINGABE',
    says: 'CODE EINGABE: Code angenommen: Der Datensatz ist auf Serviceebene freigegeben.', state: /^ZUGRIFF SERVICE/ },
  { lang: 'en', code: 0, says: 'ACCESS CODE: the data set is locked.', state: /^LOCKED/ },
  { code: 2917, says: 'ACCESS CODE: code accepted: the data set is open at service level.', state: /^ACCESS SERVICE/ },
];

test('the access code entered into the data set says what became of the data set\'s access, and opens its service entries',
  async () => {
    const serviceBlock = () => subMenu(page, 'Service & Analysis');
    await openMenu(page, 'Device');
    assert.equal(await serviceBlock().count(), 0, 'no service block without service access');
    await openMenu(page, 'Access Code');
    // Enter on a sub-menu's link opens its page, the focus on its title.
    await subMenu(page, 'ACCESS CODE').focus();
    await andRefresh(page, () => page.keyboard.press('Enter'));
    await assertFocus(page, mainPage(page).getByRole('heading', { name: 'ACCESS CODE', exact: true }), 'the page opened');
    const device = await deviceValues();
    for (const c of dataSetCodes) {
      if (c.lang) await andRefresh(page, () => page.locator('#language').selectOption(c.lang));
      await enterCode(page, c.label || 'ACCESS CODE', c.code, c.button);
      assert.equal(await noticeSays(page, c.says), c.says, `code ${c.code}`);
      await valueShown(page, 'HMISTATELOCKING', c.state).waitFor();
      if (c.lang === 'de') await panel.shot('access-code-de');
    }
    assert.deepEqual(await deviceValues(), device, 'the device is as it was');
    await openMenu(page, 'Device');
    await serviceBlock().waitFor();
    assert.doesNotMatch(await page.content(), /2917/, 'the code is not shown');
    await panel.shot('access-code');
  });

async function factoryReset() {
  await openMenu(page, 'Device');
  await openSubMenus(page, 'Master Reset', 'Master Reset');
  await mainPage(page).locator('[data-method="method_phys_factory_reset_params"]').click();
  await runDialog(page).locator('.message', { hasText: 'Factory Reset' }).waitFor();
}

for (const [choice, written] of [['OK', true], ['Abort', false]]) {
  test(`a factory reset shows its message and ${written ? 'writes its code on OK' : 'writes nothing on Abort'}`,
    async () => {
      await factoryReset();
      if (written) await panel.shot('method-dialog');
      await press(page, choice, 'done');
      const dialog = await runDialog(page).textContent();
      assert.match(dialog, written ? /Factory Reset: done/ : /Factory Reset: aborted by you/);
      assert.equal(/Factory Reset: written \(taken\)/.test(dialog), written, dialog);
      assert.doesNotMatch(dialog, /phys_factory_reset|write_/, 'no internal names');
      // The act is the device's: the data set keeps no code of it.
      assert.equal(await changed(page, 'phys_factory_reset').count(), written ? 1 : 0,
        'the code written to the device, none put into the data set');
      if (written) {
        const cells = runDialog(page).locator('table.changes').first().locator('tr[data-item="phys_factory_reset"] td');
        assert.deepEqual(await cells.allTextContents(), ['Factory Reset', 'no value', 'Factory Reset']);
      }
      await panel.shot(`factory-reset-${choice.toLowerCase()}`);
      await closeRun(page);
      // The focus is back on the method's button.
      await assertFocus(page, entry(page, 'Factory Reset').getByRole('button', { name: 'Run' }), 'the dialog closed');
    });
}

test("a local limit edited out of order is refused with the method's message and its shadow value returns", async () => {
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 1 - Analog Input', 'Output Limits');
  const value = () => valueOf(page, 'func1_AI_lo_lo_lim_local');
  const before = await value();
  // One form shown and edited, where the display format (".0e") would give
  // "-3e+38" and the edit format ("%G") "-3.4E+38": the shortest that reads
  // back as the float, in the person's decimal separator.
  for (const [lang, text] of [['de', '-3,4e+38'], ['en', '-3.4e+38']]) {
    await andRefresh(page, () => page.locator('#language').selectOption(lang));
    assert.equal(await value(), text, lang);
    assert.equal(await mainPage(page).locator('#edit-func1_AI_lo_lo_lim_local').inputValue(), text, lang);
  }
  assert.equal(before, '-3.4e+38');
  await enter(page, 'Lower Limit Warning', 5);
  const field = mainPage(page).getByLabel('Lower Limit Alarm', { exact: true });
  await field.fill('10');
  await field.press('Tab');
  await runDialog(page).locator('.message', { hasText: 'Limit value is invalid' }).waitFor();
  await panel.shot('limit-refused');
  await press(page, 'OK', 'done');
  assert.match(await runDialog(page).textContent(), /Lower Limit Alarm: (done|ended by the method itself: “Limit value is invalid)/,
    'the method named by its variable');
  await closeRun(page);
  assert.equal(await value(), before);
});

test('a delay keeps the dialog until the run has gone on, then the run ends', async () => {
  await totalizerResetWaits(page);
  await panel.shot('delay');
  await page.waitForFunction(() => document.querySelector('dialog#run').dataset.state === 'done');
  // The method always ends through its abort path, by its own design: the
  // end says that the reset reached the device and was done, and names
  // each write by what it did.
  const said = await runDialog(page).textContent();
  assert.match(said, /Totalizer Mode: Reset sent to the device and done/);
  assert.doesNotMatch(said, /ended by the method itself/);
  assert.match(said, /Reset: written \(taken\)/);
  assert.match(said, /Totalizer Value: written \(taken\)/, 'the switch back to Totalize');
  assert.doesNotMatch(await runDialog(page).textContent(), /func2_TOT/, 'no internal names');
  await closeRun(page);
});

test('a run goes on through a reload and a second tab, and either answers it', async () => {
  await factoryReset();
  await page.reload();
  await runDialog(page).locator('.message', { hasText: 'Factory Reset' }).waitFor();
  const other = await panel.open('#/DTM_write_locking');
  const otherDialog = runDialog(other);
  await otherDialog.locator('.message', { hasText: 'Factory Reset' }).waitFor();
  // While the run asks, the other pages read: the tree and the values are there.
  assert.ok(await other.locator('#tree [role="treeitem"]').count() > 5);
  assert.match(await other.locator('[data-item="HMISTATELOCKING"] .value').textContent(), /^ACCESS CUSTOMER/);
  await panel.shot('second-tab', other);
  await otherDialog.getByRole('button', { name: 'OK', exact: true }).click();
  await other.waitForFunction(() => document.querySelector('dialog#run').dataset.state === 'done');
  // The first page follows (it polls once a second; the default bound of 30 s only stops a test gone wrong).
  await page.waitForFunction(() => document.querySelector('dialog#run').dataset.state === 'done');
  assert.match(await runDialog(page).textContent(), /Factory Reset: done/);
  await other.close();
  await closeRun(page);
});

test('a run abandoned by every page still ends: a later page aborts it', async () => {
  await factoryReset();
  await page.close();
  page = await panel.open();
  await runDialog(page).locator('.message', { hasText: 'Factory Reset' }).waitFor();
  await press(page, 'Abort', 'done');
  assert.match(await runDialog(page).textContent(), /Factory Reset: aborted/);
  await closeRun(page);
  panel.page = page;
});

test('a variable without a value shows none, and an enumeration chosen in German takes its value', async () => {
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
  assert.equal(await valueOf(page, 'func2_TOT_mode_tot'), 'no value');
  assert.equal(await mainPage(page).locator('#edit-func2_TOT_mode_tot').inputValue(), '', 'no option chosen');
  await andRefresh(page, () => page.getByLabel('Language').selectOption('de'));
  assert.equal(await valueOf(page, 'func2_TOT_mode_tot'), 'kein Wert');
  await choose(page, 'Betriebsart', 'Nur positive Werte');
  assert.equal(await valueOf(page, 'func2_TOT_mode_tot'), 'Nur positive Werte');
});
