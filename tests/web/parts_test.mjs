// What the page takes from the program's output, without a browser: the
// parts web/parts.js finds in the program's own output (every committed
// transcript, and one run of the console module for what no transcript
// holds), however the text is cut into writes; and the copies web/copy.js
// makes of a block's matrix.
//
// Usage: node parts_test.mjs WEB_DIR TRANSCRIPTS_DIR WASI_RUNNER MODULE
// WEB_DIR is the built page, whose texts.js the build makes; WASI_RUNNER runs
// MODULE, the console's matinv.wasm, under Node.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { matrixInput } from './matrix_input.mjs';

const [webDir, transcriptsDir, wasiRunner, consoleModule] = process.argv.slice(2).map((arg) => path.resolve(arg));
const load = (name) => import(pathToFileURL(path.join(webDir, name)));
const { NARROW_CHARACTERS, WIDE } = await load('columns.js');
const { copyTexts, latexEntry, spreadsheetEntry } = await load('copy.js');
const { flushOutput, newParts, readOutput } = await load('parts.js');
const { spokenEntry } = await load('spoken.js');
const { TEXTS } = await load('texts.js');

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

const gbk = new TextDecoder('gbk');
const utf8 = new TextDecoder('utf-8');

// Every transcript's standard output, decoded (UTF-8 with -u, else GBK):
// the program's own text.
const outputs = new Map();
for (const kind of fs.readdirSync(transcriptsDir).sort()) {
    for (const file of fs.readdirSync(path.join(transcriptsDir, kind)).filter((f) => f.endsWith('.out')).sort()) {
        const base = path.join(transcriptsDir, kind, file.slice(0, -4));
        const args = fs.existsSync(`${base}.args`) ? fs.readFileSync(`${base}.args`, 'utf8').trim().split(/\s+/) : [];
        const decoder = args.some((a) => a === '--utf8' || /^-[a-z]*u/.test(a)) ? utf8 : gbk;
        outputs.set(`${kind}/${file.slice(0, -4)}`, decoder.decode(fs.readFileSync(`${base}.out`)));
    }
}
// An exact part above its largest dimension, which no transcript holds.
const overBound = spawnSync(process.execPath, ['--no-warnings', wasiRunner, consoleModule, '--exact'],
                            { input: `${matrixInput(101)}0\n`, maxBuffer: 1 << 28 });
outputs.set('a 101 x 101 with --exact', gbk.decode(overBound.stdout));


// The items of `text` read in writes of `size` characters, consecutive
// texts of one kind joined.
function items(text, size) {
    const found = [];
    const emit = (item) => {
        const last = found[found.length - 1];
        if (['out', 'fold-text'].includes(item.kind) && last?.kind === item.kind)
            last.text += item.text;
        else
            found.push({ ...item });
    };
    const parts = newParts();
    for (let at = 0; at < text.length; at += size)
        readOutput(parts, text.slice(at, at + size), emit);
    flushOutput(parts, emit);
    return found;
}

const STEP_HEADER = /^ 第 +\d+ 步 $/;
const count = (text, line) => text.split('\n').filter((l) => l === line).length;

// Every output: the same items however it is cut; its text all there, once
// and in order; each listing from its first step to its result block, each
// fraction part's steps from its step 0 to its inverse or the line that
// finds the matrix singular (no pivot in a column, or a row zero), with the
// number of its steps; a block for each result block, exact part and
// fraction part; and each character that a font may draw at another width
// than the program counts set apart (columns.js).
const endsFold = { steps: (text) => text.startsWith(TEXTS.RESULT_RULE),
                   fractions: (text) => text.startsWith(TEXTS.EXACT_INVERSE) ||
                       (text.startsWith(TEXTS.FRACTIONS_COLUMN_OPEN) && [TEXTS.FRACTIONS_NO_PIVOT, TEXTS.FRACTIONS_ZERO_ROW]
                           .some((close) => text.split('\n')[0].endsWith(close))) };
