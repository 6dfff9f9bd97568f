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
  let answer;
  runView.before = state.values;
  try {
    answer = await api('values', { name, value, lang: state.lang });
    delete state.errors[name];
  } catch (error) {
    state.errors[name] = error.message;
    notice(error.message, true);
    await refresh();
    return;
  }
  await follow(answer.run, true);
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
  if (secret) {
    return element('button', { id, type: 'button', onclick: () => askCode(item) }, 'Enter code…');
  }
  if (type.code === TYPE.string) {
    return element('input', { id, type: 'text', maxlength: type.size,
      value: String(numberOf(value) ?? ''), onchange: (e) => send(e.target.value) });
  }
  return numberInput(type, { id, value: numberOf(value), onchange: (e) => send(typedInput(e.target.value)) });
}

// A number as typed, or the text when it is none (the API says why).
const typedInput = (text) => (text.trim() === '' || Number.isNaN(Number(text)) ? text : Number(text));

function numberInput(type, attributes) {
  const min = type.minValues && type.minValues['0'];
  const max = type.maxValues && type.maxValues['0'];
  return element('input', { type: 'number', inputmode: 'decimal', step: type.code === TYPE.float ? 'any' : '1',
    min: min !== undefined ? numberOf(min) : undefined, max: max !== undefined ? numberOf(max) : undefined,
    ...attributes });
}

// The access-code dialog: the code is typed into a password field and never
// shown; entering it runs the variable's post-edit actions.
function askCode(item) {
  const input = element('input', { type: 'password', inputmode: 'numeric', autocomplete: 'off', id: 'code-input' });
  const dialog = $('code');
  const close = () => dialog.close();
  const enter = async (event) => {
    event.preventDefault();
    const code = typedInput(input.value);
    close();
    await setValue(item.name, code);
  };
  dialog.replaceChildren(element('form', { method: 'dialog', onsubmit: enter },
    element('h2', {}, label(item)),
    element('label', { for: 'code-input' }, 'Code'), ' ', input,
    element('p', { class: 'buttons' },
      element('button', { type: 'submit' }, 'OK'),
      element('button', { type: 'button', onclick: close }, 'Cancel'))));
  dialog.showModal();
  input.focus();
}

// --- runs: a method, the actions of an edit or a read, a transfer

// The run shown in the run dialog: its state as the API answers it, the
// values before it, and what the page shows beside.
const runView = { run: null, before: {}, poll: 0 };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function startRun(path, body, quiet = false) {
  runView.before = state.values;
  try {
    await follow(await api(path, { ...body, lang: state.lang }), quiet);
  } catch (error) {
    failed(error);
  }
}

// What the runs of an edit's or a read's actions did, in the status line.
function ranText(run) {
  const runs = ((run.result || {}).runs || []).map((r) => `${r.method} ran (result ${r.result})`);
  return run.error || runs.join('; ') || 'Value set.';
}

// Shows the run until it ends: its questions wait for the user's answer, in
// between the page asks for its state. Quiet: a run that asks nothing ends
// in the status line, without the dialog.
async function follow(run, quiet = false) {
  const poll = ++runView.poll;
  let current = run;
  while (poll === runView.poll) {
    if (current.state === 'done' && quiet && !$('run').open) {
      notice(ranText(current), Boolean(current.error));
      await refresh();
      return;
    }
    showRun(current);
    if (current.state !== 'running') return;
    await sleep(150);
    current = await api('run');
  }
}

async function reply(path, body) {
  try {
    const next = await api(path, body);
    await follow(next);
  } catch (error) {
    failed(error);
    await follow(await api('run'));
  }
}

const answerWith = (body) => reply('run/answer', { question: runView.run.question.id, ...body });
const abortRun = () => reply('run/abort', {});

function itemLabel(name) {
  const item = state.items.get(name);
  return item ? label(item) : name;
}

function runTitle(run) {
  if (run.kind === 'transfer') return run.transfer === 'upload' ? 'Upload to the device' : 'Download from the device';
  if (run.kind === 'edit') return `${itemLabel(run.variable)} edited`;
  if (run.kind === 'read') return `${itemLabel(run.variable)} read`;
  return itemLabel(run.method);
}

