// The server's JSON API (tools/serve_api.h lists its routes). A refusal
// becomes an ApiError that carries the server's message and what else its
// answer says; the page tells refusals apart by their "code", never by the
// message's words.
import { API_CODE } from './words.js';

export class ApiError extends Error {
  constructor(message, status, body) {
    super(message);
    this.status = status;
    this.body = body || {};
  }
}

const ask = (path, body) => fetch('/api/' + path, body === undefined ? {}
  : { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) });

// A refusal's ApiError.
async function refusal(response) {
  let json = {};
  try {
    json = await response.json();
  } catch {
    // no JSON: the status says it
  }
  return new ApiError(json.error || 'HTTP ' + response.status, response.status, json);
}

// A file the server writes (a CSV export), byte for byte, as a Blob of its type.
export async function apiFile(path, body) {
  const response = await ask(path, body);
  if (!response.ok) throw await refusal(response);
  return response.blob();
}

// GET without a body, POST with one.
export async function api(path, body) {
  const response = await ask(path, body);
  let json;
  try {
    json = await response.json();
  } catch {
    throw new ApiError('HTTP ' + response.status, response.status);
  }
  if (!response.ok) throw new ApiError(json.error || 'HTTP ' + response.status, response.status, json);
  return json;
}

// Whether the server refused a change because a run goes on.
export const isBusy = (error) => error instanceof ApiError && error.body.code === API_CODE.busy;
