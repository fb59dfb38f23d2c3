// The workers' lives: the one that runs the program for the session, and
// one for each folded listing while it is open, which writes it again.
// Their messages are protocol.js's.
import * as message from './protocol.js';

// A new worker for the session, whose messages go to `received`; those of a
// worker left behind by a new start do not. An error of the worker's own
// (its script cannot load) is a failure of the page.
export function startRunner(session, received) {
    const worker = new Worker('worker.js', { type: 'module' });
    worker.onmessage = ({ data }) => {
        if (worker === session.worker)
            received(data);
    };
    worker.onerror = (event) => {
        if (worker === session.worker)
            received(message.failure(event.message ?? 'worker.js'));
    };
    return worker;
}

// Sends a request to the session's worker; the page runs until it settles.
export function ask(session, request) {
    session.running = true;
    session.ui.main.dataset.state = 'running';
    session.worker.postMessage(request);
}

// A worker of its own that writes `listing` (a `fold-away` item's) again:
// its messages go to `received` until it is stopped.
export function startLister(listing, received) {
    const worker = new Worker('worker.js', { type: 'module' });
    let stopped = false;
    worker.onmessage = ({ data }) => stopped || received(data);
    worker.postMessage(message.list(listing));
    return {
        stop() {
            stopped = true;
            worker.terminate();
        },
    };
}
