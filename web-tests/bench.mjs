// The page's refresh in Chromium, timed as the page times it (from its
// request to the page and tree drawn): the totalizer's tab of the data set,
// read again after a value changed (the server makes the tree anew) and in
// the same state. Prints the medians; a figure to watch, never a test.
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
} finally {
  await panel.stop();
}