for (const [name, output] of outputs) {
    const whole = items(output, output.length);
    for (const size of [1, 7, 64])
        check(`${name}: read in writes of ${size} characters`, items(output, size), whole);
    check(`${name}: all its text`, whole.filter((item) => 'text' in item).map((item) => item.text).join(''), output);
    whole.forEach((item, i) => {
        if (item.kind !== 'open-fold')
            return;
        const [listing, closed, after] = whole.slice(i + 1, i + 4);
        const headers = listing.text.split('\n').filter((l) => l.startsWith(TEXTS.STEP_OPEN) && l.endsWith(TEXTS.STEP_CLOSE));
        // The float listing is the first fold of a cycle, its fraction steps
        // the one after its title.
        const which = whole[i - 1].text.endsWith(`${TEXTS.FRACTIONS_TITLE}\n`) ? 'fractions' : 'steps';
        check(`${name}: listing ${i}`, [item.which, listing.kind, listing.text.startsWith(headers[0]), closed?.kind,
                                        closed?.steps, endsFold[which](after?.text ?? '')],
              [which, 'fold-text', true, 'close-fold', headers.length, true]);
    });
    check(`${name}: its characters drawn at another width, set apart`,
          [...new Set(output)].filter((c) => c > '\x7f' && !WIDE.test(c) && !NARROW_CHARACTERS.test(c)), []);
    check(`${name}: its folds of fraction steps`,
          whole.filter((item) => item.kind === 'open-fold' && item.which === 'fractions').length,
          output.split('\n').filter((l, i, lines) => lines[i - 1] === TEXTS.FRACTIONS_TITLE && STEP_HEADER.test(l)).length);
    const exactParts = count(output, TEXTS.EXACT_TITLE) + count(output, TEXTS.EXACT_TOO_LONG) +
        output.split('\n').filter((l) => l.startsWith(TEXTS.EXACT_DIMENSION_OPEN) && l.endsWith(TEXTS.EXACT_DIMENSION_CLOSE)).length;
    check(`${name}: its result blocks, exact parts and fraction parts`,
          ['result', 'exact', 'fractions'].map((which) =>
              whole.filter((item) => item.kind === 'block' && item.which === which).length),
          [count(output, TEXTS.RESULT_TITLE), exactParts, count(output, TEXTS.FRACTIONS_TITLE)]);
}

// Blocks as the page takes them: [output, which block of it, which, rows, words].
const BLOCKS = [
    ['exact/fractions_2x2', 0, 'result', [['-2', '1'], ['1.5', '-0.5']], []],
    ['exact/fractions_2x2', 1, 'exact', [['-2', '1'], ['3/2', '-1/2']], ['行列式： -2', '最大相对误差： 0']],
    ['exact/singular', 0, 'result', [['-nan', '-nan'], ['-inf', 'inf']], []],
    ['exact/singular', 1, 'exact', [], ['行列式： 0', '矩阵不可逆']],
    ['exact/rounded_values', 1, 'exact', [['1e-39']], ['行列式： 1e+39', '最大相对误差： 1']],
    ['exact/rounded_values', 3, 'exact', [['≈0.333333333']], ['行列式： ≈3', '最大相对误差： 2.98023e-08']],
    ['exact/numbers_too_long', 1, 'exact', [], ['计算中的数太长，不作精确计算']],
    ['a 101 x 101 with --exact', 1, 'exact', [], ['维数大于 100，不作精确计算']],
    ['fractions/two_by_two', 1, 'fractions', [['-2', '1'], ['3/2', '-1/2']], ['行列式 = 1 × (-2) = -2']],
    ['fractions/threshold_differs', 1, 'fractions',
     [['-10000000/9999999', '10000000/9999999'], ['10000000/9999999', '-1/9999999']],
     ['行列式 = (1/10000000) × (-9999999) = -9999999/10000000']],
    ['fractions/one_by_one', 1, 'fractions', [['-1/4']], ['行列式： -4']],
    ['fractions/one_by_one', 3, 'fractions', [],
     ['第 1 行的左半部分全为零，矩阵不可逆', '原矩阵的行满足： 第 1 行 = 0', '行列式： 0']],
    ['fractions/singular_rank_2', 1, 'fractions', [],
     ['第 3 行的左半部分全为零，矩阵不可逆', '原矩阵的行满足： 第 1 行 - 2 × 第 2 行 + 第 3 行 = 0', '行列式： 0']],
    ['fractions/zero_row_found_early', 1, 'fractions', [],
     ['第 2 行的左半部分全为零，矩阵不可逆', '原矩阵的行满足： 2 × 第 1 行 - 第 2 行 = 0', '行列式： 0']],
    ['fractions/singular_at_first_column', 1, 'fractions', [], ['第 1 列没有非零的主元，矩阵不可逆', '行列式： 0']],
    ['fractions/identity_nothing_to_do', 1, 'fractions', [['1', '0', '0'], ['0', '1', '0'], ['0', '0', '1']],
     ['行列式 = 1 × 1 × 1 = 1']],
    ['fractions/exact_then_fractions', 1, 'exact', [['0', '1'], ['1', '0']], ['行列式： -1', '最大相对误差： 0']],
    ['fractions/exact_then_fractions', 2, 'fractions', [['0', '1'], ['1', '0']], ['行列式 = 1 × (-1) = -1']],
    ['fractions/exact_then_fractions', 5, 'fractions', [],
     ['第 2 行的左半部分全为零，矩阵不可逆', '原矩阵的行满足： 2 × 第 1 行 - 第 2 行 = 0', '行列式： 0']],
    ['fractions/exact_decimals_utf8', 4, 'exact', [['1', '0'], ['-2.5e+20', '1']], ['行列式： 1', '最大相对误差： 2.00409e-08']],
    ['fractions/exact_decimals_utf8', 8, 'fractions', [['1e-39', '≈3.33333333e-40'], ['0', '-1/3']],
     ['行列式 = (1e+39) × (-3) = -3e+39']],
    ['fractions/numbers_too_long', 1, 'fractions', [], ['计算中的数太长，不作分数计算']],
    ['fractions/dimension_past_bound', 1, 'fractions', [], ['维数大于 20，不作分数计算']],
];
for (const [name, index, which, rows, words] of BLOCKS) {
    const block = items(outputs.get(name), 64).filter((item) => item.kind === 'block')[index];
    check(`${name}: block ${index}`, block, { kind: 'block', which, rows, words, copies: null });
}