function showRun(run) {
  runView.run = run;
  const dialog = $('run');
  const parts = [element('h2', {}, runTitle(run))];
  if (run.kind === 'transfer') parts.push(transferView(run));
  if (run.state === 'asking') parts.push(questionView(run.question));
  else if (run.state === 'running') parts.push(element('p', { class: 'busy' }, 'Running…'),
    buttons(['Abort', abortRun]));
  else parts.push(...endView(run));
  dialog.replaceChildren(...parts);
  dialog.dataset.state = run.state;
  if (!dialog.open) dialog.showModal();
  const focus = dialog.querySelector('input, select, button.default');
  if (focus) focus.focus();
}

function buttons(...rows) {
  return element('p', { class: 'buttons' }, rows.map(([text, act, main]) =>
    element('button', { type: 'button', class: main ? 'default' : null, onclick: act }, text)));
}

// The question of a run: a message with OK, a prompt with its field, a delay
// that ends by itself, a transfer's next step; Abort asks the run to stop.
function questionView(question) {
  const text = question.text ? element('p', { class: 'message', role: 'alert' }, question.text) : null;
  const error = question.error ? element('p', { class: 'error', role: 'alert' }, question.error) : null;
  if (question.op === 'step') {
    return element('div', {}, element('p', {}, 'Next: ', stepText(question.step)),
      buttons(['Next step', () => answerWith({}), true], ['Run to the end', () => answerWith({ continue: true })],
        ['Abort', abortRun]));
  }
  if (question.op === 'delayWithMessage') {
    return element('div', {}, text, element('p', { class: 'busy' }, `Please wait (${question.seconds} s)…`),
      buttons(['Abort', abortRun]));
  }
  if (question.op === 'promptForValue' || question.op.startsWith('getEdited')) {
    const item = question.item || { type: { code: TYPE.integer } };
    const field = (item.type || {}).code === TYPE.string
      ? element('input', { type: 'text', id: 'answer' })
      : (item.type || {}).code === TYPE.enumerated
        ? element('select', { id: 'answer' }, (item.type.enumerators || []).map((e) =>
          element('option', { value: numberOf(e.value) }, e.description)))
        : numberInput(item.type || {}, { id: 'answer', value: item.value === MASKED ? '' : numberOf(item.value) });
    const send = (event) => {
      event.preventDefault();
      const value = field.tagName === 'SELECT' ? Number(field.value)
        : field.type === 'text' ? field.value : typedInput(field.value);
      answerWith({ value });
    };
    return element('form', { onsubmit: send }, text || element('p', {}, 'The value just edited'),
      element('label', { for: 'answer' }, item.label || 'Value'), ' ', field, error,
      element('p', { class: 'buttons' }, element('button', { type: 'submit', class: 'default' }, 'OK'),
        element('button', { type: 'button', onclick: abortRun }, 'Abort')));
  }
  return element('div', {}, text, buttons(['OK', () => answerWith({}), true], ['Abort', abortRun]));
}

const RESULT_TEXT = { 0: 'ended', '-2': 'aborted' };

function stepText(step) {
  if (step.step === 'entry') {
    return `${step.position}. ${itemLabel(step.variable)}` + (step.command ? ` — ${step.command}` : ' — no command');
  }
  return `${step.step}: ${step.method}`;
}

// The transfer as the host makes it: the progress over the list's entries,
// each step with its command's answer or its method's result.
function transferView(run) {
  const steps = run.steps || [];
  const done = steps.filter((s) => s.step === 'entry').length;
  const rows = steps.map((s) => stepRow(s, null));
  if (run.current) rows.push(stepRow(run.current, run.state === 'asking' ? 'next' : 'running'));
  return element('div', { class: 'transfer' },
    element('label', { for: 'progress' }, `${done} of ${run.entries || 0} entries`), ' ',
    element('progress', { id: 'progress', max: run.entries || 1, value: done }),
    element('ol', { class: 'steps' }, rows));
}

// A step done, or the current one (`current`: next or running).
function stepRow(step, current) {
  let outcome;
  if (current) outcome = current;
  else if (step.step === 'entry') outcome = step.command ? (step.refused ? 'refused' : 'taken') : '';
  else outcome = RESULT_TEXT[step.result] ?? `result ${step.result}`;
  return element('li', { class: 'step' + (step.refused ? ' refused' : '') + (current ? ' current' : '') },
    stepText(step), outcome ? element('span', { class: 'outcome' }, ` (${outcome})`) : null);
}

function shownValue(name, value) {
  const item = state.items.get(name);
  return item ? formatted(item, value) : String(value === MASKED ? MASKED : numberOf(value));
}

