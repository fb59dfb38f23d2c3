// The texts a matrix of the result block or of the exact part is copied as:
// rows of tab-separated entries, as a spreadsheet takes them, and a LaTeX
// bmatrix. Entries come as the program writes them: numbers such as -0.5,
// 1e-07, inf and -nan in the result block; integers, fractions such as -1/2,
// exact values in scientific form such as 1e-39 and -2.5e+20, and rounded
// values such as ≈0.142857143 in the exact part.

const FRACTION = /^(-?\d+)\/(\d+)$/;
const APPROXIMATELY = '≈';

// The entry as a spreadsheet reads it. A fraction becomes a decimal of 9
// significant digits, as a spreadsheet reads 3/2 as a date; a rounded value
// loses its ≈; anything else, scientific forms too, stays as written.
export function spreadsheetEntry(entry) {
    const fraction = FRACTION.exec(entry);
    if (fraction)
        return significantDigits(BigInt(fraction[1]), BigInt(fraction[2]), 9);
    return entry.startsWith(APPROXIMATELY) ? entry.slice(APPROXIMATELY.length) : entry;
}

// The entry in LaTeX: -\frac{1}{2}, \approx 0.142857143, 1.5 \times 10^{-7}
// (exact or rounded alike), \infty, \mathrm{NaN}.
export function latexEntry(entry) {
    if (entry.startsWith(APPROXIMATELY))
        return `\\approx ${latexEntry(entry.slice(APPROXIMATELY.length))}`;
    const fraction = FRACTION.exec(entry);
    if (fraction) {
        const numerator = fraction[1].replace(/^-/, '');
        return `${entry.startsWith('-') ? '-' : ''}\\frac{${numerator}}{${fraction[2]}}`;
    }
    const sign = entry.startsWith('-') ? '-' : '';
    const magnitude = entry.replace(/^[-+]/, '');
    if (magnitude === 'inf')
        return `${sign}\\infty`;
    if (magnitude === 'nan')
        return '\\mathrm{NaN}';
    const scientific = /^([\d.]+)e([-+])(\d+)$/.exec(magnitude);
    if (scientific) {
        const exponent = `${scientific[2] === '-' ? '-' : ''}${Number(scientific[3])}`;
        return `${sign}${scientific[1]} \\times 10^{${exponent}}`;
    }
    return entry;
}

// The copies of a matrix given as rows of entry texts: { tabs, latex }.
export function copyTexts(rows) {
    const tabs = rows.map((row) => `${row.map(spreadsheetEntry).join('\t')}\n`).join('');
    const body = rows.map((row) => row.map(latexEntry).join(' & ')).join(' \\\\\n');
    return { tabs, latex: `\\begin{bmatrix}\n${body}\n\\end{bmatrix}\n` };
}

// p/q (q > 0) rounded once, half to even, to `digits` significant digits and
// written as printf's %.{digits}g writes a number: fixed notation when the
// exponent is from -4 to digits - 1, else scientific with at least two
// exponent digits; no trailing zeros.
function significantDigits(p, q, digits) {
    if (p === 0n)
        return '0';
    const sign = p < 0n ? '-' : '';
    const magnitude = p < 0n ? -p : p;
    // The decimal exponent: 10^exponent <= |p|/q < 10^(exponent + 1).
    let exponent = magnitude.toString().length - q.toString().length;
    if (times10(magnitude, -exponent) < times10(q, exponent))
        --exponent;
    // The digits, as an integer of `digits` digits, rounded half to even.
    const shift = digits - 1 - exponent;
    const numerator = times10(magnitude, shift);
    const denominator = times10(q, -shift);
    let kept = numerator / denominator;
    const twice = 2n * (numerator % denominator);
    if (twice > denominator || (twice === denominator && kept % 2n === 1n))
        ++kept;
    let text = kept.toString();
    if (text.length > digits) { // rounded up to the next power of ten
        text = text.slice(0, digits);
        ++exponent;
    }
    if (exponent < -4 || exponent >= digits) {
        const fraction = text.slice(1).replace(/0+$/, '');
        const power = `${exponent < 0 ? '-' : '+'}${String(Math.abs(exponent)).padStart(2, '0')}`;
        return `${sign}${text[0]}${fraction ? `.${fraction}` : ''}e${power}`;
    }
    const point = exponent + 1; // digits before the decimal point
    const whole = point > 0 ? text.slice(0, point) : '0';
    const fraction = (point > 0 ? text.slice(point) : '0'.repeat(-point) + text).replace(/0+$/, '');
    return `${sign}${whole}${fraction ? `.${fraction}` : ''}`;
}

// value * 10^power when power is positive, else value: the other side of a
// comparison or a quotient takes the power then.
function times10(value, power) {
    return power > 0 ? value * 10n ** BigInt(power) : value;
}
