// What a person meets on the page itself: the focus stays on the field just
// committed; the Step by step setting and the tree's open nodes are kept on
// reload; at 800 px a tree label breaks between words only, and at 1400 px
// no toolbar button sits alone on a row. One server for the file; the data
// set at its defaults before each test.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  panelForEachTest, andRefresh, assertFocus, entry, mainPage, noticeSays, openMenu, openSubMenus, tree, valueOf,
} from './support.mjs';

const panel = panelForEachTest({ fresh: false });
let page;
beforeEach(async () => {
  page = panel.page;
  await page.setViewportSize({ width: 1200, height: 760 });
});

const focusedId = () => page.evaluate(() => document.activeElement.id);

const edits = [
  { what: 'a field, committed with Enter', label: 'Preset Value', commit: async (field) => {
    await field.fill('12.5');
    await field.press('Enter');
  }, shows: '12.5' },
  { what: 'a list, committed with Enter after the arrow keys', label: 'Unit (Totalizer)', commit: async (field) => {
    await field.focus();
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
  } },
];

for (const e of edits) {
  test(`after an edit of ${e.what} the focus stays on it`, async () => {
    await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
    const field = mainPage(page).getByLabel(e.label, { exact: true });
    const id = await field.getAttribute('id');
    const name = id.replace(/^edit-/, '');
    const before = await valueOf(page, name);
    await andRefresh(page, () => e.commit(field));
    await page.waitForFunction(([n, b]) => document.querySelector(`#page [data-item="${n}"] .value`).textContent !== b,
      [name, before]);
    if (e.shows) assert.match(await valueOf(page, name), new RegExp(`^${e.shows}`));
    assert.equal(await focusedId(), id, 'the focus is on the field again');
  });
}

// A page read again while the person types into one of its fields (here as
// the edit before ends) keeps what was typed; it is sent when committed.
test('text typed while the page is read again is kept, and sent when committed', async () => {
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Identification');
  await openSubMenus(page, 'Operation Unit');
  const tag = mainPage(page).getByLabel('TAG', { exact: true });
  const descriptor = mainPage(page).getByLabel('Descriptor', { exact: true });
  // The TAG's edit is made at once, but the page hears of it (by its answer
  // or a poll) only once the person types in the next field.
  let typed;
  const held = new Promise((resolve) => { typed = resolve; });
  await page.route('**/api/values', async (route) => {
    const answer = await route.fetch();
    await held;
    await route.fulfill({ response: answer });
  });
  await page.route('**/api/changes', async (route) => {
    await held;
    await route.continue();
  });
  await tag.fill('FT-303');
  await tag.press('Enter');
  await descriptor.click();
  await descriptor.pressSequentially('Pump 4');
  typed();
  // The header shows the new tag as soon as a read has its answer: the page
  // is drawn then, or held back.
  await page.locator('#sides [data-side="dataSet"]', { hasText: 'FT-303' }).waitFor();
  assert.equal(await descriptor.inputValue(), 'Pump 4', 'what was typed is kept');
  await assertFocus(page, descriptor, 'while typing');
  await page.unrouteAll();
  await andRefresh(page, () => descriptor.press('Enter'));
  await page.waitForFunction(() => document.querySelector('#page [data-item="phys_descriptor"] .value')
    .textContent === 'Pump 4');
  assert.equal(await valueOf(page, 'phys_tag_desc'), 'FT-303');
});

// Upper Limit Warning's post-edit actions are two methods, the second
// labelled "Lower Limit Alarm" by the description: the notice names the entry.
test('a Tab commit onto a "?" keeps the focus there; its notice names the entry and goes with the page', async () => {
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 1 - Analog Input');
  await openSubMenus(page, 'Output Limits');
  const field = mainPage(page).getByLabel('Upper Limit Warning', { exact: true });
  await andRefresh(page, async () => {
    await field.fill('100');
    await field.press('Tab');
  });
  await page.waitForFunction(() => /^100/.test(document.querySelector('#page [data-item="func1_AI_hi_lim_local"] .value')
    .textContent));
  const notice = page.locator('#notice');
  // Written once the edit's run has ended, which may be after the value is shown.
  assert.equal(await noticeSays(page, 'value set.'), 'Upper Limit Warning: value set.');
  await assertFocus(page, entry(page, 'Upper Limit Warning').getByRole('button', { name: 'Help' }), 'after the Tab');
  await panel.shot('tab-commit');
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
  assert.equal(await notice.isVisible(), false, "another page: the edit's notice is gone");
});

