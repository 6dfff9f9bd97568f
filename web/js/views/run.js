// A run in the run dialog: a method, the actions of an edit or a read, a
// transfer, compare's take to the device. A write that makes the device act
// leaves only once the person confirmed it: the run asks ("acts"), naming
// the action, the device's value it uses and the device's tag, Cancel in
// focus; Send confirms exactly the writes the question named. A method's
// own question that stands in for it shows the writes it confirms. An
// upload asks so before its first write ("upload"): the device's tag, how
// many values go, what it leaves out. What the run shows or asks waits for
// an answer from this page or any other; the dialog follows the run until
// it ends, also after a reload, and names every item by its label.
import { api, ApiError, isBusy, serverDown } from '../api.js';
import { actions, model } from '../model.js';
import { plural, t } from '../texts.js';
import { changeText, codeOf, editText, optionTexts } from '../values.js';
import { $, element } from './dom.js';
import {
  buttons, changeTable, clearOutcome, enterConfirmsNothing, failed, notice, openModal, tagText,
} from './dialogs.js';
import { DIRECTION, TYPE } from '../words.js';

const POLL_MS = 150;

// The run shown: its last state, what the dialog shows of it, the loop that
// follows it; `actsOpened`: the dialog was opened by a question about what
// acts (or an upload's), and nothing else was asked since; `actsOnly`: so,
// for a quiet run (either closes at the run's end where a notice says it: a
// quiet run's end, or a write not sent). Closed, the dialog gives the focus
// back to what opened it (dialogs.js).
const view = {
  run: null, shown: '', poll: 0, following: false, actsOpened: false, actsOnly: false, entry: null,
};

// The entry a run was started for, as its page shows it (a menu's entry
// may name its variable otherwise than the variable's own label: "UNIT
// VOLUME FLOW"), else the variable's label the server gives.
const entryLabel = (run) => (view.entry && view.entry.run === run.run ? view.entry.label : run.variableLabel);

// Whether the run's end holds a write held back, unconfirmed (an upload
// whose question was not confirmed sent nothing).
function withheld(run) {
  return Boolean((run.result || {}).withheld) || sentBy(run).some((c) => c.withheld);
}

// The commands a run's end holds: an edit's write, each method's.
function sentBy(run) {
  const result = run.result || {};
  return [result.write, ...(result.runs || []).flatMap((r) => r.sent || [])].filter(Boolean);
}

// A write held back, as the run's end names it: its acts (else its
// command's label) and why the server says it was not sent ("Preset: not
// sent: not confirmed"), whoever answered its question (this page,
// another, a script). Never a word of the device's: it never reached it.
const heldLine = (command) => {
  const held = command.heldBack || {};
  if (held.reason && held.reason !== 'unconfirmed') return held.message;  // it names its variable
  const acts = (command.acts || []).map((act) => act.action).join(', ');
  return `${acts || command.commandLabel || command.command}: ${held.message}`;
};
const heldBack = (commands) => commands.filter((c) => c.withheld).map(heldLine).join('; ');

// What a run held back says: the upload not sent, or the writes and why.
const notSent = (run) => ((run.result || {}).withheld ? t('uploadNotSent') : heldBack(sentBy(run)));

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const isDelay = (question) => question && question.op === 'delayWithMessage';
const methodName = (label) => label || t('method');
const resultWord = (result) => (result === 0 ? t('ended') : result === -2 ? t('aborted') : t('result', result));

// The last text a method's run showed: what it said before it ended.
const lastText = (calls) => [...(calls || [])].reverse().find((c) => c.text)?.text;

// A method's run as its end says it, in words: done, aborted by the person,
// ended by the method itself (with its last message), or stopped by a
// refusal of the device or of an answer.
function methodOutcome(run, method) {
  if ((method.sent || []).some((c) => c.withheld)) return heldBack(method.sent);
  const refused = (method.calls || []).find((c) => c.command !== undefined && c.answer === false);
  if (refused && method.refusal) return t('stoppedRefusedWhy', refused.commandLabel, refusalReason(method.refusal));
  if (refused) return t('stoppedRefused', refused.commandLabel);
  // A write that makes the device act, taken: said by the server, whatever the method did after it.
  if (method.said) return method.said;
  if (method.result === 0) return doesNothing(method) ? t('doneNothingDone') : doneText(method.sent);
  if (method.result === -1) return t('answerRefused');
  if (method.result === -2) {
    if (run.stopRequested) return t('abortedByYou');
    const said = lastText(method.calls);
    return said ? t('abortedByMethod', said) : t('aborted');
  }
  return t('result', method.result);
}

