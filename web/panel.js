// The device panel: draws what the module says through the API (menus,
// entries, validity, handling, units, enumerations, help) and sends back only
// what the user does. Every text comes from the module in the chosen language.
'use strict';

const KIND = { variable: 0, menu: 2, method: 4, unit: 6 };
const TYPE = { float: 0, integer: 2, unsigned: 3, enumerated: 4, bitEnumerated: 5, string: 7 };
const READ_ONLY_QUALIFICATION = 1;
const MASKED = '***';

const state = {
  lang: 'en',
  roots: [],        // [{role, menu}]
  unitNames: [],    // the unit relations of the catalogue
  items: new Map(), // name -> describe's JSON
  valid: new Map(), // name -> validity
  values: {},       // name -> value JSON
  current: null,    // the menu shown
  errors: {},       // name -> the API's error for the last edit
  help: new Set(),  // names whose help is open
};

const $ = (id) => document.getElementById(id);

function element(tag, attributes = {}, ...children) {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(attributes)) {
    if (key === 'class') node.className = value;
    else if (key.startsWith('on')) node.addEventListener(key.slice(2), value);
    else if (value !== undefined && value !== null && value !== false) node.setAttribute(key, value === true ? '' : value);
  }
  for (const child of children.flat()) {
    if (child !== null && child !== undefined) node.append(child);
  }
  return node;
}

async function api(path, body) {
  const options = body === undefined ? {}
    : { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) };
  const response = await fetch('/api/' + path, options);
  const json = await response.json();
  if (!response.ok) throw new Error(json.error || 'HTTP ' + response.status);
  return json;
}

function notice(text, failed = false) {
  $('notice').textContent = text;
  $('notice').className = failed ? 'failed' : '';
}

// --- reading the module

// Re-reads every item the page can show: the root menus and all their
// entries reach, the unit relations and their unit variables, each item's
// validity, and the session's values. Answers the time it took in ms.
async function refresh() {
  const started = performance.now();
  const items = new Map();
  const valid = new Map();
  let wanted = [...new Set(state.roots.map((root) => root.menu).concat(state.unitNames))];
  while (wanted.length) {
    const [described, validity] = await Promise.all([
      api('describe', { items: wanted, lang: state.lang }),
      api('validity', { items: wanted }),
    ]);
    for (const item of validity.items) valid.set(item.name, item.valid);
    const next = new Set();
    for (const item of described) {
      items.set(item.name, item);
      for (const entry of item.entries || []) next.add(entry.item);
      if (item.kind === KIND.unit && item.unit) next.add(item.unit);
    }
    wanted = [...next].filter((name) => !items.has(name));
  }
  const { values } = await api('values');
  Object.assign(state, { items, valid, values });
  render();
  const took = Math.round(performance.now() - started);
  $('status').textContent = `${items.size} items read in ${took} ms`;
  document.body.dataset.refreshMs = took;
  document.body.dataset.refreshes = Number(document.body.dataset.refreshes || 0) + 1;
  return took;
}

// --- what the module says of an item

const isShown = (name) => state.items.has(name) && state.valid.get(name) !== false;

function label(item, entry) {
  return (entry && entry.description) || item.label || item.name;
}

function numberOf(value) {
  if (value === undefined) return 0; // a variable never set reads as the int 0
  if (value === null || typeof value !== 'object') return value;
  for (const kind of ['int', 'long', 'unsigned', 'double', 'float', 'bool']) {
    if (kind in value) return Number(value[kind]);
  }
  return value.text;
}

// The unit of a variable: the unit relation that names it, shown as its unit
// variable's present enumerator, else the variable's own unit text.
function unitOf(item) {
  for (const unitName of state.unitNames) {
    const relation = state.items.get(unitName);
    if (!relation || !relation.unit || !(relation.reread || []).includes(item.name)) continue;
    const unit = state.items.get(relation.unit);
    if (unit) return enumeratorText(unit, state.values[unit.name]) || '';
  }
  return item.constantUnit || '';
}

function enumeratorText(item, value) {
  const number = numberOf(value);
  const found = ((item.type || {}).enumerators || []).find((e) => numberOf(e.value) === number);
  return found ? found.description : undefined;
}

