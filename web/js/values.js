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