// Whether the method's run did nothing at all: it began and ended, and
// made no other call (a method the description leaves empty).
const doesNothing = (method) => Array.isArray(method.calls)
  && method.calls.every((c) => c.op === 'beginMethod' || c.op === 'endMethod');

// A method that ended normally, with what it sent: what it wrote to the
// device and read from it, each command by the labels of what it carries,
// or that nothing needed sending.
function doneText(sent) {
  if (!sent) return t('doneWord');
  const labels = (kind) => [...new Set(sent.filter((c) => c.kind === kind && !c.refused)
    .map((c) => c.commandLabel || c.command))].join(', ');
  const written = labels('write');
  const read = labels('read');
  if (written && read) return t('doneWrittenRead', written, read);
  if (written) return t('doneWritten', written);
  if (read) return t('doneRead', read);
  return t('doneNothingSent');
}

// Why the device refused a write, and where that changes, in a line.
export function refusalReason(refusal) {
  switch (refusal.reason) {
    case 'writeLocking': return t('whyWriteLocking', refusal.label, refusal.value);
    case 'access': return refusal.needs === 'serviceCode' ? t('whyService', refusal.label) : t('whyLocked');
    default: return t('refused');
  }
}

// Starts a run; quiet: one that asks nothing (or only about what acts)
// ends in a notice, without the dialog; `label`: the entry it is started
// for, as its page shows it.
export async function startRun(path, body, quiet = false, label = null) {
  try {
    clearOutcome();  // the notice of the action before is no outcome of this one
    await follow(await api(path, { ...body, lang: model.lang }), quiet, label);
  } catch (error) {
    if (isBusy(error)) {
      notice(t('busy'), true);
      await watch();
    } else {
      failed(error);
    }
  }
}

// Follows the run: shows it, and asks for its state while it goes on by
// itself (running, or waiting out a delay); stops where it waits for a
// person or has ended. `label`: the entry this page started it for, as the
// page shows it.
export async function follow(run, quiet = false, label = null) {
  if (label && run) view.entry = { run: run.run, label };
  const poll = ++view.poll;
  view.following = true;
  let current = run;
  try {
    while (poll === view.poll) {
      view.run = current;
      const quietEnd = quiet && (!$('run').open || view.actsOnly);
      if (current.state === 'done' && (quietEnd || (view.actsOpened && withheld(current)))) {
        if ($('run').open) $('run').close();
        view.actsOpened = view.actsOnly = false;
        if (quietEnd) notice(quietText(current), Boolean(current.error) || wasRefused(current));
        else notice(notSent(current));
        await actions.refresh();
        return;
      }
      if (!(quiet && current.state === 'running')) show(current, quiet);
      if (current.state === 'done' || current.state === 'none') return;
      if (current.state === 'asking' && !isDelay(current.question)) return;
      await sleep(POLL_MS);
      current = await api('run');
    }
  } catch (error) {
    unanswered(error);
  } finally {
    if (poll === view.poll) view.following = false;
  }
}

// The run as the change counter's answer sums it up: follows it when this
// page does not show it as it stands (another page started or answered it).
export async function watch(summary) {
  if (view.following) return;
  try {
    const s = summary || (await api('changes')).run;
    if (!s || s.state === 'none') return;
    const shown = view.run;
    const showing = $('run').open && shown && shown.run === s.run;
    if (showing && shown.state === s.state && (shown.question || {}).id === (s.question ?? undefined)) return;
    if (!showing && s.state === 'done') return;  // a run that ended elsewhere
    await follow(await api('run'));
  } catch (error) {
    unanswered(error);
  }
}

