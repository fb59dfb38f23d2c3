// Reads the PNG screenshots the engines give (8 bits a channel, RGB or
// RGBA, not interlaced), for the test to look at their pixels.
import zlib from 'node:zlib';

// Gives { width, height, pixel(x, y) => [r, g, b] }.
export function readPng(bytes) {
    let at = 8; // past the signature
    let width = 0;
    let height = 0;
    let channels = 0;
    const data = [];
    while (at < bytes.length) {
        const length = bytes.readUInt32BE(at);
        const type = bytes.toString('latin1', at + 4, at + 8);
        const body = bytes.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const [depth, colour, , , interlace] = body.subarray(8);
            if (depth !== 8 || ![2, 6].includes(colour) || interlace !== 0)
                throw new Error(`a PNG this reader does not take: depth ${depth}, colour type ${colour}`);
            channels = colour === 6 ? 4 : 3;
        } else if (type === 'IDAT') {
            data.push(body);
        }
        at += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y)
        unfilter(raw, y * (stride + 1), pixels, y * stride, stride, channels, y > 0);
    return {
        width,
        height,
        pixel: (x, y) => [...pixels.subarray(y * stride + x * channels, y * stride + x * channels + 3)],
    };
}

// Undoes the filter of one row (its type the first byte at `from`).
function unfilter(raw, from, out, to, stride, channels, hasAbove) {
    const type = raw[from];
    for (let i = 0; i < stride; ++i) {
        const left = i >= channels ? out[to + i - channels] : 0;
        const above = hasAbove ? out[to + i - stride] : 0;
        const corner = hasAbove && i >= channels ? out[to + i - stride - channels] : 0;
        let predicted = 0;
        if (type === 1)
            predicted = left;
        else if (type === 2)
            predicted = above;
        else if (type === 3)
            predicted = (left + above) >> 1;
        else if (type === 4)
            predicted = paeth(left, above, corner);
        out[to + i] = (raw[from + 1 + i] + predicted) & 0xff;
    }
}

function paeth(a, b, c) {
    const p = a + b - c;
    const pa = Math.abs(p - a);
    const pb = Math.abs(p - b);
    const pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}
