// The device panel: draws what the module says through the API and sends
// back only what the person does. The address names the view ("#/ROOT/MENU"
// a menu's page, "#compare", "#report"), so that a bookmark and the back
// button work; every page polls the server's change counter once a second
// and follows a change made anywhere: its values, and the dialog of a run
// that goes on, wherever it was started.
import { api, serverDown, takeToken, unadmitted } from './api.js';
import { offerJournal } from './journal.js';
import { actions, model, modeOf, nodeAt, pathKey } from './model.js';
import { LANGUAGES, languageCode, plural, setLanguage, t } from './texts.js';
import { $, element } from './views/dom.js';
import { clearNotice, clearOutcome, failed, notice, setUpDialogs } from './views/dialogs.js';
import * as dataSet from './views/dataset.js';
import * as page from './views/page.js';
import * as run from './views/run.js';
import * as search from './views/search.js';
import * as tree from './views/tree.js';
import { DIRECTION } from './words.js';

const POLL_MS = 1000;

// --- where the person is

function parseHash() {
  const hash = location.hash.slice(1);
  if (hash === 'compare' || hash === 'report') return { view: hash, path: model.path };
  return { view: 'page', path: hash.split('/').filter(Boolean).map(decodeURIComponent) };
}

const hashOf = (path) => '#/' + path.map(encodeURIComponent).join('/');

function navigate(path) {
  const hash = hashOf(path);
  if (location.hash === hash) route();
  else location.hash = hash;
}

function openAbove(path) {
  for (let i = 1; i <= path.length; ++i) model.expanded.add(pathKey(path.slice(0, i)));
}

function route() {
  const { view, path } = parseHash();
  const samePath = pathKey(path) === pathKey(model.path);
  if (view !== model.view || !samePath) clearOutcome();
  if (view === 'page' && !samePath) model.help.clear();
  model.view = view;
  model.path = path;
  openAbove(path);
  return refresh();
}

// The path if the tree has it, else the longest part of it that it has,
// else the first root.
function shownPath(path) {
  for (let n = path.length; n > 0; --n) {
    if (nodeAt(path.slice(0, n))) return path.slice(0, n);
  }
  return model.tree.length ? [model.tree[0].name] : [];
}

// --- reading the server

let refreshing = null;
let again = false;

// Re-reads what the view shows: one request for a menu's page and the tree.
// Calls while one is under way make one more afterwards.
export function refresh() {
  if (refreshing) {
    again = true;
    return refreshing;
  }
  refreshing = (async () => {
    do {
      again = false;
      try {
        await read();
      } catch (error) {
        failed(error);
      }
    } while (again);
    refreshing = null;
  })();
  return refreshing;
}

// The body's data says which read began last ("readsBegun") and which read
// the page shows ("refreshes": the number of the last read that ended, in
// the order they began): what began before an act cannot show it.
async function read() {
  const started = performance.now();
  const begun = Number(document.body.dataset.readsBegun || 0) + 1;
  document.body.dataset.readsBegun = begun;
  if (!model.tree.length) await askPage({});
  let entries = 0;
  if (model.view === 'page') entries = await readPage();
  else await readView();
  if (entries === null) return;
  const took = Math.round(performance.now() - started);
  $('status').textContent = model.view === 'page' ? plural('readIn', entries, entries, took) : '';
  document.body.dataset.refreshMs = took;
  document.body.dataset.refreshes = begun;
}

// Asks for a page (or the tree alone), and takes the tree when the server
// has another than the page holds; answers whether it did.
let drawnTree = '';

async function askPage(body) {
  const answer = await api('page', { ...body, lang: model.lang, treeVersion: model.treeVersion });
  if (answer.tree) {
    model.tree = answer.tree;
    model.treeVersion = answer.treeVersion;
  }
  model.changes = answer.changes;
  if (answer.sides) {
    model.sides = answer.sides;
    drawSides(answer.sides);
  }
  return answer;
}

// --- the header: each side's tag, access state and write locking, and why a
// page is read-only

// Where each side's access changes: the page of the tree, by its menu names.
const ACCESS_PAGES = {
  dataSet: { access: ['Menu_S_Device', 'OnlineDialog_AccessCode'], locking: ['Menu_S_Device', 'OnlineDialog_write_locking'] },
  device: { access: ['DTM_write_locking'], locking: ['DTM_write_locking'] },
};

// The path of labels a person follows in the tree to the menus named.
function labelsOf(names) {
  const labels = [];
  for (let n = 1; n <= names.length; ++n) {
    const node = nodeAt(names.slice(0, n));
    if (!node) return null;
    labels.push(node.label);
  }
  return labels;
}