// What the server did not answer while the page followed a run: said, a
// server gone as a poll says it (until it answers again). Following ends
// there, and the page's polls go on.
function unanswered(error) {
  failed(error, serverDown(error));
}

function wasRefused(run) {
  const result = run.result || {};
  return Boolean((result.write || {}).refused) || Boolean((result.read || {}).refused)
    || Boolean(result.code && !result.code.accepted && !result.code.locking);
}

// What an edit's or a read's run did, in a line that names its entry (never
// the methods it ran, whose labels may be another entry's): why the device
// refused, what became of a code entered, a method that did not end as it
// should, the write, what was sent to the device or read from it, or that
// the value was set.
function quietText(run) {
  if (run.error) return run.error;
  const result = run.result || {};
  const entry = entryLabel(run);
  if (withheld(run)) return notSent(run);
  if (result.write && result.write.refused && result.refusal) return t('refusedWhy', entry, refusalReason(result.refusal));
  if (result.write && result.write.refused) return t('refusedBy', entry);
  if (result.read && result.read.refused) return `${entry}: ${t('stoppedRefused', result.read.commandLabel)}`;
  if (result.code) return codeText(run, result.code);
  const runs = result.runs || [];
  const stopped = runs.find((r) => r.result !== 0
    || (r.calls || []).some((c) => c.command !== undefined && c.answer === false));
  if (stopped) return `${entry}: ${methodOutcome(run, stopped)}`;
  if (result.write) return writtenNotice(entry, result.write);
  const sent = [result.read, ...runs.flatMap((r) => r.sent || [])].filter(Boolean);
  if (sent.length) return `${entry}: ${doneText(sent)}`;
  return t('valueSet', entry);
}

// A write to the device, said after it: the act it made the device do, as
// its question named it ("SYSTEM RESET: RESTART SYSTEM sent to the
// device."), and what the device does then; a write that acts on nothing
// as written.
function writtenNotice(entry, write) {
  const acts = write.acts || [];
  if (!acts.length) return t('writtenTo', entry);
  const actions = acts.map((act) => act.action).join(', ');
  const said = actions === entry ? t('actSent', actions) : t('actsSentTo', entry, actions);
  const effects = acts.map((act) => act.effect).filter(Boolean);
  return [said, ...effects.map((effect) => `${effect}.`)].join(' ');
}

function title(run) {
  switch (run.kind) {
    case 'edit': return t('editTitle', entryLabel(run));
    case 'take': return t('takeTitle', entryLabel(run));
    case 'read': return t('readRunTitle', entryLabel(run));
    case 'transfer': return t(run.transfer);
    default: return methodName(run.methodLabel);
  }
}

function show(run, quiet = false) {
  const dialog = $('run');
  const acts = run.state === 'asking' && (run.question.op === 'acts' || run.question.op === 'upload');
  if (!dialog.open) {
    view.actsOpened = acts;
    view.actsOnly = quiet && acts;
  } else if (run.state === 'asking' && !acts) {
    view.actsOpened = view.actsOnly = false;
  }
  const signature = JSON.stringify([run.run, run.state, (run.question || {}).id, (run.question || {}).error,
    (run.steps || []).length, Boolean(run.current), (run.calls || []).length]);
  if (dialog.open && signature === view.shown) return;
  view.shown = signature;
  const parts = [element('h2', {}, title(run))];
  // An upload's question comes before its first step: no steps to show yet.
  const uploadAsks = run.state === 'asking' && run.question.op === 'upload';
  if (run.kind === 'transfer' && !uploadAsks) parts.push(transferView(run));
  if (run.state === 'asking') parts.push(questionView(run, run.question));
  else if (run.state === 'running') parts.push(element('p', { class: 'busy' }, t('running')), buttons([t('abort'), abort]));
  else parts.push(...endView(run));
  dialog.replaceChildren(element('div', { class: 'body' }, parts.slice(0, -1)), parts.at(-1));
  dialog.dataset.state = run.state;
  dialog.dataset.question = run.state === 'asking' ? String(run.question.id) : '';
  if (!dialog.open) openModal(dialog);
  const current = dialog.querySelector('.steps .current') || dialog.querySelector('.steps li:last-child');
  if (current) current.scrollIntoView({ block: 'nearest' });
  const focus = dialog.querySelector('.destructive button.cancel')
    || dialog.querySelector('input, select, button.default');
  if (focus) focus.focus();
}

