// The buttons under a block that copy its matrix: 复制 as rows of
// tab-separated entries, 复制 LaTeX as a bmatrix (the texts come from
// copy.js, made in the worker).
import { addElement } from './columns.js';
import { returnFocus } from './input_line.js';
import { BLOCK_NAMES, sayNow } from './spoken.js';

// Puts the buttons for the matrix of a block that has just ended (a
// protocol `block` item with its copies) on the screen.
export function addCopyButtons(session, { which, copies }) {
    const bar = document.createElement('div');
    bar.className = 'ui copy';
    bar.setAttribute('role', 'group');
    bar.setAttribute('aria-label', BLOCK_NAMES[which]);
    for (const [label, text] of [['复制', copies.tabs], ['复制 LaTeX', copies.latex]]) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = label;
        button.addEventListener('click', async (event) => {
            await copy(text);
            button.textContent = '已复制';
            sayNow(session, '已复制');
            setTimeout(() => (button.textContent = label), 1500);
            returnFocus(session, event);
        });
        bar.append(button);
    }
    addElement(session.screen, bar);
}

async function copy(text) {
    try {
        await navigator.clipboard.writeText(text);
    } catch {
        // Where the clipboard API is not offered (a page not served from
        // this machine or over https), the copy command of the page.
        const copying = (event) => {
            event.clipboardData.setData('text/plain', text);
            event.preventDefault();
        };
        document.addEventListener('copy', copying);
        document.execCommand('copy');
        document.removeEventListener('copy', copying);
    }
}
