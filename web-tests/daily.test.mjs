// A day's work on one device, as a person does it with keyboard and mouse:
// an upload that respects the device (write locking stops it with the
// reason; what has no value is left out), a search by words in two
// languages, the focus in a question that cannot be undone, the skip link
// to the tree, a notice that covers no control, a page asked for right
// after a language change, and the printed report's fields. Each test has a
// server of its own.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  panelForEachTest, andRefresh, printedPages, closeRun, enter, mainPage, openMenu, openSubMenus, press, runDialog,
  upload, uploadQuestion,
} from './support.mjs';

const panel = panelForEachTest({ fresh: true });
let page;
beforeEach(() => { page = panel.page; });

const button = (name) => page.getByRole('button', { name, exact: true });

// Starts an upload, confirms its question (which names what has no value)
// and runs it to its end.
async function uploadToTheEnd() {
  await upload(page);
  await press(page, 'Run to the end', 'done');
}

const deviceValues = async () => (await (await panel.api('device')).json()).values;
const dataSetValues = async () => (await (await panel.api('values')).json()).values;

test('an upload to a write-locked device stops at once with the reason and leaves the data set as it was', async () => {
  // Write Locking On at the device, through its online page.
  await openMenu(page, 'Write Locking');
  const locking = mainPage(page).getByLabel('Write Locking', { exact: true });
  await andRefresh(page, () => locking.selectOption({ label: 'On' }));
  await panel.noRunGoing();
  assert.deepEqual((await deviceValues()).phys_write_locking, { int: 0 });
  const dataSetBefore = await dataSetValues();
  const deviceBefore = await deviceValues();

  await uploadToTheEnd();
  const dialog = runDialog(page);
  const reason = await dialog.locator('p.outcome').first().textContent();
  assert.equal(reason, 'Write Locking is On on the device: switch it off there, then upload again');
  assert.match(await dialog.locator('.written').textContent(), /^Writes the device took before the stop: 0 of \d+\.$/);
  const steps = await dialog.locator('.steps li').allTextContents();
  assert.ok(!steps.some((s) => /^\d+\. .*\(refused\)/.test(s)), `no entry was sent: ${steps.join(' | ')}`);
  await panel.shot('upload-write-locked');
  await closeRun(page);
  assert.deepEqual(await dataSetValues(), dataSetBefore, 'the data set took nothing from the upload');
  assert.deepEqual(await deviceValues(), deviceBefore, 'the device kept its values');

  // In German, the same reason in German words with the device's own label.
  await andRefresh(page, () => page.getByLabel('Language').selectOption('de'));
  await button('Upload: Datensatz in das Gerät schreiben').click();
  assert.match(await uploadQuestion(page).locator('.message').textContent(),
    /^Den Datensatz in das Gerät TAG \(kein Wert\) schreiben\? \d+ Schreibvorg(ang geht|änge gehen) an das Gerät\.$/);
  // Where the device would stop it, said before it begins.
  assert.match(await uploadQuestion(page).locator('.stop').textContent(), /^Das Gerät würde ihn ablehnen: /);
  await press(page, 'Senden', 'asking');
  await press(page, 'Bis zum Ende ausführen', 'done');
  assert.match(await runDialog(page).locator('p.outcome').first().textContent(),
    /^\S.* ist im Gerät auf \S+: dort ausschalten, dann erneut hochladen$/);
});

// The upload's question counts every write the upload sends, its own
// actions' too, and names what those write: the analog input's limit its
// pre-action takes from the data set's local value. Its end counts the same.
test("an upload's question counts every write it sends and names its actions' writes", async () => {
  const set = await panel.api('values', { name: 'func1_AI_hi_lim_local', value: '100', lang: 'en' });
  assert.equal(set.status(), 200, await set.text());
  await panel.noRunGoing();
  await button('Upload: write the data set to the device').click();
  await uploadQuestion(page).waitFor();
  const asked = Number((await uploadQuestion(page).locator('.message').textContent())
    .match(/ (\d+) writes go to it\.$/)[1]);
  const actions = await uploadQuestion(page).locator('ul.actions li').allTextContents();
  assert.ok(actions.some((a) => a.startsWith('Upper Limit Warning (Function block 1): 100')), actions.join(' | '));
  await press(page, 'Send', 'asking');
  await press(page, 'Run to the end', 'done');
  assert.equal(await runDialog(page).locator('.written').textContent(), `Writes the device took: ${asked} of ${asked}.`);
  assert.deepEqual((await (await panel.api('device')).json()).values.func1_AI_hi_lim, { float: 100 });
  await closeRun(page);
});