// In a question that leads to what cannot be undone, Enter confirms
// nothing (and says so): only a click (or Space) on OK does; Enter on Abort
// aborts.
function guardEnter(event) {
  if (event.key === 'Enter' && !event.target.classList.contains('cancel')) {
    enterConfirmsNothing(event, event.currentTarget.querySelector('button.confirm'));
  }
}

// The device a question acts on, by its tag as the server asks it (the
// device's now, which the header may not show yet), else as the header
// shows it; a run from a data-set page sends its commands to the device too.
const deviceOf = (question) => (question.tag ? tagText(question.tag) : tagText());
const askedOn = (question) => element('p', { class: 'asked-on' }, t('askedOnDevice', deviceOf(question)));

async function reply(path, body) {
  try {
    // A quiet run asked only about what acts stays quiet.
    await follow(await api(path, { ...body, lang: model.lang }), view.actsOnly);
  } catch (error) {
    if (!(error instanceof ApiError && error.status === 409)) failed(error);
    // The run as it stands now, shown anew.
    try {
      await follow(await api('run'));
    } catch (unread) {
      unanswered(unread);
    }
  }
}

// An act as the server names it: "SYSTEM RESET: RESTART SYSTEM", and the
// device's value it uses: "Totalizer Value: Preset (Preset Value: 50 m³)".
function actLine(write) {
  const act = write.label === write.action ? write.action : t('actsTitle', write.label, write.action);
  const uses = write.uses;
  if (!uses) return act;
  const held = uses.value === null ? t('noValue') : [uses.value, uses.unit].filter(Boolean).join(' ');
  return `${act} (${t('actsTitle', uses.label, held)})`;
}

// What the device does besides the acts, as the server says it: "The
// device then puts the unit of its measured value on the output scale".
function effectsLine(acts) {
  const effects = acts.map((write) => write.effect).filter(Boolean);
  return effects.length ? element('p', { class: 'effect' }, effects.map((e) => `${e}.`).join(' ')) : null;
}

const answer = (body) => reply('run/answer', { question: view.run.question.id, ...body });
const abort = () => reply('run/abort', {});

