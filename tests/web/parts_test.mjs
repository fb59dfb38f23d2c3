// What the page takes from the program's output, without a browser: the
// parts web/parts.js finds in a session's text, however the text is cut
// into writes, and the copies web/copy.js makes of a block's matrix. The
// output below is the program's, in the UTF-8 it writes for the page, with
// an exact part in each of its forms.
//
// Usage: node parts_test.mjs
import { copyTexts, latexEntry, spreadsheetEntry } from '../../web/copy.js';
import { flushOutput, newParts, readOutput } from '../../web/parts.js';

let passed = 0;
let failed = 0;

function check(name, actual, expected) {
    if (JSON.stringify(actual) === JSON.stringify(expected)) {
        ++passed;
        return;
    }
    ++failed;
    console.log(`FAILED  ${name}\n  expected ${JSON.stringify(expected)}\n  actual   ${JSON.stringify(actual)}`);
}

const BANNER = ' *********矩阵 求逆********* \n *********Tarvimone********* \n https://matinv.example.org \n\n' +
    ' 请输入矩阵维数(输入0退出)： ';
const RULE = ' ######################## \n';
const STEPS = ' 第  1 步 \n1   2     |  1   0   \n0   -2     |  -3   1   \n\n' +
    ' 第  2 步 \n1   0     |  -2   1   \n0   -2     |  -3   1   \n\n\n';
const CYCLE = ` 输入第 1  行:  \n 输入第 2  行:  \n\n${STEPS}${RULE} ##求逆结果： \n-2   1   \n1.5   -0.5   \n${RULE}`;
const EXACT = ' ##精确结果： \n 行列式： -2\n 逆矩阵： \n-2   1   \n3/2   -1/2   \n 最大相对误差： 0\n' + RULE;
const SINGULAR = ' ##精确结果： \n 行列式： 0\n 矩阵不可逆 \n' + RULE;
const TOO_LARGE = ' ##精确结果： \n 维数大于 64，不作精确计算 \n' + RULE;
const output = BANNER + CYCLE + EXACT + BANNER + CYCLE + SINGULAR + BANNER + CYCLE + TOO_LARGE + BANNER;

// The items of `text` read in writes of `size` characters, consecutive
// texts of one kind joined.
function items(text, size) {
    const found = [];
    const emit = (item) => {
        const last = found[found.length - 1];
        if (['out', 'steps'].includes(item[0]) && last?.[0] === item[0])
            last[1] += item[1];
        else
            found.push([...item]);
    };
    const parts = newParts();
    for (let at = 0; at < text.length; at += size)
        readOutput(parts, text.slice(at, at + size), emit);
    flushOutput(parts, emit);
    return found;
}

const result = ['block', 'result', [['-2', '1'], ['1.5', '-0.5']], []];
const cycle = (exactBlock, exactText) => [
    ['out', ` 输入第 1  行:  \n 输入第 2  行:  \n\n`], ['open-steps'], ['steps', STEPS], ['close-steps', 2],
    ['out', `${RULE} ##求逆结果： \n-2   1   \n1.5   -0.5   \n${RULE}`], result, ['out', exactText], exactBlock,
];
const expected = [
    ['out', BANNER],
    ...cycle(['block', 'exact', [['-2', '1'], ['3/2', '-1/2']], ['行列式： -2', '最大相对误差： 0']], EXACT),
    ['out', BANNER],
    ...cycle(['block', 'exact', [], ['行列式： 0', '矩阵不可逆']], SINGULAR),
    ['out', BANNER],
    ...cycle(['block', 'exact', [], ['维数大于 64，不作精确计算']], TOO_LARGE),
    ['out', BANNER],
];
// Consecutive plain texts joined, as the page shows them.
const joined = expected.reduce((all, item) => {
    const last = all[all.length - 1];
    if (item[0] === 'out' && last?.[0] === 'out')
        last[1] += item[1];
    else
        all.push([...item]);
    return all;
}, []);
for (const size of [output.length, 1, 7, 64])
    check(`the parts of a session read in writes of ${size} characters`, items(output, size), joined);

// An entry as written, as a spreadsheet reads it, and in LaTeX.
const ENTRIES = [
    ['-2', '-2', '-2'],
    ['3/2', '1.5', '\\frac{3}{2}'],
    ['-1/2', '-0.5', '-\\frac{1}{2}'],
    ['1/7', '0.142857143', '\\frac{1}{7}'],
    ['-20/3', '-6.66666667', '-\\frac{20}{3}'],
    ['1/100000', '1e-05', '\\frac{1}{100000}'],
    ['99999999995/100', '1e+09', '\\frac{99999999995}{100}'],
    ['≈0.142857143', '0.142857143', '\\approx 0.142857143'],
    ['≈1.23456789e+25', '1.23456789e+25', '\\approx 1.23456789 \\times 10^{25}'],
    ['≈-1e-400', '-1e-400', '\\approx -1 \\times 10^{-400}'],
    ['1.5', '1.5', '1.5'],
    ['1e-07', '1e-07', '1 \\times 10^{-7}'],
    ['-1.57286e+06', '-1.57286e+06', '-1.57286 \\times 10^{6}'],
    ['inf', 'inf', '\\infty'],
    ['-inf', '-inf', '-\\infty'],
    ['-nan', '-nan', '\\mathrm{NaN}'],
    ['nan', 'nan', '\\mathrm{NaN}'],
];
for (const [entry, spreadsheet, latex] of ENTRIES) {
    check(`${entry} for a spreadsheet`, spreadsheetEntry(entry), spreadsheet);
    check(`${entry} in LaTeX`, latexEntry(entry), latex);
}
check('a matrix\'s copies', copyTexts([['-2', '1'], ['3/2', '-1/2']]), {
    tabs: '-2\t1\n1.5\t-0.5\n',
    latex: '\\begin{bmatrix}\n-2 & 1 \\\\\n\\frac{3}{2} & -\\frac{1}{2}\n\\end{bmatrix}\n',
});

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
