// The built page as a plain static file server serves it, on this machine
// only: no headers beyond the content type. Each response's name and size
// is kept in `served`, in order.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const TYPES = { '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Serves `webDir` on a free port of 127.0.0.1; gives { origin, served, close }.
export async function serve(webDir) {
    const served = [];
    const server = http.createServer((request, response) => {
        const name = new URL(request.url, 'http://x').pathname.replace(/\/$/, '/index.html');
        const file = path.join(webDir, path.normalize(name));
        if (!file.startsWith(webDir) || !fs.existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        const body = fs.readFileSync(file);
        served.push([name, body.length]);
        response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream' });
        response.end(body);
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        origin: `http://127.0.0.1:${server.address().port}`,
        served,
        close: () => new Promise((resolve) => server.close(resolve)),
    };
}