function questionView(run, question) {
  const text = question.text ? element('p', { class: 'message', role: 'alert' }, question.text) : null;
  const error = question.error ? element('p', { class: 'error', role: 'alert' }, question.error) : null;
  const from = question.methodLabel && question.methodLabel !== run.methodLabel
    ? element('p', { class: 'from' }, question.methodLabel) : null;
  if (question.op === 'acts') {
    // What acts, as the server names it: "SYSTEM RESET: RESTART SYSTEM".
    const acts = question.acts || [];
    const action = acts.map((write) => write.action).join(', ');
    const confirm = acts.map(({ name, code }) => ({ name, code }));
    return element('div', { class: 'question destructive acts', onkeydown: guardEnter },
      element('p', { class: 'message', role: 'alert' }, t('actsAsk', action, deviceOf(question))),
      element('ul', { class: 'listed' }, acts.map((write) => element('li', { title: t('name', write.name) },
        actLine(write)))),
      effectsLine(acts),
      error,
      element('p', { class: 'buttons' },
        element('button', { type: 'button', class: 'confirm', onclick: () => answer({ confirm }) }, t('actsSend')),
        element('button', { type: 'button', class: 'cancel default', onclick: abort }, t('cancel'))));
  }
  if (question.op === 'upload') return uploadView(question, error);
  if (question.op === 'step') {
    return element('div', { class: 'question' }, element('p', {}, t('next', stepText(run, question.step))),
      buttons([t('nextStep'), () => answer({}), true], [t('runToEnd'), () => answer({ continue: true })],
        [t('abort'), abort]));
  }
  if (isDelay(question)) {
    return element('div', { class: 'question' }, from, text,
      element('p', { class: 'busy' }, t('pleaseWait', question.seconds)), buttons([t('abort'), abort]));
  }
  if (question.op === 'promptForValue' || question.op.startsWith('getEdited')) {
    const item = question.item || { type: {} };
    const type = item.type || {};
    let field;
    if (type.code === TYPE.enumerated) {
      const enumerators = type.enumerators || [];
      const texts = optionTexts(enumerators);
      field = element('select', { id: 'answer' }, enumerators.map((e, i) =>
        element('option', { value: String(codeOf(e.value)) }, texts[i])));
    } else {
      const secret = item.value === '***';
      field = element('input', { type: secret ? 'password' : 'text', id: 'answer', autocomplete: 'off',
        inputmode: type.code === TYPE.string ? null : 'decimal', value: secret ? '' : editText(item) });
    }
    const send = (event) => {
      event.preventDefault();
      answer({ value: field.tagName === 'SELECT' ? Number(field.value) : field.value });
    };
    const guarded = Boolean(question.destructive);
    return element('form', { class: 'question' + (guarded ? ' destructive' : ''), onsubmit: send,
      onkeydown: guarded ? guardEnter : null }, guarded ? askedOn(question) : null, from,
    text || element('p', {}, t('justEdited')),
    element('label', { for: 'answer' }, item.label || t('value')), ' ', field,
    item.unit ? element('span', { class: 'unit' }, ' ', item.unit) : null, error,
    element('p', { class: 'buttons' }, element('button', { type: 'submit', class: guarded ? 'confirm' : 'default' }, t('ok')),
      element('button', { type: 'button', class: guarded ? 'cancel default' : null, onclick: abort }, t('abort'))));
  }
  if (question.destructive) {
    // The writes the method's own question confirms, as the server names
    // them with the device and its values: OK confirms exactly them (as
    // Send does the panel's question), and they are asked no more. That
    // line is the question, and comes first; the description's own text
    // follows as the method's words, which never stand in for it.
    const named = question.actsText ? element('p', { class: 'acts-named', role: 'alert' }, question.actsText) : null;
    const words = named && question.text
      ? element('p', { class: 'message method-words' }, t('methodSays', question.text)) : text;
    const confirm = (question.acts || []).map(({ name, code }) => ({ name, code }));
    return element('div', { class: 'question destructive', onkeydown: guardEnter }, askedOn(question), from, named,
      words, error,
      element('p', { class: 'buttons' },
        element('button', { type: 'button', class: 'confirm',
          onclick: () => answer(confirm.length ? { confirm } : {}) }, t('ok')),
        element('button', { type: 'button', class: 'cancel default', onclick: abort }, t('abort'))));
  }
  return element('div', { class: 'question' }, from, text,
    buttons([t('ok'), () => answer({}), true], [t('abort'), abort]));
}

// A block as a person names it: "Function block 1".
const BLOCK_TYPES = ['physicalBlock', 'transducerBlock', 'functionBlock'];
const blockName = (block) => t(BLOCK_TYPES[block.type] || 'functionBlock', block.number ?? '').trim();

// An upload's question before its first write: the device's tag (as the
// device holds it) and how many writes go to it (as a run against a copy
// of the device counted them: the result's count agrees), where the device
// would stop it, what its own actions write (the analog input's limits
// from their local values), the variables without a value that it leaves
// out (each with its block: two blocks' "Channel" are two entries), Cancel
// in focus; Enter on Send confirms nothing.
function uploadView(question, error) {
  const unset = question.unset || [];
  const byActions = question.actionWrites || [];
  const named = (v) => (v.block ? `${v.label} (${blockName(v.block)})` : v.label);
  return element('div', { class: 'question destructive upload', onkeydown: guardEnter },
    element('p', { class: 'message', role: 'alert' },
      plural('uploadAsk', question.writes, question.writes, tagText(question.tag || {}))),
    question.stop ? element('p', { class: 'stop error' }, t('uploadWouldStop', stopText(question.stop))) : null,
    byActions.length ? element('p', { class: 'actions' }, t('uploadActionsAsk', question.entryWrites)) : null,
    byActions.length ? element('ul', { class: 'listed actions' }, byActions.map((v) => element('li',
      { title: t('name', v.name) }, v.value ? `${named(v)}: ${v.value}` : named(v)))) : null,
    unset.length ? element('p', { class: 'unset' }, t('unsetAsk')) : null,
    unset.length ? element('ul', { class: 'listed' }, unset.map((v) => element('li', { title: t('name', v.name) },
      named(v)))) : null,
    error,
    element('p', { class: 'buttons' },
      element('button', { type: 'button', class: 'confirm', onclick: () => answer({ confirm: true }) }, t('actsSend')),
      element('button', { type: 'button', class: 'cancel default', onclick: abort }, t('cancel'))));
}

