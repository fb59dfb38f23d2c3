// Loads the page's modules (page.js), from a classic script so that a page
// opened as a file, where a browser may load no module or start no worker,
// can still say how to open it. Nothing else of the page is here.
'use strict';

// Says why the program cannot be run at all: for a page opened as a file,
// only how to open it (the browser's own reason would only confuse); else
// the reason too.
function fail(reason) {
    document.querySelector('main').dataset.state = 'failed';
    document.getElementById('line').hidden = true;
    document.getElementById('switches').hidden = true; // of a page that cannot run, there is nothing to switch
    document.getElementById('failure').hidden = false;
    const note = document.getElementById(location.protocol === 'file:' ? 'failure-file' : 'failure-load');
    document.getElementById('failure-reason').textContent = reason;
    note.hidden = false;
    document.getElementById('spoken').textContent = note.textContent;
}

import('./page.js').then((page) => page.run(fail)).catch((failure) => fail(failure.message));
