// The input of an n x n matrix, for the page's test and its benchmark: the
// dimension, then n rows with a strong diagonal and entries of one or two
// decimals, each line ended by a line feed.
export const matrixInput = (n) => [String(n), ...Array.from({ length: n }, (_, i) =>
    Array.from({ length: n }, (_, j) => (i === j ? 60 : ((7 * i + 13 * j) % 17) - 8) / 4).join(' '))].join('\n') + '\n';
