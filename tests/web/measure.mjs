import { chromium } from 'playwright-core';
import http from 'node:http'; import fs from 'node:fs'; import path from 'node:path';
const dir=process.argv[2];
const T={'.html':'text/html','.css':'text/css','.js':'text/javascript','.wasm':'application/wasm'};
const s=http.createServer((q,r)=>{const f=path.join(dir,q.url==='/'?'index.html':q.url);if(!fs.existsSync(f)){r.writeHead(404).end();return;}r.writeHead(200,{'Content-Type':T[path.extname(f)]});r.end(fs.readFileSync(f));});
await new Promise(r=>s.listen(8767,'127.0.0.1',r));
const b=await chromium.launch({executablePath:'/usr/bin/chromium',args:['--no-sandbox','--disable-gpu','--disable-quic','--no-first-run','--disable-background-networking','--disable-component-update','--disable-sync']});
const FIFTY=fs.readFileSync('/tmp/webdev/fifty.in','utf8');
const res=[];
for (let k=0;k<5;k++){
const p=await b.newPage({viewport:{width:1280,height:800}}); p.on('console',m=>console.log(m.text()));
await p.goto('http://127.0.0.1:8767/');
const first=await (await p.waitForFunction(()=>document.querySelector('main').dataset.state==='waiting'&&performance.now(),null,{polling:'raf'})).jsonValue();
const [total,longest]=await p.evaluate(async (pasted) => {
  let longestTask = 0;
  new PerformanceObserver((list) => { for (const t of list.getEntries()) longestTask = Math.max(longestTask, t.duration); }).observe({ type: 'longtask' });
  const main = document.querySelector('main');
  const wait = () => new Promise((resolve) => { const o = new MutationObserver(() => { if (main.dataset.state === 'waiting') { o.disconnect(); resolve(); } }); o.observe(main, { attributes: true }); });
  const data = new DataTransfer(); data.setData('text/plain', pasted);
  const start = performance.now();
  const w = wait();
  document.getElementById('line').dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  await w; await new Promise((r) => requestAnimationFrame(() => setTimeout(r)));
  return [performance.now() - start, longestTask];
}, FIFTY);
const rerun=await p.evaluate(async () => {
  const main = document.querySelector('main');
  const w = new Promise((resolve) => { const o = new MutationObserver(() => { if (main.dataset.state === 'waiting') { o.disconnect(); resolve(); } }); o.observe(main, { attributes: true }); });
  const line=document.getElementById('line'); line.value='x';
  const start = performance.now();
  line.dispatchEvent(new KeyboardEvent('keydown',{key:'Enter',bubbles:true,cancelable:true}));
  await w; return performance.now()-start;
});
res.push({first:Math.round(first),fifty:Math.round(total),longest:Math.round(longest),rerun:Math.round(rerun)});
await p.close();
}
console.log(res);
await b.close(); s.close();
