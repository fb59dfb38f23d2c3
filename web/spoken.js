// The hidden polite live region: what it says once the program waits or
// ends (each prompt, each message, each result, never a listing), and
// the page's own short notes.

// The names of the blocks whose matrices the page tells and copies.
export const BLOCK_NAMES = { result: '求逆结果', exact: '精确逆矩阵', fractions: '分数步骤的逆矩阵' };

// An entry as it is read out: a fraction as Chinese reads one, the
// denominator first (-3/2 as 负 2 分之 3, never a date); a rounded value
// with 约 for its ≈; a factor in brackets, as a product of pivots writes
// one, without them; anything else as written.
export function spokenEntry(entry) {
    const bracketed = /^\((.+)\)$/.exec(entry);
    if (bracketed)
        return spokenEntry(bracketed[1]);
    const fraction = /^(-?)(\d+)\/(\d+)$/.exec(entry);
    if (fraction)
        return `${fraction[1] ? '负 ' : ''}${fraction[3]} 分之 ${fraction[2]}`;
    return entry.startsWith('≈') ? `约 ${entry.slice(1)}` : entry;
}

// A block's line of words, such as 行列式： -1/2 or 行列式 = 2 × (-1/4) = -1/2,
// its numbers as read out.
const spokenWords = (line) => line.split(' ').map(spokenEntry).join(' ');

// Keeps `text` to be said with the next prompt or end.
export function say(session, text) {
    session.said.push(text);
}

// What the live region says of a block (a protocol `block` item): a small
// matrix whole, a larger one by its size; and the block's lines of words.
export function sayBlock(session, { which, rows, words }) {
    const name = BLOCK_NAMES[which];
    const entries = rows.reduce((sum, row) => sum + row.length, 0);
    const said = words.map(spokenWords);
    if (rows.length === 0)
        session.said.push(...said);
    else if (entries <= 16)
        session.said.push(`${name}：${rows.map((row) => row.map(spokenEntry).join('，')).join('；')}`, ...said);
    else
        session.said.push(`${name}共 ${rows.length} 行，可用“复制”按钮复制`, ...said);
}

// Says everything kept, then `last`: the prompt, or why the program ended.
export function speak(session, last) {
    session.ui.spoken.textContent = [...session.said, last].join(' ');
    session.said = [];
}

// Says `text` at once, alone.
export function sayNow(session, text) {
    session.ui.spoken.textContent = text;
}