test('an upload leaves what has no value out, names it, and the device keeps its own', async () => {
  const before = await deviceValues();
  assert.equal(before.phys_tag_desc, undefined, 'the new device has no TAG either');
  await uploadToTheEnd();
  const dialog = runDialog(page);
  assert.match(await dialog.locator('p.outcome').first().textContent(), /^Transfer done\.$/);
  const leftOut = await dialog.locator('.skipped li').allTextContents();
  for (const label of ['TAG', 'UNIT TEMPERATURE']) assert.ok(leftOut.includes(label), leftOut.join(', '));
  // The writes the device took are those the question counted.
  const [took, of] = (await dialog.locator('.written').textContent()).match(/^Writes the device took: (\d+) of (\d+)\.$/)
    .slice(1);
  assert.equal(took, of);
  const tagStep = (await dialog.locator('.steps li').allTextContents()).find((s) => /\. TAG — /.test(s));
  assert.match(tagStep, /no value \(left out: no value\)$/);
  await panel.shot('upload-anyway');
  await closeRun(page);
  const after = await deviceValues();
  assert.equal(after.phys_tag_desc, undefined, 'no TAG "0" was written');
  assert.deepEqual(after.func1_AI_channel, before.func1_AI_channel, 'no channel 0 was written');
});

// Every word of the query, in any order and case, in either language.
for (const [lang, query, label] of [['en', 'cut LOW flow', 'Low Flow Cut Off'],
  ['de', 'schleichm einpkt', 'Einpkt. Schleichm.']]) {
  test(`a search by several words finds the item (${lang}: "${query}") with its page path as the tree names it`,
    async () => {
      if (lang !== 'en') await andRefresh(page, () => page.getByLabel('Language').selectOption(lang));
      await page.locator('#search').fill(query);
      const result = page.locator('#results [role="option"]', { has: page.getByText(label, { exact: true }) })
        .first();
      await result.waitFor();
      const where = await result.locator('.where').textContent();
      const [root, ...rest] = where.split(' › ');
      assert.ok(rest.length > 0, where);
      const rootItem = page.locator('#tree [role="treeitem"][aria-level="1"] > .node', { hasText: root });
      assert.equal(await rootItem.count() > 0, true, `the tree names the root ${root}`);
      await andRefresh(page, () => result.click());
      assert.ok((await mainPage(page).locator('.entry .label').allTextContents()).some((l) => l.startsWith(label)));
    });
}

test('a question that cannot be undone has the focus on Abort, and Enter does not confirm it', async () => {
  await openMenu(page, 'Device');
  await openSubMenus(page, 'Master Reset', 'Master Reset');
  await mainPage(page).locator('[data-method="method_phys_factory_reset_params"]').click();
  await runDialog(page).locator('.message', { hasText: 'Factory Reset' }).waitFor();
  const question = runDialog(page).locator('.question');
  assert.match(await question.getAttribute('class'), /destructive/);
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Abort');
  // Enter on OK confirms nothing: the page says so, and the run still asks
  // the same question (the API says; and the end below, that nothing was sent).
  const asked = (await (await panel.api('run')).json()).question.id;
  await runDialog(page).getByRole('button', { name: 'OK', exact: true }).focus();
  await page.keyboard.press('Enter');
  await runDialog(page).locator('.enter-hint', { hasText: 'press Space on “OK”' }).waitFor();
  const run = await (await panel.api('run')).json();
  assert.deepEqual([run.state, run.question.id], ['asking', asked], 'still the same question');
  await panel.shot('destructive-question');
  // Enter on Abort aborts, and the end says so in words.
  await runDialog(page).getByRole('button', { name: 'Abort', exact: true }).focus();
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.querySelector('dialog#run').dataset.state === 'done');
  assert.match(await runDialog(page).textContent(), /Factory Reset: aborted by you/);
  await closeRun(page);
  assert.equal((await deviceValues()).phys_factory_reset, undefined, 'nothing was sent');
});

test('the first Tab reaches the skip link, which takes the focus to the tree', async () => {
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'skip');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Skip to the menu tree');
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('role')), 'treeitem');
  // The tree keeps its keys.
  const first = await page.evaluate(() => document.activeElement.dataset.key);
  await page.keyboard.press('ArrowDown');
  assert.notEqual(await page.evaluate(() => document.activeElement.dataset.key), first);
});

