// The page's refresh in Chromium, timed as the page times it (from its
// request to the page and tree drawn): the totalizer's tab of the data set,
// read again after a value changed (the server makes the tree anew) and in
// the same state; then the first load of the page. Prints the medians; a
// figure to watch, never a test.
//   DDHOST=build/bin/ddhost node bench.mjs [ROUNDS]
import { Panel, andRefresh, openMenu } from './support.mjs';

const rounds = Number(process.argv[2] || 30);
const panel = new Panel();
await panel.start();
const page = panel.page;
try {
  await openMenu(page, 'OFFLINE', 'Vortex Flow Measuring System', 'Function Block 2 - Totalizer');
  const node = page.locator('#tree [aria-selected="true"] > .node');
  const refresh = async () => {
    await andRefresh(page, () => node.click());
    return page.evaluate(() => Number(document.body.dataset.refreshMs));
  };
  const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
  const changed = [];
  const same = [];
  for (let i = 0; i < rounds; ++i) {
    await panel.api('values', { name: 'PROCPARALOWFLOWCUTHYST', value: String(50 + (i % 2) * 10) });
    changed.push(await refresh());
    same.push(await refresh());
  }
  console.log(`a page's refresh in Chromium, median of ${rounds}: ${median(changed)} ms after a change, `
    + `${median(same)} ms in the same state (target: under 40 ms)`);

  // The first load in a new browser context (nothing cached, opened by the
  // address with the token, as a person opens it): from the
  // request for the page until it has drawn its first page, and how many of
  // its modules were asked for only after another module had come back (0:
  // every module in one round of requests).
  const loads = [];
  const late = [];
  for (let i = 0; i < Math.min(rounds, 10); ++i) {
    const context = await panel.browser.newContext();
    const fresh = await context.newPage();
    const started = Date.now();
    await fresh.goto(`${panel.address}#token=${panel.token}`);
    await fresh.waitForFunction(() => Number(document.body.dataset.refreshes || 0) > 0);
    loads.push(Date.now() - started);
    late.push(await fresh.evaluate(() => {
      const modules = performance.getEntriesByType('resource').filter((r) => r.name.endsWith('.js'));
      const firstBack = Math.min(...modules.map((r) => r.responseEnd));
      return modules.filter((r) => r.startTime > firstBack).length;
    }));
    await context.close();
  }
  console.log(`the first load in Chromium, median of ${loads.length}: ${median(loads)} ms; modules asked for `
    + `after another came back: ${Math.max(...late)} (target: 0, one round)`);
} finally {
  await panel.stop();
}