test('the Step by step setting and the open nodes are kept on reload', async () => {
  await page.locator('#stepwise').uncheck();
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System');
  const open = () => tree(page).locator('[aria-expanded="true"]').evaluateAll((items) => items.map((i) => i.dataset.key));
  const opened = await open();
  assert.ok(opened.includes('DTM_offline_menu'), opened.join(', '));
  await page.reload();
  await page.waitForFunction(() => Number(document.body.dataset.refreshes || 0) > 0);
  assert.equal(await page.locator('#stepwise').isChecked(), false);
  const kept = await open();
  for (const key of opened) assert.ok(kept.includes(key), `${key} open after the reload (${kept.join(', ')})`);
  await page.locator('#stepwise').check();
  await page.reload();
  await page.waitForFunction(() => Number(document.body.dataset.refreshes || 0) > 0);
  assert.equal(await page.locator('#stepwise').isChecked(), true);
});

// The words of the tree's labels drawn over more than one line box.
const brokenWords = () => page.evaluate(() => {
  const broken = [];
  for (const node of document.querySelectorAll('#tree .node')) {
    const text = [...node.childNodes].find((c) => c.nodeType === Node.TEXT_NODE);
    if (!text) continue;
    for (const word of text.data.matchAll(/[^\s-]+-?/g)) {
      const range = document.createRange();
      range.setStart(text, word.index);
      range.setEnd(text, word.index + word[0].length);
      const lines = new Set([...range.getClientRects()].map((r) => Math.round(r.top)));
      if (lines.size > 1) broken.push(word[0]);
    }
  }
  return broken;
});

test('at 800 px a tree label breaks between its words; at 1400 px no toolbar button is alone on a row', async () => {
  await andRefresh(page, () => page.locator('#language').selectOption('de'));
  await page.setViewportSize({ width: 800, height: 800 });
  await openMenu(page, 'ONLINE', 'Standard Ansicht (herstellerspezifische Tabelle)');
  await openMenu(page, 'OFFLINE', 'Wirbeldurchfluss-Messsystem');
  assert.deepEqual(await brokenWords(), [], 'no word broken inside');
  await panel.shot('narrow-de');

  await andRefresh(page, () => page.locator('#language').selectOption('en'));
  await page.setViewportSize({ width: 1400, height: 800 });
  const rows = await page.locator('.toolbar').evaluate((bar) => {
    // Rows by the items' middles: those within half a line of each other.
    const rows = [];
    for (const item of bar.querySelectorAll('button, a, label')) {
      const box = item.getBoundingClientRect();
      const middle = box.top + box.height / 2;
      const row = rows.find((r) => Math.abs(r.middle - middle) < 8);
      if (row) row.items.push(item.textContent.trim());
      else rows.push({ middle, items: [item.textContent.trim()] });
    }
    return rows.map((r) => r.items);
  });
  assert.ok(rows.every((row) => row.length > 1), JSON.stringify(rows));
  await panel.shot('wide');
});

test('a decimal comma typed in English is refused with "use a decimal point"', async () => {
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
  const field = mainPage(page).getByLabel('Preset Value', { exact: true });
  await andRefresh(page, async () => {
    await field.fill('12,5');
    await field.press('Enter');
  });
  const error = mainPage(page).locator('[data-item="func2_TOT_preset_tot"] .error');
  assert.match(await error.textContent(), /^Preset Value is a float: use a decimal point/);
  assert.equal(await field.inputValue(), '12,5', 'what was typed stays to be mended');
});