function drawSides(sides) {
  if (!sides) return;
  const part = (side, key) => {
    const s = sides[side];
    const value = (entry) => entry.value ?? t('noValue');
    return element('span', { class: 'side', 'data-side': side },
      element('strong', {}, t(key)), ': ', `${s.tag.label} ${value(s.tag)}`, ' · ',
      `${s.access.label}: ${value(s.access)}`, ' · ', `${s.writeLocking.label}: ${value(s.writeLocking)}`,
      side === 'dataSet' && s.unsaved ? element('span', { class: 'unsaved' }, ` · ${t('unsaved')}`) : null);
  };
  $('sides').replaceChildren(part('dataSet', 'dataSet'), ' | ', part('device', 'device'));
}

// Why the page's read-only entries are read-only, in one line with a link
// to where it changes; hidden when the page has none.
function drawWhy(answer) {
  const why = $('why');
  const sides = answer.sides;
  const readOnly = (answer.entries || []).some((e) => e.readOnly);
  const side = answer.mode === 'online' ? 'device' : 'dataSet';
  const s = sides && sides[side];
  let text = null;
  let where = null;
  if (readOnly && s && s.writeLocking.on) {
    text = t(side === 'device' ? 'roDeviceLocking' : 'roDataSetLocking', s.writeLocking.label, s.writeLocking.value);
    where = ACCESS_PAGES[side].locking;
  } else if (readOnly && s && s.access.state === 'locked') {
    text = t(side === 'device' ? 'roDeviceLocked' : 'roDataSetLocked', s.access.label, s.access.value ?? t('noValue'));
    where = ACCESS_PAGES[side].access;
  }
  const labels = where && labelsOf(where);
  if (!text) {
    why.hidden = true;
    why.replaceChildren();
    return;
  }
  why.replaceChildren(text, labels ? ' ' : '', labels ? element('a', { href: hashOf(where) }, labels.join(' › ')) : '');
  why.hidden = false;
}

// The tree drawn anew when it, the page shown or its open nodes changed.
function drawTree() {
  const drawn = JSON.stringify([model.treeVersion, model.lang, model.view, model.path, [...model.expanded]]);
  if (drawn === drawnTree && $('tree').firstChild) return;
  drawnTree = drawn;
  tree.render();
}

// The comparison or the report, and the tree.
async function readView() {
  await askPage({});
  drawWhy({});
  drawTree();
  await (model.view === 'compare' ? dataSet.renderCompare() : dataSet.renderReport());
}

// Whether the person has typed into a field of the page what is not yet
// sent, or moves through a list not yet committed. A field that only holds
// the focus (it keeps it after an edit) holds nothing to lose.
const typing = () => {
  const active = document.activeElement;
  if (!active || !$('page').contains(active)) return false;
  const field = active.tagName === 'TEXTAREA' || (active.tagName === 'INPUT' && active.type !== 'checkbox');
  return (field && active.value !== active.defaultValue) || Boolean(active.dataset.pending);
};
// A read found the page changed while the person was typing: it is drawn
// once the focus leaves the field.
let waiting = false;

// A menu's page and the tree; answers how many entries it has, or null when
// it drew nothing: the page shown is never drawn anew over what the person
// has typed and not yet sent, whoever asked for the read (a poll, the end of
// an edit or a run). Another page the person asked for is drawn.
async function readPage() {
  const asked = pathKey(model.path);
  // The person asked for another page meanwhile: the read made for it wins.
  const overtaken = () => pathKey(model.path) !== asked || model.view !== 'page';
  let path = shownPath(model.path);
  let answer = path.length ? await askPage({ menu: path.at(-1), mode: modeOf(path) }) : await askPage({});
  if (overtaken()) return 0;
  const now = shownPath(path);
  if (pathKey(now) !== pathKey(path) || answer.mode !== modeOf(now)) {
    path = now;  // the state changed what the tree holds, or the page's mode was not known yet
    answer = await askPage({ menu: path.at(-1), mode: modeOf(path), tree: false });
    if (overtaken()) return 0;
  }
  if (typing() && asked === pathKey(model.page?.shownPath || [])) {
    waiting = true;
    return null;
  }
  if (pathKey(path) !== pathKey(model.page?.shownPath || [])) model.errors = {};  // another page: its refusals go
  model.page = { ...answer, shownPath: path };
  if (pathKey(path) !== pathKey(model.path)) {
    model.path = path;
    openAbove(path);
    history.replaceState(null, '', hashOf(path));
  }
  drawTree();
  page.render();
  drawWhy(answer);
  return (answer.entries || []).length;
}