// A transfer's step as a person reads it: the entry's position once, its
// variable's label, what its command did.
function stepText(run, step) {
  if (step.text) return step.text;  // an entry as the server words it: about to be sent, or sent
  if (step.step === 'entry') {
    let did = step.command ? (run.transfer === DIRECTION.upload ? t('written') : t('readBack')) : t('noCommand');
    if (step.unset) did = t('noValue');
    return `${step.position}. ${step.variableLabel} — ${did}`;
  }
  return step.methodLabel ? `${t(step.step)}: ${step.methodLabel}` : t(step.step);
}

function stepRow(run, step, current) {
  let outcome = '';
  if (current) outcome = current;
  else if (step.step === 'entry' && step.unset) outcome = t('leftOut');
  else if (step.step === 'entry') outcome = step.command ? (step.refused ? t('refused') : t('taken')) : '';
  else outcome = resultWord(step.result);
  return element('li', { class: 'step' + (step.refused ? ' refused' : '') + (current ? ' current' : ''),
    title: t('name', step.variable || step.method) },
  stepText(run, step), outcome ? element('span', { class: 'outcome' }, ` (${outcome})`) : null);
}

function transferView(run) {
  const steps = run.steps || [];
  const done = steps.filter((s) => s.step === 'entry').length;
  const rows = steps.map((s) => stepRow(run, s, null));
  if (run.current) rows.push(stepRow(run, run.current, run.state === 'asking' ? t('stepNext') : t('stepRunning')));
  return element('div', { class: 'transfer' },
    element('label', { for: 'progress' }, t('entries', done, run.entries || 0)), ' ',
    element('progress', { id: 'progress', max: run.entries || 1, value: done }),
    element('ul', { class: 'steps' }, rows));
}

// What a method's run did: the messages it showed, the commands it sent and
// the device's answers.
function callsView(calls) {
  const lines = [];
  for (const call of calls || []) {
    if (call.text !== undefined && call.text !== '') lines.push(element('li', { class: 'message' }, call.text));
    if (call.command !== undefined && call.heldBack) {
      // Held back: it never reached the device, which neither took nor refused it.
      lines.push(element('li', { class: 'command refused', title: t('name', call.command) }, heldLine(call)));
    } else if (call.command !== undefined) {
      const write = call.op === 'sendWriteCommand';
      const how = call.answer === false ? t('refused') : t('taken');
      lines.push(element('li', { class: 'command' + (call.answer === false ? ' refused' : ''),
        title: t('name', call.command) }, `${call.commandLabel}: ${write ? t('written') : t('readBack')} (${how})`));
    }
  }
  return lines.length ? element('ul', { class: 'calls' }, lines) : null;
}

function commandLine(command, word) {
  if (!command) return null;
  return element('p', { class: 'command' + (command.refused ? ' refused' : ''), title: t('name', command.command) },
    `${command.commandLabel}: ${word}` + (command.refused ? ` (${t('refused')})` : ''));
}

function changesView(result) {
  const tables = [changeTable(t('dataSetChanges'), result.dataSetChanges, changeText),
    changeTable(t('deviceChanges'), result.deviceChanges, changeText)].filter(Boolean);
  return tables.length ? tables : [element('p', { class: 'changes' }, t('nothingChanged'))];
}

