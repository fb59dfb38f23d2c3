// The messages between the page and its workers, each an object whose `kind`
// names it; the page (page.js and the modules it imports) and a worker
// (worker.js, parts.js) build them with these functions only, and read them
// by their fields.

// ---- From the page to the worker ----

// Starts the program anew with the arguments `args`.
export const start = (args) => ({ kind: 'start', args });

// One piece of input: a line, or a paste, as a Uint8Array; null is the end
// of input.
export const send = (bytes) => ({ kind: 'send', bytes });

// Asks a worker of its own to write a folded listing again: `listing` is
// what a `fold-away` item carried.
export const list = (listing) => ({ kind: 'list', listing });

// ---- From the worker to the page ----

// Items a run wrote beyond what the page already has, in order.
export const items = (found) => ({ kind: 'items', items: found });

// The run has taken all it was sent: `status` is null while the program
// waits for input, its exit status when it has ended, 'trap' when it crashed
// (a WebAssembly trap); `handed` the bytes of input the run took.
export const settled = (status, handed) => ({ kind: 'settled', status, handed });

// The program cannot be loaded, for `reason`.
export const failure = (reason) => ({ kind: 'failure', reason });

// A piece of a folded listing written again, and its end.
export const listed = (text) => ({ kind: 'listed', text });
export const listedAll = () => ({ kind: 'listed-all' });

// ---- The items of a run's output ----

// Plain text of standard output.
export const out = (text) => ({ kind: 'out', text });

// Text of standard error: a message.
export const error = (text) => ({ kind: 'error', text });

// A fold begins: a part of the output that the page can fold away, `which`
// naming it ('steps', a cycle's step listing; 'fractions', the steps of its
// fraction part); lines of it; it has ended,
// after `steps` steps and `characters` characters (counted by the worker, 0
// before).
export const openFold = (which) => ({ kind: 'open-fold', which });
export const foldText = (text) => ({ kind: 'fold-text', text });
export const closeFold = (count, characters = 0) => ({ kind: 'close-fold', steps: count, characters });

// The fold being written is folded away: the page gets no more of it.
// `listing` is what writes it again: { args, sent, ordinal }, the program's
// arguments, the input of the run that wrote it, and which fold of that
// run's output it is.
export const foldAway = (listing) => ({ kind: 'fold-away', listing });

// After the line that closes the result block (`which` 'result'), an exact
// part ('exact') or a fraction part ('fractions'): the rows of its matrix as
// entry texts (none when the part has no inverse), the block's lines of words (such as its
// determinant), and the texts its matrix is copied as ({ tabs, latex }, or
// null where there is no matrix; added by the worker).
export const block = (which, rows, words, copies = null) => ({ kind: 'block', which, rows, words, copies });