function formatted(item, value) {
  if (value === MASKED) return MASKED;
  const type = item.type || {};
  if (type.code === TYPE.enumerated) return enumeratorText(item, value) ?? String(numberOf(value));
  if (type.code === TYPE.bitEnumerated) {
    const bits = numberOf(value);
    return (type.bitEnumerators || []).filter((b) => bits & numberOf(b.value)).map((b) => b.description).join(', ') || '—';
  }
  const number = numberOf(value);
  if (typeof number === 'number' && type.displayFormat) {
    const digits = /\.(\d+)[fge]/.exec(type.displayFormat);
    if (digits) return number.toFixed(Number(digits[1]));
  }
  return String(number ?? '');
}

function readOnly(item, entry) {
  return (entry.qualifications || []).includes(READ_ONLY_QUALIFICATION) || (item.handling && !item.handling.write);
}

// --- editing

async function setValue(name, value) {
  try {
    const answer = await api('values', { name, value });
    delete state.errors[name];
    const runs = answer.runs.map((run) => `${run.method} ran (result ${run.result})`);
    notice(runs.length ? runs.join('; ') : 'Value set.');
  } catch (error) {
    state.errors[name] = error.message;
    notice(error.message, true);
  }
  await refresh();
}

function editControl(item, id) {
  const type = item.type || {};
  const value = state.values[item.name];
  const secret = value === MASKED;
  const send = (v) => setValue(item.name, v);
  if (type.code === TYPE.enumerated) {
    const current = numberOf(value);
    return element('select', { id, onchange: (e) => send(Number(e.target.value)) },
      (type.enumerators || []).map((e) => element('option',
        { value: numberOf(e.value), selected: numberOf(e.value) === current }, e.description)));
  }
  if (type.code === TYPE.bitEnumerated) {
    const bits = numberOf(value);
    const boxes = element('div', { class: 'bits', id });
    for (const b of type.bitEnumerators || []) {
      const bit = numberOf(b.value);
      boxes.append(element('label', {},
        element('input', { type: 'checkbox', checked: (bits & bit) !== 0,
          onchange: (e) => send(e.target.checked ? bits | bit : bits & ~bit) }), ' ', b.description));
    }
    return boxes;
  }
  if (type.code === TYPE.string) {
    return element('input', { id, type: secret ? 'password' : 'text', maxlength: type.size,
      value: secret ? '' : String(numberOf(value) ?? ''), onchange: (e) => send(e.target.value) });
  }
  const min = type.minValues && type.minValues['0'];
  const max = type.maxValues && type.maxValues['0'];
  return element('input', { id, type: secret ? 'password' : 'number', inputmode: 'decimal',
    step: type.code === TYPE.float ? 'any' : '1',
    min: min !== undefined ? numberOf(min) : undefined, max: max !== undefined ? numberOf(max) : undefined,
    value: secret ? '' : numberOf(value),
    onchange: (e) => send(e.target.value.trim() === '' || Number.isNaN(Number(e.target.value)) ? e.target.value : Number(e.target.value)) });
}

// --- drawing

function render() {
  if (state.current && !isShown(state.current)) state.current = null;
  if (!state.current && state.roots.length) state.current = state.roots.map((r) => r.menu).find(isShown) || null;
  renderTree();
  renderPage();
}

function subMenus(menu) {
  return (menu.entries || []).map((e) => state.items.get(e.item))
    .filter((item) => item && item.kind === KIND.menu && isShown(item.name));
}

// Whether `name` is the shown menu or holds it somewhere below.
function leadsTo(menu, name, seen = new Set()) {
  if (menu.name === name) return true;
  if (seen.has(menu.name)) return false;
  seen.add(menu.name);
  return subMenus(menu).some((sub) => leadsTo(sub, name, seen));
}

function treeNode(menu, seen) {
  const open = leadsTo(menu, state.current);
  const node = element('li', {},
    element('button', { type: 'button', 'aria-current': menu.name === state.current ? 'page' : null,
      'aria-expanded': subMenus(menu).length ? String(open) : null, 'data-item': menu.name,
      onclick: () => { state.current = menu.name; render(); } }, label(menu)));
  if (open && !seen.has(menu.name)) {
    seen.add(menu.name);
    const children = subMenus(menu).map((sub) => treeNode(sub, seen));
    if (children.length) node.append(element('ul', { role: 'group' }, children));
  }
  return node;
}

