// The journal of the data set: when the panel did not end cleanly last time,
// or stopped with changes not saved to a file, the data set it held waits on
// the server, and the person restores or discards it.
import { api } from './api.js';
import { t } from './texts.js';
import { ask, failed, notice } from './views/dialogs.js';

export async function offerJournal(refresh) {
  const journal = await api('journal');
  // Another panel on this module keeps the journal: this one keeps none
  // (said as long as it holds, not only on the page it starts on).
  if (journal.kept === false) notice(t('journalNotKept'), true, true);
  if (!journal.pending) return;
  const when = journal.writtenAt ? new Date(journal.writtenAt).toLocaleString() : '';
  const left = journal.reason === 'unsaved' ? 'journalUnsaved' : 'journalLeft';
  const choice = await ask(t('journalTitle'), t(left, when), null,
    [[t('restore'), 'restore', true], [t('discard'), 'discard']]);
  if (!choice) return;  // closed: offered again at the next start
  try {
    await api('journal/' + choice, {});
    if (choice === 'restore') notice(t('restored'));
    await refresh();
  } catch (error) {
    failed(error);
  }
}
