// Finds, in what the program writes on standard output, the parts the page
// treats apart: a cycle's step listing and the steps of its fraction part,
// which can be folded, and the matrices of its result block, of its exact
// part and of its fraction part, which can be copied.
// Everything else is plain text. The texts are the program's own (texts.js,
// made from its table at build time), in UTF-8, the encoding it writes for
// the page.
import * as message from './protocol.js';
import { TEXTS } from './texts.js';

const escaped = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
// The first line of each step of a listing: its number between two texts.
const STEP_HEADER = new RegExp(`^${escaped(TEXTS.STEP_OPEN)}\\d+${escaped(TEXTS.STEP_CLOSE)}$`);
const RULE = TEXTS.RESULT_RULE; // opens and closes a result block, closes an exact or a fraction part

// A row of a fraction part's inverse: its entries integers, fractions and
// rounded values, one blank or more before each. The line after the last
// row, its determinant in whichever form, is none.
const isNumberRow = (line) => line.trim().split(/ +/).every((entry) => /^≈?-?\d/.test(entry));

// Where the reading of the output stands.
const TEXT = 0; // plain text
const STEPS = 1; // inside a listing: from its first step to the result block
const RESULT = 2; // inside a result block, its rows being read
const EXACT = 3; // inside an exact part, outside its inverse
const EXACT_ROWS = 4; // inside an exact part, its inverse's rows being read
const FRACTIONS = 5; // inside a fraction part, outside its steps and its inverse
const FRACTION_ROWS = 6; // inside a fraction part, its inverse's rows being read

// The block each state of a block is in, by the `which` of its `block` item.
const BLOCK_OF = { [RESULT]: 'result', [EXACT]: 'exact', [FRACTIONS]: 'fractions' };

// The reading of one run's standard output: a new one for each run, as each
// run starts the program afresh.
export function newParts() {
    return {
        state: TEXT,
        pending: '', // the last line, not yet ended
        fold: '', // the `which` of the fold being read: 'steps' or 'fractions'
        steps: 0, // steps of the fold being read
        stepEnded: false, // the last line of fraction steps read was blank: the step before it has ended
        rows: [], // the rows of the block being read, each an array of entry texts
        words: [], // its lines other than rows, title and rules
    };
}

// Reads `text`, the next of standard output, and hands what it holds to
// `emit` as protocol.js's items, in order, whole lines only (the rest waits
// in parts.pending): `out`; `open-fold`, `fold-text` and `close-fold` (its
// count of steps, not of characters) for a step listing and for a fraction
// part's steps; `block` (without its copies).
export function readOutput(parts, text, emit) {
    text = parts.pending + text;
    let at = 0; // the first character of the next line
    let from = 0; // the first character not yet handed over
    const handOver = (to) => {
        if (to > from)
            emit(parts.state === STEPS ? message.foldText(text.slice(from, to)) : message.out(text.slice(from, to)));
        from = to;
    };
    for (let end; (end = text.indexOf('\n', at)) >= 0; at = end + 1) {
        if (parts.state === STEPS) {
            // A listing's lines are most of the output: only the one that
            // ends it is looked at whole. The float listing ends at the
            // result block's rule. Each fraction step ends with a blank
            // line, so the fraction steps end at the first line after one
            // that heads no step: the inverse's title, or the line that says
            // why the matrix is singular.
            if (text.startsWith(TEXTS.STEP_OPEN, at) && STEP_HEADER.test(text.slice(at, end))) {
                ++parts.steps;
                parts.stepEnded = false;
                continue;
            }
            if (parts.fold === 'steps' ? !(end - at === RULE.length && text.startsWith(RULE, at))
                                       : !endsFractionSteps(parts, end === at))
                continue;
            handOver(at);
            emit(message.closeFold(parts.steps));
            parts.state = parts.fold === 'steps' ? TEXT : FRACTIONS;
            if (parts.state === TEXT)
                continue;
        }
        const line = text.slice(at, end);
        if ((parts.state === TEXT || parts.state === FRACTIONS) && STEP_HEADER.test(line)) {
            handOver(at);
            parts.fold = parts.state === TEXT ? 'steps' : 'fractions';
            emit(message.openFold(parts.fold));
            parts.state = STEPS;
            parts.steps = 1;
            parts.stepEnded = false;
        } else {
            readLine(parts, line, () => handOver(end + 1), emit);
        }
    }
    handOver(at);
    parts.pending = text.slice(at);
}

// True when a line of fraction steps, not a step's header, ends them.
function endsFractionSteps(parts, blank) {
    const ends = parts.stepEnded && !blank;
    parts.stepEnded = blank;
    return ends;
}

// Hands over, as plain text, the last line not yet ended: the program waits
// for input after it, or has ended.
export function flushOutput(parts, emit) {
    if (parts.pending)
        emit(parts.state === STEPS ? message.foldText(parts.pending) : message.out(parts.pending));
    parts.pending = '';
}

// One line outside a listing: moves between the states of the blocks, and
// after the line that closes a block, hands the block over.
function readLine(parts, line, handOverLine, emit) {
    const isRow = line !== '' && !line.startsWith(' ');
    switch (parts.state) {
    case TEXT:
        if (line === TEXTS.RESULT_TITLE || line === TEXTS.EXACT_TITLE || line === TEXTS.FRACTIONS_TITLE) {
            parts.state = { [TEXTS.RESULT_TITLE]: RESULT, [TEXTS.EXACT_TITLE]: EXACT }[line] ?? FRACTIONS;
            parts.rows = [];
            parts.words = [];
        } else if (line.startsWith(TEXTS.EXACT_DIMENSION_OPEN) || line === TEXTS.EXACT_TOO_LONG) {
            // An exact part not computed: its one line, without a title.
            parts.state = EXACT;
            parts.rows = [];
            parts.words = [line.trim()];
        }
        return;
    case RESULT:
    case EXACT_ROWS:
        if (isRow) {
            parts.rows.push(line.trim().split(/ +/));
            return;
        }
        if (parts.state === RESULT)
            break;
        parts.state = EXACT; // the exact inverse's rows have ended
        // falls through: the line is one of the exact part's others
    case EXACT:
        if (line === TEXTS.EXACT_INVERSE)
            parts.state = EXACT_ROWS;
        else if (line !== RULE)
            parts.words.push(line.trim());
        break;
    case FRACTION_ROWS:
        // Its rows are aligned, blanks before them; its determinant ends them.
        if (isNumberRow(line)) {
            parts.rows.push(line.trim().split(/ +/));
            return;
        }
        parts.state = FRACTIONS;
        parts.words.push(line.trim());
        return;
    case FRACTIONS:
        // Its words: the lines for a singular matrix (the column without a
        // pivot, or the row whose left half is zero and how the typed rows
        // make it), its determinant (alone, or as the product of the
        // pivots), or the one line of a fraction part not computed.
        if (line === TEXTS.EXACT_INVERSE)
            parts.state = FRACTION_ROWS;
        else if (line !== RULE)
            parts.words.push(line.trim());
        break;
    }
    if (line === RULE) {
        handOverLine();
        emit(message.block(BLOCK_OF[parts.state], parts.rows, parts.words));
        parts.state = TEXT;
    }
}