// The values that differ between two sets of values (all: every value), as
// rows.
function changes(before, after, all = false) {
  const rows = [];
  for (const [name, value] of Object.entries(after || {})) {
    if (!all && before[name] !== undefined && shownValue(name, before[name]) === shownValue(name, value)) continue;
    rows.push(element('tr', { 'data-item': name }, element('td', {}, itemLabel(name)),
      element('td', {}, before[name] === undefined ? '—' : shownValue(name, before[name])),
      element('td', {}, shownValue(name, value))));
  }
  return rows;
}

function changeTable(caption, rows, className = 'changes') {
  if (!rows.length) return element('p', { class: className }, `${caption}: no value changed.`);
  return element('table', { class: className }, element('caption', {}, caption),
    element('tr', {}, element('th', {}, 'Variable'), element('th', {}, 'Before'), element('th', {}, 'After')), rows);
}

// What a method's run did: the messages it showed, the commands it sent and
// their answers.
function callsView(run) {
  const lines = [];
  for (const call of run.calls || []) {
    if (call.text !== undefined) lines.push(element('li', { class: 'message' }, call.text));
    if (call.command !== undefined) {
      const how = call.answer === false ? 'refused' : 'taken';
      lines.push(element('li', { class: 'command' + (call.answer === false ? ' refused' : '') },
        `${call.op === 'sendWriteCommand' ? 'Written' : 'Read'}: ${call.command} (${how})`));
    }
  }
  return element('ul', { class: 'calls' }, lines);
}

function endView(run) {
  const parts = [];
  if (run.error) parts.push(element('p', { class: 'error', role: 'alert' }, run.error));
  const result = run.result || {};
  if (run.kind === 'transfer') {
    parts.push(element('p', { class: 'outcome' }, `Transfer ${result.result || 'failed'}.`));
    const before = run.before || {};
    parts.push(changeTable('The device', changes(before, result.device)),
      element('details', {}, element('summary', {}, 'Every value of the device, before and after'),
        changeTable('The device', changes(before, result.device, true), 'all-values')));
  } else {
    for (const method of result.runs || []) {
      parts.push(element('p', { class: 'outcome' },
        `${itemLabel(method.method)}: ${RESULT_TEXT[method.result] ?? 'result ' + method.result}`), callsView(method));
    }
    const last = (result.runs || []).at(-1);
    if (last) parts.push(changeTable('Values it changed', changes(runView.before, last.values)));
  }
  parts.push(buttons(['Close', closeRun, true]));
  return parts;
}

async function closeRun() {
  $('run').close();
  runView.run = null;
  await refresh();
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
    element('span', {}, locked ? null : editControl(item, id), readButton(item),
      helpButton(item.name, entry.help || item.help)));
  if (state.help.has(item.name)) row.append(element('div', { class: 'help' }, entry.help || item.help));
  if (state.errors[item.name]) row.append(element('div', { class: 'error', role: 'alert' }, state.errors[item.name]));
  return row;
}

function menuEntry(item, entry) {
  return element('div', { class: 'entry submenu', 'data-item': item.name },
    element('button', { type: 'button', onclick: () => { state.current = item.name; render(); } }, label(item, entry)));
}

// A variable with post-read actions reads from the device, then runs them.
function readButton(item) {
  if (!(item.postReadActions || []).length) return null;
  return element('button', { type: 'button', class: 'read', 'data-read': item.name,
    title: 'Read from the device', onclick: () => startRun('read', { name: item.name }, true) }, 'Read');
}

function methodEntry(item, entry) {
  return element('div', { class: 'entry method', 'data-item': item.name },
    element('span', { class: 'label' }, label(item, entry)),
    element('button', { type: 'button', 'data-method': item.name,
      onclick: () => startRun('run', { method: item.name }) }, 'Run'),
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
    for (const direction of ['upload', 'download']) {
      $(direction).addEventListener('click',
        () => startRun('transfer', { direction, stepwise: $('stepwise').checked }));
    }
    $('run').addEventListener('cancel', (e) => e.preventDefault());
    $('reset').addEventListener('click', async () => {
      try { await api('reset', {}); state.errors = {}; notice('Every value is back at its default.'); } catch (e) { failed(e); }
      await refresh();
    });
    const run = await api('run');
    if (run.state === 'running' || run.state === 'asking') await follow(run);
    else await refresh();
  } catch (error) {
    failed(error);
  }
}

function failed(error) { notice(error.message, true); }

start();
