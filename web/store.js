// The page's side of the program (placed before the compiled code): the store folder and the
// paintings beside it kept in the browser's database across reloads, and the empty sound folder
// the loading queue reads.
(function () {
  const DB = 'plimsy-baby-free', FILES = 'files';
  let db = null;
  // What the database holds, path by path: the file's node, time and size when it was kept, so
  // that a folder kept again writes only the files that changed since.
  const kept = new Map();
  const signature = (path) => {
    const st = FS.stat(path);
    return st.ino + ':' + (+st.mtime) + ':' + st.size;
  };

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
        kept.set(cursor.key, signature(cursor.key));
        cursor.continue();
      };
      request.onerror = () => removeRunDependency('kept files');
    });
  });

  function filesIn(dir, deep, out) {
    for (const name of FS.readdir(dir)) {
      if (name === '.' || name === '..') continue;
      const path = dir + name, mode = FS.stat(path).mode;
      if (FS.isFile(mode)) out.push(path);
      else if (deep && FS.isDir(mode)) filesIn(path + '/', deep, out);
    }
    return out;
  }

  // After each write of the store (and, with `deep`, of the paintings, subfolders and all): the
  // folder's files replace what was kept of it, in one transaction begun at once, so that it is
  // committed even if the page is closing. The store's own files are written whole each time
  // (they are small and rewritten in place); of a deep folder only what changed is written.
  Module.keepFolder = function (folder, deep) {
    if (!db) return;
    const dir = folder.endsWith('/') ? folder : folder + '/';
    let present;
    try {
      present = filesIn(dir, deep, []);
    } catch (e) {
      present = [];  // the folder is gone: nothing of it is kept
    }
    const tx = db.transaction(FILES, 'readwrite');
    const files = tx.objectStore(FILES);
    const now = new Set(present);
    for (const path of [...kept.keys()]) {
      // a subfolder's files belong to a deep keep of their own
      const inScope = path.startsWith(dir) && (deep || !path.slice(dir.length).includes('/'));
      if (inScope && !now.has(path)) {
        files.delete(path);
        kept.delete(path);
      }
    }
    const written = [];
    for (const path of present) {
      const sig = signature(path);
      if (deep && kept.get(path) === sig) continue;
      files.put(FS.readFile(path), path);
      kept.set(path, sig);
      written.push(path);
    }
    // A refused write (the browser's quota) leaves those files to be written again next time.
    tx.onabort = () => {
      for (const path of written) kept.set(path, 'not kept');
      console.warn('store: the browser did not keep ' + dir + ': ' + tx.error);
    };
    // committed now rather than once the page returns to its event loop, which a closing page
    // never does
    if (tx.commit) tx.commit();
  };
})();
