// A variable's value as the server's one value form gives it: the text by
// the display format with its unit, and the text by the edit format. The
// page never formats, converts or checks a value: it shows these and sends
// back what the person typed, with the language it was typed in.
import { t } from './texts.js';

export const hasValue = (entry) => entry.value !== null && entry.value !== undefined;

// "25.0 m³/h", or "no value".
export function shownValue(entry) {
  if (!hasValue(entry)) return t('noValue');
  return [entry.valueText, entry.unit].filter((part) => part !== undefined && part !== null && part !== '').join(' ');
}

// What an edit field starts with.
export const editText = (entry) => (hasValue(entry) ? entry.editText ?? '' : '');

// The code a tagged value holds ({"int": 5} -> 5): what an enumerator or a
// bit stands for, to send back as it is.
export function codeOf(tagged) {
  if (tagged === null || tagged === undefined || typeof tagged !== 'object') return tagged;
  const [code] = Object.values(tagged);
  return code;
}

// A text of the server's changes lists: null is no value.
export const changeText = (text) => (text === null || text === undefined ? t('noValue') : text);

// The options of an enumeration as a list shows them: each by its
// description; where descriptions repeat (a unit list's "gal" twice, "bbl"
// six times), each of those by what the module gives to tell them apart:
// its help where the helps differ, else its code ("gal (1048)").
export function optionTexts(enumerators) {
  const count = new Map();
  for (const e of enumerators) count.set(e.description, (count.get(e.description) || 0) + 1);
  return enumerators.map((e) => {
    if (count.get(e.description) < 2) return e.description;
    const helps = enumerators.filter((o) => o.description === e.description).map((o) => o.help || '');
    const told = e.help && helps.filter((h) => h === e.help).length === 1;
    return `${e.description} (${told ? e.help : codeOf(e.value)})`;
  });
}
