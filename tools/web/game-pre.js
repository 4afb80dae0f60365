// Before the game starts in the page (emcc --pre-js): its command line from
// the page's address, the game data as its working folder, and the player's
// folder kept in the browser's storage.
//
// The address's parameters are the command line's options:
// index.html?campaign&level=15 is `corvanel --campaign --level=15`.
Module["arguments"] = (function () {
  var options = [];
  new URLSearchParams(window.location.search).forEach(function (value, name) {
    options.push(value === "" ? "--" + name : "--" + name + "=" + value);
  });
  return options;
})();

// The player's files (the high-score tables and the settings) live in one
// folder of the page's home, kept in IndexedDB: XDG_DATA_HOME and
// XDG_CONFIG_HOME point into it, as a desktop may point them anywhere. It is
// read from storage before the game starts, and written back after every
// save (see the turns below). The pictures of the screen stay out of it: a
// player of the page finds them among the browser's downloads. Where the
// browser refuses its storage (a private window, a full quota) the game
// plays all the same, with its files in memory only, and says so once.
var corvanelKept = "/home/web_user/kept";
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  var home = corvanelKept;
  ENV["XDG_DATA_HOME"] = home + "/share";
  ENV["XDG_CONFIG_HOME"] = home + "/config";
  Module.corvanelStorage = { kept: false, why: "" };
  try {
    FS.mkdirTree(home);
  } catch (error) {
    // Already there.
  }
  var refused = function (why) {
    Module.corvanelStorage = { kept: false, why: String(why) };
    console.warn("The player's files will not be kept: " + why);
  };
  if (typeof indexedDB === "undefined" || indexedDB === null) {
    refused("this page has no IndexedDB");
    return;
  }
  try {
    FS.mount(IDBFS, {}, home);
  } catch (error) {
    refused(error);
    return;
  }
  addRunDependency("player-files");
  FS.syncfs(true, function (error) {
    if (error) {
      refused(error.message || error);
    } else {
      Module.corvanelStorage = { kept: true, why: "" };
    }
    removeRunDependency("player-files");
  });
});

// The game runs in the folder that holds its data, as at desktop (the data
// arrives in it after this, before the game starts).
Module["preRun"].push(function () {
  FS.mkdirTree("/game");
  FS.chdir("/game");
});

// A turn with the player's files (files/worker_queue_web.cpp): the game's
// saves run in it. Under a lock every tab of the page shares (the Web Locks
// API), the files another tab saved since are read again from IndexedDB,
// the saves run, merging their records and settings into those files as
// two copies of the desktop game merge theirs, and the result is written
// back before the next tab may take its turn.
//
// Reading again takes only what storage holds newer than the page: a file
// the page wrote and has not written back yet stays as the page has it.
Module.corvanelReadNewer = function (done) {
  var home = corvanelKept;
  if (!Module.corvanelStorage.kept) return done(null);
  var mount = FS.lookupPath(home).node.mount;
  IDBFS.getLocalSet(mount, function (error, local) {
    if (error) return done(error);
    IDBFS.getRemoteSet(mount, function (error, remote) {
      if (error) return done(error);
      var newer = { type: "remote", db: remote.db, entries: {} };
      Object.keys(remote.entries).forEach(function (path) {
        var mine = local.entries[path];
        if (!mine || remote.entries[path].timestamp.getTime() > mine.timestamp.getTime()) {
          newer.entries[path] = remote.entries[path];
        }
      });
      // Nothing of the page's is removed for not being in storage.
      IDBFS.reconcile(newer, { type: "local", entries: {} }, done);
    });
  });
};

Module.corvanelWriteBack = function (done) {
  if (!Module.corvanelStorage.kept) return done(null);
  FS.syncfs(false, done);
};

Module.corvanelFileTurn = function () {
  var turn = function () {
    return new Promise(function (resolve) {
      var finish = function (error) {
        if (error) console.warn("The player's files were not written back: " + (error.message || error));
        resolve();
      };
      Module.corvanelReadNewer(function (error) {
        if (error) console.warn("The player's files were not read again: " + (error.message || error));
        Module._CorvanelRunFileTurn();
        Module.corvanelWriteBack(finish);
      });
    });
  };
  if (typeof navigator !== "undefined" && navigator.locks && navigator.locks.request) {
    navigator.locks.request("corvanel-player-files", turn);
  } else {
    turn();
  }
};