function renderTree() {
  const roots = state.roots.map((root) => state.items.get(root.menu)).filter((menu) => menu && isShown(menu.name));
  $('tree').replaceChildren(element('ul', { role: 'tree' }, roots.map((menu) => treeNode(menu, new Set()))));
}

function helpButton(name, text) {
  if (!text) return null;
  return element('button', { type: 'button', class: 'helpbutton', title: 'Help', 'aria-label': 'Help',
    'aria-expanded': String(state.help.has(name)),
    onclick: () => { state.help.has(name) ? state.help.delete(name) : state.help.add(name); renderPage(); } }, '?');
}

function variableEntry(item, entry) {
  const id = 'edit-' + item.name;
  const locked = readOnly(item, entry);
  const value = state.values[item.name];
  const unit = unitOf(item);
  const row = element('div', { class: 'entry variable' + (locked ? ' read-only' : ''), 'data-item': item.name },
    locked ? element('span', { class: 'label' }, label(item, entry))
      : element('label', { class: 'label', for: id }, label(item, entry)),
    element('span', { class: 'value' }, formatted(item, value), unit ? ' ' + unit : ''),
    element('span', {}, locked ? null : editControl(item, id), helpButton(item.name, entry.help || item.help)));
  if (state.help.has(item.name)) row.append(element('div', { class: 'help' }, entry.help || item.help));
  if (state.errors[item.name]) row.append(element('div', { class: 'error', role: 'alert' }, state.errors[item.name]));
  return row;
}

function menuEntry(item, entry) {
  return element('div', { class: 'entry submenu', 'data-item': item.name },
    element('button', { type: 'button', onclick: () => { state.current = item.name; render(); } }, label(item, entry)));
}

// Methods are listed where the menu has them; running them from the page is
// still to come.
function methodEntry(item, entry) {
  return element('div', { class: 'entry method', 'data-item': item.name },
    element('span', { class: 'label' }, label(item, entry)),
    element('button', { type: 'button', disabled: true, 'data-method': item.name, title: 'Methods do not run from the panel yet' }, 'Run'),
    helpButton(item.name, entry.help || item.help));
}

const ENTRY_DRAWERS = { [KIND.variable]: variableEntry, [KIND.menu]: menuEntry, [KIND.method]: methodEntry };

function renderPage() {
  const menu = state.current && state.items.get(state.current);
  if (!menu) {
    $('page').replaceChildren(element('p', {}, 'No menu is available in the present state.'));
    return;
  }
  const rows = [];
  for (const entry of menu.entries || []) {
    const item = state.items.get(entry.item);
    if (!item || !isShown(item.name)) continue;
    const draw = ENTRY_DRAWERS[item.kind];
    rows.push(draw ? draw(item, entry)
      : element('div', { class: 'entry', 'data-item': item.name }, element('span', { class: 'label' }, label(item, entry))));
  }
  $('page').replaceChildren(element('h2', {}, label(menu), helpButton(menu.name, menu.help)),
    ...(state.help.has(menu.name) ? [element('p', { class: 'help' }, menu.help)] : []), ...rows);
}

// --- start

async function start() {
  try {
    const info = await api('info');
    state.roots = info.roots;
    $('device').textContent = `${info.deviceName} — ${info.deviceTypeText}`;
    const catalogue = await api('catalogue');
    state.unitNames = catalogue.items.filter((item) => item.kind === KIND.unit).map((item) => item.name);
    $('language').addEventListener('change', (e) => { state.lang = e.target.value; refresh().catch(failed); });
    $('reset').addEventListener('click', async () => {
      try { await api('reset', {}); state.errors = {}; notice('Every value is back at its default.'); } catch (e) { failed(e); }
      await refresh();
    });
    await refresh();
  } catch (error) {
    failed(error);
  }
}

function failed(error) { notice(error.message, true); }

start();
