// The page around the game: its arguments, the loading bar, the save folder on IndexedDB, sound after
// the first gesture, and console errors kept for the page's tests.
"use strict";

(function () {
  const saveFolder = "/save";
  const status = document.getElementById("status");
  const fill = document.getElementById("fill");
  const loading = document.getElementById("loading");
  const canvas = document.getElementById("canvas");

  // The store's folder on IndexedDB. One copy to IndexedDB at a time; a save during one is copied by
  // the next.
  let syncing = false;
  let again = false;
  function saveToIndexedDb() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.warn("longhaul: saving to IndexedDB failed: " + error);
      else Module.savedToIndexedDb = (Module.savedToIndexedDb || 0) + 1;
      if (again) {
        again = false;
        saveToIndexedDb();
      }
    });
  }

  // The window's size as the game's window size, within the game's bounds (it follows resizes itself).
  function windowSize() {
    const w = Math.max(320, Math.min(7680, Math.round(window.innerWidth)));
    const h = Math.max(240, Math.min(4320, Math.round(window.innerHeight)));
    return w + "x" + h;
  }

  // Browsers keep sound suspended until the player taps or presses a key.
  function resumeAudio() {
    const sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  for (const type of ["pointerdown", "touchend", "keydown"]) window.addEventListener(type, resumeAudio, true);

  // A hidden or closed page may never come back: what the game has saved goes to IndexedDB now.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden" && window.FS) saveToIndexedDb();
  });
  window.addEventListener("pagehide", () => {
    if (window.FS) saveToIndexedDb();
  });

  // A page of the same site may bring settings of its own (?settings=PATH) or run a scenario script
  // headless (?scenario=PATH), as the page's tests do; only paths of this page's own origin are taken.
  const query = new URLSearchParams(window.location.search);
  function sameOrigin(name) {
    const value = query.get(name);
    if (!value) return null;
    const url = new URL(value, window.location.href);
    if (url.origin !== window.location.origin) {
      console.warn("longhaul: ?" + name + " must name a file of this site; ignored");
      return null;
    }
    return url.href;
  }
  const pageFiles = [];
  const args = ["--data-dir", saveFolder];
  const settings = sameOrigin("settings");
  if (settings) {
    pageFiles.push([settings, "/page/settings.json"]);
    args.push("--settings", "/page/settings.json");
  }
  const scenario = sameOrigin("scenario");
  if (scenario) {
    pageFiles.push([scenario, "/page/run.scenario"]);
    args.push("--headless", "--script", "/page/run.scenario");
  } else {
    args.push("--window", windowSize());
  }
  // ?quality=lowest|low|medium|high holds the picture at one quality (a bench compares like with like);
  // without it the game picks the quality from its frame times.
  const quality = query.get("quality");
  if (quality !== null) {
    if (["lowest", "low", "medium", "high"].includes(quality)) args.push("--quality", quality);
    else console.warn("longhaul: ?quality must be lowest, low, medium or high; ignored");
  }

  function fetchPageFiles() {
    if (pageFiles.length === 0) return;
    FS.mkdir("/page");
    addRunDependency("longhaul-page-files");
    Promise.all(
      pageFiles.map(([url, path]) =>
        fetch(url).then((response) => {
          if (!response.ok) throw new Error(url + ": HTTP " + response.status);
          return response.text().then((text) => FS.writeFile(path, text));
        }),
      ),
    )
      .catch((error) => console.error("longhaul: " + error.message))
      .finally(() => removeRunDependency("longhaul-page-files"));
  }

  // A WebGL query of drawing state is a round trip to the browser's GPU process that waits for every
  // call before it to be drawn; the UI's renderer asks for the scissor box and the blend state each
  // frame to put them back afterwards, which held the frame up by the whole scene's drawing. The
  // context keeps what was last set and answers those queries itself (the first of each still asks).
  function keepDrawingState(gl) {
    const kept = new Map();
    function ask(name) {
      if (!kept.has(name)) kept.set(name, original.getParameter(name));
      return kept.get(name);
    }
    const original = {
      getParameter: gl.getParameter.bind(gl),
      scissor: gl.scissor.bind(gl),
      blendFunc: gl.blendFunc.bind(gl),
      blendFuncSeparate: gl.blendFuncSeparate.bind(gl),
      blendEquation: gl.blendEquation.bind(gl),
      blendEquationSeparate: gl.blendEquationSeparate.bind(gl),
    };
    const keep = (pairs) => pairs.forEach(([name, value]) => kept.set(name, value));
    gl.getParameter = (name) => {
      if (!answered.has(name)) return original.getParameter(name);
      const value = ask(name);
      return name === gl.SCISSOR_BOX ? new Int32Array(value) : value;
    };
    const answered = new Set([gl.SCISSOR_BOX, gl.BLEND_SRC_RGB, gl.BLEND_DST_RGB, gl.BLEND_SRC_ALPHA,
      gl.BLEND_DST_ALPHA, gl.BLEND_EQUATION_RGB, gl.BLEND_EQUATION_ALPHA]);
    gl.scissor = (x, y, w, h) => {
      original.scissor(x, y, w, h);
      kept.set(gl.SCISSOR_BOX, new Int32Array([x, y, w, h]));
    };
    gl.blendFunc = (src, dst) => {
      original.blendFunc(src, dst);
      keep([[gl.BLEND_SRC_RGB, src], [gl.BLEND_SRC_ALPHA, src], [gl.BLEND_DST_RGB, dst], [gl.BLEND_DST_ALPHA, dst]]);
    };
    gl.blendFuncSeparate = (srcRgb, dstRgb, srcAlpha, dstAlpha) => {
      original.blendFuncSeparate(srcRgb, dstRgb, srcAlpha, dstAlpha);
      keep([[gl.BLEND_SRC_RGB, srcRgb], [gl.BLEND_DST_RGB, dstRgb], [gl.BLEND_SRC_ALPHA, srcAlpha],
        [gl.BLEND_DST_ALPHA, dstAlpha]]);
    };
    gl.blendEquation = (mode) => {
      original.blendEquation(mode);
      keep([[gl.BLEND_EQUATION_RGB, mode], [gl.BLEND_EQUATION_ALPHA, mode]]);
    };
    gl.blendEquationSeparate = (rgb, alpha) => {
      original.blendEquationSeparate(rgb, alpha);
      keep([[gl.BLEND_EQUATION_RGB, rgb], [gl.BLEND_EQUATION_ALPHA, alpha]]);
    };
    return gl;
  }
  const getContext = canvas.getContext.bind(canvas);
  canvas.getContext = (kind, attributes) => {
    const gl = getContext(kind, attributes);
    return gl && kind === "webgl2" && !gl.longhaulKept ? Object.assign(keepDrawingState(gl), { longhaulKept: true }) : gl;
  };

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [
      fetchPageFiles,
      () => {
        FS.mkdir(saveFolder);
        FS.mount(IDBFS, {}, saveFolder);
        addRunDependency("longhaul-save");
        FS.syncfs(true, (error) => {
          if (error) console.warn("longhaul: reading the save from IndexedDB failed: " + error);
          removeRunDependency("longhaul-save");
        });
      },
    ],
    longhaulSaved: saveToIndexedDb,
    print: (text) => console.log(text),
    printErr: (text) => console.log(text),
    // emscripten's progress text: "Downloading data... (done/total)" while files arrive, "" when ready.
    setStatus: (text) => {
      const parts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      if (parts) fill.style.width = (100 * Number(parts[1])) / Math.max(1, Number(parts[2])) + "%";
      if (text) status.textContent = text.replace(/\.\.\. \(.*/, "…");
    },
    monitorRunDependencies: (left) => {
      if (left === 0) fill.style.width = "100%";
    },
    onRuntimeInitialized: () => {
      loading.style.display = "none";
      canvas.focus();
    },
  };
})();