test('a notice takes a line of its own under the header and covers no control, at 800 px too', async () => {
  await page.setViewportSize({ width: 800, height: 800 });
  await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
  // The boxes measured at once while the notice is shown (it hides after
  // 8 s), watched for from before the edit.
  const selectors = ['#search', '#language', '#upload', '#tree', '#page'];
  const measured = page.waitForFunction((others) => {
    const shown = document.querySelector('#notice');
    if (shown.hidden || !shown.textContent.startsWith('OFFVAL.LF-CUTOFF')) return null;
    return [shown, ...others.map((s) => document.querySelector(s))].map((n) => n.getBoundingClientRect().toJSON());
  }, selectors);
  await enter(page, 'OFFVAL.LF-CUTOFF', '70');
  const [box, ...boxes] = await (await measured).jsonValue();
  for (const [n, selector] of selectors.entries()) {
    const other = boxes[n];
    const overlaps = box.x < other.x + other.width && other.x < box.x + box.width
      && box.y < other.y + other.height && other.y < box.y + box.height;
    assert.equal(overlaps, false, `the notice covers ${selector}`);
  }
  // A refusal then takes its place: the earlier notice is gone once the
  // refusal is drawn (a refresh the edit before left may end the wait first).
  await enter(page, 'OFFVAL.LF-CUTOFF', 'abc');
  await mainPage(page).locator('.error').waitFor();
  assert.equal(await page.locator('#notice').isVisible(), false);
  assert.equal(await mainPage(page).locator('.error').count(), 1);
});

test('a language change followed at once by a page change ends on the page asked for last', async () => {
  await openMenu(page, 'OFFLINE', 'Standard View (manufacturer specific table)', 'PROCESSPARAMETER');
  const first = await page.evaluate(() => location.hash);
  const other = page.locator('#tree [role="treeitem"][data-item="Menu_S_Device"] > .node').first();
  const target = await other.count() ? other : page.locator('#tree [role="treeitem"] > .node').first();
  const wanted = await target.evaluate((node) => node.parentElement.dataset.item);
  for (let round = 0; round < 3; ++round) {
    const reads = await page.evaluate(() => Number(document.body.dataset.refreshes || 0));
    // Both in one moment: the page is asked for while the language's read is under way.
    await page.evaluate(([lang, item]) => {
      const select = document.getElementById('language');
      select.value = lang;
      select.dispatchEvent(new Event('change'));
      document.querySelector(`#tree [role="treeitem"][data-item="${item}"] > .node`).click();
    }, [round % 2 ? 'en' : 'de', wanted]);
    // The page asked for drawn, and both reads done (the page's follows the language's).
    await page.waitForFunction(([n, item]) => document.querySelector('#page').dataset.menu === item
      && Number(document.body.dataset.refreshes || 0) >= n + 2, [reads, wanted]);
    assert.equal(await page.evaluate(() => document.querySelector('#page').dataset.menu), wanted, `round ${round}`);
    assert.notEqual(await page.evaluate(() => location.hash), first);
    await page.goto(panel.address + first);
    await page.waitForFunction(() => Number(document.body.dataset.refreshes || 0) > 0);
  }
});

test('the printed report carries page numbers, the tag and module version, and the operator and note', async () => {
  await page.getByRole('link', { name: 'Report' }).click();
  await page.getByRole('heading', { name: 'Data set report' }).waitFor();
  await mainPage(page).getByLabel('Operator').fill('A. Person');
  await mainPage(page).getByLabel('Note').fill('Commissioned after the pipe work.');
  // A change elsewhere draws the report anew once the person has left the
  // field (it waits while they write): what was written stays.
  await page.evaluate(() => document.activeElement.blur());
  await andRefresh(page, () => panel.api('values', { name: 'PROCPARALOWFLOWCUTHYST', value: '60' }));
  assert.equal(await mainPage(page).getByLabel('Operator').inputValue(), 'A. Person');
  assert.equal(await mainPage(page).getByLabel('Note').inputValue(), 'Commissioned after the pipe work.');
  const pages = await printedPages(page, 'report-daily');
  assert.ok(pages.length > 1, `the report prints on ${pages.length} pages`);
  pages.forEach((text, n) => {
    assert.match(text, new RegExp(`Page ${n + 1} / ${pages.length}`), `page ${n + 1}`);
    assert.match(text, /TAG: no value/, `page ${n + 1}`);
    assert.match(text, /Module version: 1\.5\.153\.348/, `page ${n + 1}`);
  });
  assert.match(pages[0], /A\. Person/, 'the operator is printed');
  await page.emulateMedia({ media: 'print' });
  assert.equal(await mainPage(page).getByLabel('Operator').isVisible(), true, 'the operator is printed');
  await page.emulateMedia({ media: 'screen' });
});

test('every module the page loads is preloaded from the page itself: the first load is one round', async () => {
  const [loaded, preloaded] = await page.evaluate(() => [
    performance.getEntriesByType('resource').filter((r) => r.name.endsWith('.js')).map((r) => new URL(r.name).pathname),
    [...document.querySelectorAll('link[rel="modulepreload"]')].map((l) => new URL(l.href).pathname)]);
  assert.ok(loaded.length > 5, loaded.join(', '));
  assert.deepEqual(loaded.filter((m) => !preloaded.includes(m)), [], 'modules without a preload');
});
