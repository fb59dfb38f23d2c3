import { chromium } from 'playwright-core';
import http from 'node:http'; import fs from 'node:fs'; import path from 'node:path';
const dir='/tmp/webdev/web';
const s=http.createServer((q,r)=>{const f=path.join(dir,q.url==='/'?'index.html':q.url);if(!fs.existsSync(f)){r.writeHead(404).end();return;}r.writeHead(200,{'Content-Type':q.url.endsWith('.js')?'text/javascript':'text/html'});r.end(fs.readFileSync(f));});
await new Promise(r=>s.listen(8768,'127.0.0.1',r));
const b=await chromium.launch({executablePath:'/usr/bin/chromium',args:['--no-sandbox','--disable-gpu','--disable-quic','--no-first-run','--disable-background-networking','--disable-component-update','--disable-sync']});
const p=await b.newPage(); await p.goto('http://127.0.0.1:8768/fifty.out');
console.log(await p.evaluate(()=>new Promise(res=>{const w=new Worker('/bench-worker.js'); w.onmessage=e=>res(e.data); w.postMessage(1);})));
await b.close(); s.close();