// Why an upload stopped, in the person's language.
function stopText(stop) {
  switch (stop.reason) {
    case 'writeLocking': return t('stopWriteLocking', stop.label, stop.value);
    case 'access': return stop.needs === 'serviceCode' ? t('stopService', stop.label) : t('stopLocked');
    default: return t('stopRefused', stop.label);
  }
}

// A transfer's end: how it ended and why, how many entries it wrote, and
// what it left out.
function transferEnd(run, result) {
  const parts = [];
  if (result.stop) {
    parts.push(element('p', { class: 'outcome error', role: 'alert' }, stopText(result.stop)));
  } else {
    const outcome = { done: t('done'), failed: t('failed'), aborted: t('transferAborted') }[result.result];
    if (outcome) parts.push(element('p', { class: 'outcome' }, outcome));
  }
  if (run.transfer === DIRECTION.upload && result.writes !== undefined) {
    // The writes the device took, of those the upload's question counted.
    parts.push(element('p', { class: 'written' }, t(result.stop || result.result === 'aborted' ? 'writesBefore'
      : 'writesCount', result.writes, result.writesAsked ?? result.writes)));
  }
  const skipped = result.skipped || [];
  if (skipped.length) {
    parts.push(element('div', { class: 'skipped' }, element('p', {}, t('leftOutTitle')),
      element('ul', {}, skipped.map((v) => element('li', { title: t('name', v.variable) }, v.variableLabel)))));
  }
  return parts;
}

// What a code entered did to the access of the side it reached, by side:
// accepted and the access reached, the code that locks, or not accepted.
const CODE_TEXTS = {
  device: { service: 'codeService', customer: 'codeCustomer', locking: 'codeLocked', refused: 'codeNotAccepted' },
  dataSet: { service: 'codeServiceDataSet', customer: 'codeCustomerDataSet', locking: 'codeLockedDataSet',
    refused: 'codeNotAcceptedDataSet' },
};

function codeText(run, code) {
  const texts = CODE_TEXTS[code.side] || CODE_TEXTS.device;
  const key = code.accepted ? texts[code.state] || texts.customer : code.locking ? texts.locking : texts.refused;
  return `${entryLabel(run)}: ${t(key)}`;
}

function codeLine(run, code) {
  return element('p', { class: 'code' + (code.accepted || code.locking ? '' : ' error'),
    role: code.accepted || code.locking ? null : 'alert' }, codeText(run, code));
}

function endView(run) {
  const parts = [];
  const result = run.result || {};
  if (run.error) parts.push(element('p', { class: 'error', role: 'alert' }, run.error));
  const reports = [];
  if (run.kind === 'transfer') {
    parts.push(...transferEnd(run, result));
    reports.push(...(result.errors || []));
  } else {
    parts.push(commandLine(result.read, t('readBack')));
    for (const method of result.runs || []) {
      parts.push(element('p', { class: 'outcome', title: t('name', method.method) },
        `${methodName(method.methodLabel)}: ${methodOutcome(run, method)}`), callsView(method.calls));
      reports.push(...(method.errors || []));
    }
    parts.push(commandLine(result.write, t('written')));
    if (result.code) parts.push(codeLine(run, result.code));
  }
  if (run.result) parts.push(...changesView(result));
  if (reports.length) {
    parts.push(element('details', {}, element('summary', {}, t('reports')),
      element('ul', {}, reports.map((r) => element('li', {}, r)))));
  }
  parts.push(buttons([t('close'), close, true]));
  return parts.filter(Boolean);
}

async function close() {
  $('run').close();
  view.run = null;
  view.shown = '';
  await actions.refresh();
}

// The server was started anew: the run shown, if any, was the one before's.
export function forget() {
  view.poll += 1;
  view.following = false;
  view.run = null;
  view.shown = '';
  if ($('run').open) $('run').close();
}

// The dialog cannot be left with Escape while a run goes on; Escape on a
// method's question answers it as Abort does.
export function setUp() {
  $('run').addEventListener('cancel', (event) => {
    if (!view.run || view.run.state !== 'done') {
      event.preventDefault();
      if (view.run && view.run.state === 'asking') abort();
    } else close();
  });
}
