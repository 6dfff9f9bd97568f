// The journals of the data set: when the panel did not end cleanly, or
// stopped with changes not saved to a file, the data set it held waits on
// the server, each by its own identity, until the person restores or
// discards it.
import { api } from './api.js';
import { model } from './model.js';
import { t } from './texts.js';
import { replacing } from './views/dataset.js';
import { $, element } from './views/dom.js';
import { ask, buttons, failed, leftOutList, notice, openModal, tell } from './views/dialogs.js';

const when = (journal) => (journal.writtenAt ? new Date(journal.writtenAt).toLocaleString() : '');

// The device's tag a journal holds, named as the header names the data
// set's: 'TAG “FT-101”'.
function tagOf(journal) {
  const label = model.sides?.dataSet?.tag?.label || '';
  if (journal.tag === null || journal.tag === undefined) return `${label} (${t('noValue')})`;
  return t('actsTag', label, journal.tag);
}

// Restores or discards the journal: whether it was done. A restore over
// changes not saved to a file asks first (replacing): cancelled, the journal
// stays on offer.
async function choose(choice, journal, refresh) {
  try {
    if (choice === 'discard') {
      await api('journal/discard', { id: journal.id });
      return true;
    }
    const answer = await replacing(t('restore'), 'journal/restore', { id: journal.id, lang: model.lang });
    if (!answer) return false;
    // The dialog that offered it is gone: its close gave the focus back to
    // what opened it, else to the page's heading. What the restore left out
    // is said in a dialog of its own.
    if (answer.leftOut?.length) tell(t('restored'), leftOutList(answer.leftOut));
    else notice(t('restored'));
    await refresh();
    return true;
  } catch (error) {
    failed(error);
    return false;
  }
}

// Several journals in one dialog, the one written first first, each with
// its own choices: a restore ends it (the data set is that journal's, the
// others stay on offer), a discard takes its line away. Closed: all stay on
// offer for the next start.
function listJournals(journals, refresh) {
  const dialog = $('ask');
  const close = () => dialog.close();
  const lines = element('ul', { class: 'listed journals' });
  for (const journal of journals) {
    const said = element('span', { id: `journal-${journal.id}` },
      `${tagOf(journal)} · `, t(journal.reason === 'unsaved' ? 'journalLineUnsaved' : 'journalLineLeft', when(journal)));
    const choice = (text, act) => element('button', { type: 'button', 'aria-describedby': said.id, onclick: act }, text);
    const line = element('li', { 'data-journal': journal.id }, said,
      choice(t('restore'), async () => {
        close();
        await choose('restore', journal, refresh);
      }),
      choice(t('discard'), async () => {
        if (!await choose('discard', journal, refresh)) return;
        line.remove();
        if (!lines.children.length) close();
      }));
    lines.append(line);
  }
  dialog.replaceChildren(element('h2', {}, t('journalTitle')),
    element('p', { class: 'message' }, t('journalsLeft', journals.length)), lines, buttons([t('close'), close, true]));
  dialog.onclose = null;
  dialog.onkeydown = null;
  openModal(dialog);
  dialog.querySelector('li button').focus();
}

export async function offerJournal(refresh) {
  const offered = await api('journal');
  // Another panel on this module keeps the journal, or too many wait on
  // offer: this one keeps none (said as long as it holds, not only on the
  // page it starts on).
  // Nor, where as many journals of clean stops wait, does its clean stop
  // keep what is not saved.
  if (offered.kept === false) {
    const why = offered.full ? t('journalsFull', offered.full) : t('journalNotKept');
    notice(why + (offered.stopKeeps === false ? t('stopLoses') : ''), true, true);
  }
  const journals = offered.journals || [];
  if (journals.length > 1) {
    listJournals(journals, refresh);
    return;
  }
  if (!journals.length) return;
  const [journal] = journals;
  const left = journal.reason === 'unsaved' ? 'journalUnsaved' : 'journalLeft';
  const choice = await ask(t('journalTitle'), t(left, when(journal)), [tagOf(journal)],
    [[t('restore'), 'restore', true], [t('discard'), 'discard']]);
  if (choice) await choose(choice, journal, refresh);  // closed: offered again at the next start
}