// The server did not answer the last poll: the page says so until it does.
let down = false;
// The server refused the page's token (it was started anew and has another):
// the page says to open the address it printed, and asks nothing more until
// the address brings a token.
let refused = false;

async function poll() {
  if (refused) return;
  try {
    const answer = await api('changes');
    if (down) {
      down = false;
      $('notice').hidden = true;
    }
    if (answer.changes !== model.changes) await refresh();
    await run.watch(answer.run);
  } catch (error) {
    // The next poll asks again; a server that stopped is said at once.
    if (unadmitted(error)) {
      refused = true;
      down = false;
      failed(error, true);
    } else if (serverDown(error) && !down) {
      down = true;
      failed(error, true);
    }
  }
}

// --- the language

function applyTexts() {
  document.documentElement.lang = model.lang;
  for (const node of document.querySelectorAll('[data-text]')) node.textContent = t(node.dataset.text);
  for (const node of document.querySelectorAll('[data-label]')) node.setAttribute('aria-label', t(node.dataset.label));
  for (const node of document.querySelectorAll('[data-placeholder]')) {
    node.setAttribute('placeholder', t(node.dataset.placeholder));
  }
  if (model.info) document.title = `${model.info.deviceName} — ${t('title')}`;
}

function setLang(code) {
  setLanguage(code);
  model.lang = languageCode();
  // A refusal said in the language before is said no more; what the page
  // cannot do is said again in this one (a server gone: at the next poll).
  model.errors = {};
  clearNotice();
  down = false;
  if (refused) notice(t('tokenNeeded'), true, true);
  try {
    localStorage.setItem('panel.lang', model.lang);
  } catch {
    // A page without storage keeps the language until it is reloaded.
  }
  $('language').value = model.lang;
  applyTexts();
}

// A box whose setting is kept across a reload.
function keepChecked(box, key) {
  try {
    const kept = localStorage.getItem(key);
    if (kept !== null) box.checked = kept === 'true';
    box.addEventListener('change', () => localStorage.setItem(key, String(box.checked)));
  } catch {
    // A page without storage keeps the setting until it is reloaded.
  }
}

// --- start

// Reads what the server holds for the page: its module, the view the
// address names, a journal it offers, a run that goes on. At start, and when
// the address brings a token again (the server was started anew and its
// address pasted into this tab): everything is read anew from that server.
async function connect() {
  refused = false;
  down = false;
  clearNotice();
  run.forget();
  Object.assign(model, { tree: [], treeVersion: null, changes: 0, errors: {}, typed: {} });
  drawnTree = '';
  try {
    model.info = await api('info');
    $('device').textContent = model.info.deviceName;
    applyTexts();
  } catch (error) {
    failed(error, true);
    if (unadmitted(error)) {
      refused = true;  // nothing more to read: the person opens the address with the token
      return;
    }
  }
  await route();
  offerJournal(refresh).catch((error) => failed(error));
  try {
    const current = await api('run');
    if (current.state === 'running' || current.state === 'asking') await run.follow(current);
  } catch (error) {
    failed(error);
  }
}

// The address changed: a token in it replaces the one kept (the rest of it,
// or the view shown before, is the view); else it names another view.
function addressChanged(event) {
  if (takeToken(new URL(event.oldURL).hash)) connect();
  else route();
}

async function start() {
  takeToken();
  let saved = null;
  try {
    saved = localStorage.getItem('panel.lang');
  } catch {
    saved = null;
  }
  const select = $('language');
  select.replaceChildren(...LANGUAGES.map(([code, name]) => element('option', { value: code }, name)));
  setLang(saved || 'en');
  actions.refresh = refresh;
  actions.navigate = navigate;
  actions.follow = run.follow;
  setUpDialogs();
  tree.setUp();
  run.setUp();
  search.setUp();
  select.addEventListener('change', (e) => { setLang(e.target.value); refresh(); });
  keepChecked($('stepwise'), 'panel.stepwise');
  $('upload').addEventListener('click', () => dataSet.transfer(DIRECTION.upload));
  $('download').addEventListener('click', () => dataSet.transfer(DIRECTION.download));
  $('save').addEventListener('click', dataSet.save);
  $('load').addEventListener('click', dataSet.load);
  $('export').addEventListener('click', dataSet.exportCsv);
  $('reset').addEventListener('click', dataSet.reset);
  $('skip').addEventListener('click', (event) => {
    event.preventDefault();
    tree.focusCurrent();
  });
  $('page').addEventListener('focusout', () => {
    if (waiting && !typing()) {
      waiting = false;
      refresh();
    }
  });
  window.addEventListener('hashchange', addressChanged);
  await connect();
  setInterval(poll, POLL_MS);
}

start();
