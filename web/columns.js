// Text in columns of blocks, as a terminal shows it: what the program writes
// and what is typed reach the page only as text nodes, never as markup.
//
// A column is a list of blocks of whole lines, each of about
// BLOCK_CHARACTERS: a full block is laid out only while it is in view
// (content-visibility), so a listing of megabytes is shown at once. The
// screen is one column, with the input line at the end of its last block;
// each open listing is another.

// East Asian wide and full-width characters take two columns of a terminal;
// each is set in a box two columns wide, so the columns line up in any font.
const WIDE_RANGES = '\\u1100-\\u115f\\u2e80-\\u303e\\u3041-\\u33ff\\u3400-\\u4dbf\\u4e00-\\u9fff\\ua000-\\ua4cf' +
    '\\uac00-\\ud7a3\\uf900-\\ufaff\\ufe30-\\ufe4f\\uff00-\\uff60\\uffe0-\\uffe6';
export const WIDE = new RegExp(`([${WIDE_RANGES}])`);
// The characters of ambiguous width that the program writes, ≈ and ×, by
// the name of the span each is set in: a UTF-8 terminal shows them one
// column wide, and the program counts them so when it aligns a fraction
// step's columns, but a CJK font draws them two wide. The span's margins
// take off what the font draws beyond one column (fitNarrow measures it).
// It is an inline span, not a box like a wide character's: the find of
// Chromium does not look across the edge of a box.
const NARROW = { '\u2248': 'approximately', '\u00d7': 'times' };
export const NARROW_CHARACTERS = new RegExp(`[${Object.keys(NARROW).join('')}]`);
const SET_APART = new RegExp(`([${WIDE_RANGES}${Object.keys(NARROW).join('')}])`);

const BLOCK_CHARACTERS = 32768;

// Appends `text` to `parent` as text, never as markup; a span holds a
// character and nothing else, so the text is the program's, to copy or find.
export function appendText(parent, text) {
    text.split(SET_APART).forEach((part, i) => {
        if (i % 2 === 0) {
            if (part)
                parent.append(part);
        } else {
            const span = document.createElement('span');
            span.className = NARROW[part] ?? 'wide';
            span.textContent = part;
            parent.append(span);
        }
    });
}

// Measures, in the font of `screen`, how much wider than a digit each
// character of NARROW is drawn, and gives the page's style that width as a
// fraction of the font's size (--approximately-excess, --times-excess).
export function fitNarrow(screen) {
    const probe = document.createElement('span');
    probe.setAttribute('aria-hidden', 'true');
    screen.append(probe);
    const width = (character) => {
        probe.textContent = character.repeat(20);
        return probe.getBoundingClientRect().width / 20;
    };
    const column = width('0');
    const size = parseFloat(getComputedStyle(probe).fontSize);
    for (const [character, name] of Object.entries(NARROW))
        document.documentElement.style.setProperty(`--${name}-excess`, String((width(character) - column) / size));
    probe.remove();
}

// A new column at the end of `parent`; `last` stays at the end of its last
// block (the input line), or is null.
export function newColumn(parent, last = null) {
    const column = {
        parent, // the element the blocks go into
        last,
        block: null, // the last block, the one that grows
        characters: 0, // in the last block
        lines: 0, // its whole lines
        columns: 0, // the length of its longest line
        lineColumns: 0, // the length of its last line so far
    };
    openBlock(column);
    return column;
}

function openBlock(column) {
    column.block = document.createElement('div');
    column.characters = column.lines = column.columns = column.lineColumns = 0;
    column.parent.append(column.block);
    if (column.last)
        moveKeepingFocus(column.last, column.block);
}

// Moves `element` to the end of `parent`. A moved element loses the focus:
// the input line gets it back, with its caret, so that a student typing
// during a long run types on.
function moveKeepingFocus(element, parent) {
    const focused = element.contains(document.activeElement) ? document.activeElement : null;
    const selection = focused?.selectionStart != null ? [focused.selectionStart, focused.selectionEnd] : null;
    parent.append(element);
    if (focused) {
        focused.focus({ preventScroll: true });
        if (selection)
            focused.setSelectionRange(...selection);
    }
}

// Counts the lines and columns of text added to the last block.
function measure(column, text) {
    for (let at = 0; at < text.length;) {
        const end = text.indexOf('\n', at);
        if (end < 0) {
            column.lineColumns += text.length - at;
            break;
        }
        column.columns = Math.max(column.columns, column.lineColumns + end - at);
        column.lineColumns = 0;
        ++column.lines;
        at = end + 1;
    }
    column.characters += text.length;
}

// Lets the browser skip laying out the last block while it is out of view;
// until it has been laid out once, its size is estimated from its text.
function closeBlock(column) {
    column.block.className = 'full';
    const lines = column.lines + (column.lineColumns > 0 ? 1 : 0);
    column.block.style.containIntrinsicSize = `auto ${Math.max(column.columns, column.lineColumns)}ch auto ${lines}lh`;
    openBlock(column);
}

// Adds text to the end of `column`; `kind` is '' for standard output,
// 'error' for standard error and 'echo' for what was typed. Gives the
// elements of that kind made for it (none for standard output).
export function addText(column, text, kind = '') {
    const made = [];
    while (text) {
        const full = text.indexOf('\n', BLOCK_CHARACTERS - column.characters) + 1;
        const part = full ? text.slice(0, full) : text;
        text = text.slice(part.length);
        let target = document.createDocumentFragment();
        const fragment = target;
        if (kind) {
            target = document.createElement('span');
            target.className = kind;
            fragment.append(target);
            made.push(target);
        }
        appendText(target, part);
        column.block.insertBefore(fragment, column.last);
        measure(column, part);
        if (full)
            closeBlock(column);
    }
    return made;
}

// Puts `element` in `column` after its text, between two blocks.
export function addElement(column, element) {
    endBlock(column);
    column.parent.insertBefore(element, column.block);
}

// Text added to `column` from now on starts a block of its own.
export function endBlock(column) {
    if (column.characters > 0)
        closeBlock(column);
}

// Gives the page a frame whenever it has been busy for 40 ms or more;
// `session.busySince` is when it last had one.
export async function breathe(session) {
    if (performance.now() - session.busySince > 40) {
        await new Promise((resolve) => setTimeout(resolve));
        session.busySince = performance.now();
    }
}
