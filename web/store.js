// The page's side of the program (placed before the compiled code): the store folder kept in
// the browser's database across reloads, and the empty sound folder the loading queue reads.
(function () {
  const DB = 'plimsy-baby-free', FILES = 'files';
  let db = null;

  function openDb(done) {
    let request;
    try {
      request = indexedDB.open(DB, 1);
    } catch (e) {
      done(null);
      return;
    }
    request.onupgradeneeded = () => request.result.createObjectStore(FILES);
    request.onsuccess = () => done(request.result);
    request.onerror = () => done(null);
  }

  function makeParents(path) {
    let at = '';
    for (const part of path.split('/').slice(1, -1)) {
      at += '/' + part;
      try { FS.mkdir(at); } catch (e) { /* there already */ }
    }
  }

  // Before the program starts: every kept file back in place.
  Module.preRun = [].concat(Module.preRun || [], function () {
    try { FS.mkdir('/audio'); } catch (e) { /* there already */ }
    addRunDependency('kept files');
    openDb((opened) => {
      db = opened;
      if (!db) {
        console.warn('store: no database in this browser; settings last only this visit');
        removeRunDependency('kept files');
        return;
      }
      const files = db.transaction(FILES, 'readonly').objectStore(FILES);
      const request = files.openCursor();
      request.onsuccess = () => {
        const cursor = request.result;
        if (!cursor) {
          removeRunDependency('kept files');
          return;
        }
        makeParents(cursor.key);
        FS.writeFile(cursor.key, cursor.value);
        cursor.continue();
      };
      request.onerror = () => removeRunDependency('kept files');
    });
  });

  // After each write of the store: the folder's files replace what was kept of it, in one
  // transaction begun at once, so that it is committed even if the page is closing.
  Module.keepFolder = function (folder) {
    if (!db) return;
    const dir = folder.endsWith('/') ? folder : folder + '/';
    const tx = db.transaction(FILES, 'readwrite');
    const files = tx.objectStore(FILES);
    files.delete(IDBKeyRange.bound(dir, dir + '\uffff'));
    for (const name of FS.readdir(dir)) {
      const path = dir + name;
      if (FS.isFile(FS.stat(path).mode)) files.put(FS.readFile(path), path);
    }
    tx.onerror = () => console.warn('store: the browser did not keep the settings: ' + tx.error);
    // committed now rather than once the page returns to its event loop, which a closing page
    // never does
    if (tx.commit) tx.commit();
  };
})();