// Folds as the page takes them: [output, which fold of it, which, steps in its summary].
const FOLDS = [
    ['fractions/two_by_two', 1, 'fractions', 4],
    ['fractions/repair_3x3', 1, 'fractions', 7],
    ['fractions/identity_nothing_to_do', 1, 'fractions', 6],
    ['fractions/singular_rank_2', 1, 'fractions', 3],
    ['fractions/singular_at_first_column', 1, 'fractions', 1],
    ['fractions/one_by_one', 1, 'fractions', 1],
];
for (const [name, index, which, steps] of FOLDS) {
    const found = items(outputs.get(name), 7);
    const opened = found.filter((item) => item.kind === 'open-fold')[index];
    const closed = found.filter((item) => item.kind === 'close-fold')[index];
    check(`${name}: fold ${index}`, [opened?.which, closed?.steps], [which, steps]);
}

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
    ['1e-39', '1e-39', '1 \\times 10^{-39}'],
    ['-2.5e+20', '-2.5e+20', '-2.5 \\times 10^{20}'],
    ['1.2345678901234567e-24', '1.2345678901234567e-24', '1.2345678901234567 \\times 10^{-24}'],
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
// An entry as the live region says it: a fraction as Chinese reads it.
const SPOKEN = [['3/2', '2 分之 3'], ['-1/2', '负 2 分之 1'], ['-10000000/9999999', '负 9999999 分之 10000000'],
                ['≈0.142857143', '约 0.142857143'], ['≈-1e-400', '约 -1e-400'], ['-2', '-2'], ['1.5', '1.5'],
                ['-nan', '-nan'], ['(-1/2)', '负 2 分之 1'], ['(≈0.25)', '约 0.25'], ['(-1)', '-1']];
for (const [entry, spoken] of SPOKEN)
    check(`${entry} said`, spokenEntry(entry), spoken);
check('a matrix\'s copies', copyTexts([['-2', '1'], ['3/2', '-1/2']]), {
    tabs: '-2\t1\n1.5\t-0.5\n',
    latex: '\\begin{bmatrix}\n-2 & 1 \\\\\n\\frac{3}{2} & -\\frac{1}{2}\n\\end{bmatrix}\n',
});

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
