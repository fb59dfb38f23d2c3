// Folds: the parts of the output a click closes or opens, each a <details>
// whose text is laid out only while it is open. A long one is folded away
// by the worker, which keeps nothing of it: opened, it is written again by a
// worker of its own; closed, that worker ends and the text and its layout
// go, so a closed fold costs the page nothing. Printed, every fold whose
// text the page holds is open.
import { addElement, addText, breathe, endBlock, newColumn } from './columns.js';
import { returnFocus } from './input_line.js';
import { startLister } from './runner.js';
import { TEXTS } from './texts.js';

// The title of each kind of fold, by the `which` of its `open-fold` item.
const FOLD_NAMES = { steps: '消元过程', fractions: '分数步骤' };

// Opens a fold of kind `which` at the end of the screen.
export function openFold(session, which) {
    const details = document.createElement('details');
    details.open = true;
    const summary = document.createElement('summary');
    summary.className = 'ui';
    summary.textContent = FOLD_NAMES[which];
    details.append(summary);
    addElement(session.screen, details);
    const fold = {
        name: FOLD_NAMES[which],
        details,
        summary,
        texts: [], // its text as far as the page has it, in the pieces it came in
        column: null, // its text while it is laid out
        laidOut: 0, // the pieces of `texts` in `column`
        layingOut: false, // a layOut is under way
        listing: null, // once folded away, what writes it again (a `fold-away` item's)
        lister: null, // the worker writing it again, while it is open
        openedToPrint: false, // opened for a print, to be closed after it
    };
    details.addEventListener('toggle', () => toggled(session, fold));
    summary.addEventListener('click', (event) => returnFocus(session, event));
    session.folds.push(fold);
    return fold;
}

export function addToFold(session, fold, text) {
    fold.texts.push(text);
    return layOut(session, fold);
}

// The worker keeps nothing more of it: what was laid out goes.
export function foldAway(session, fold, listing) {
    fold.listing = listing;
    fold.texts = [];
    fold.details.open = false;
    fold.summary.textContent = `${fold.name}（已折叠，列出中…）`;
    return layOut(session, fold);
}

export function closeFold(fold, steps, characters) {
    fold.summary.textContent = `${fold.name}：共 ${steps} 步，${characters.toLocaleString('zh-CN')} 个字符`;
}

// Ends the worker writing a fold again, if any.
export function stopListing(fold) {
    fold.lister?.stop();
    fold.lister = null;
}

// A fold folded away is written again when opened, and let go when closed.
function toggled(session, fold) {
    if (fold.listing !== null) {
        stopListing(fold);
        fold.texts = [];
        if (fold.details.open) {
            fold.lister = startLister(fold.listing, (data) => {
                if (data.kind === 'listed')
                    addToFold(session, fold, data.text);
                else if (data.kind === 'listed-all')
                    stopListing(fold);
            });
        }
    }
    return layOut(session, fold);
}

// Lays out the pieces of an open fold not yet laid out, letting the page
// scroll and paint in between; a closed one gives up its text's layout.
async function layOut(session, fold) {
    if (!fold.details.open) {
        fold.column?.parent.remove();
        fold.column = null;
        fold.laidOut = 0;
        return;
    }
    if (fold.layingOut)
        return;
    fold.layingOut = true;
    while (fold.details.open && fold.laidOut < fold.texts.length) {
        layOutPiece(fold);
        await breathe(session);
    }
    fold.layingOut = false;
}

// Lays out the next piece of an open fold's text, each step from a block of
// its own, so that a printed step that fits a page is never cut across two.
// A piece is whole lines, and a line of a fold that starts as a step's
// header does is one.
function layOutPiece(fold) {
    if (!fold.column) {
        const body = document.createElement('div');
        fold.details.append(body);
        fold.column = newColumn(body);
    }
    const text = fold.texts[fold.laidOut++];
    for (let from = 0; from < text.length;) {
        if (text.startsWith(TEXTS.STEP_OPEN, from))
            endBlock(fold.column);
        const next = text.indexOf(`\n${TEXTS.STEP_OPEN}`, from);
        const to = next < 0 ? text.length : next + 1;
        addText(fold.column, text.slice(from, to));
        from = to;
    }
}

// Before a print: opens every fold whose text the page holds and lays it
// out whole at once, as the print is made of the page as it stands then. A
// fold folded away and closed stays so, its summary printed: only a run of
// the program can write it again.
export function openToPrint(session) {
    for (const fold of session.folds) {
        if (!fold.details.open && fold.listing === null) {
            fold.openedToPrint = true;
            fold.details.open = true;
        }
        while (fold.details.open && fold.laidOut < fold.texts.length)
            layOutPiece(fold);
    }
}

// After a print: the folds opened for it are closed again.
export function closeAfterPrint(session) {
    for (const fold of session.folds.filter((f) => f.openedToPrint)) {
        fold.openedToPrint = false;
        fold.details.open = false;
    }
}
