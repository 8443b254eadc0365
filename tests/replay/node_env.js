// The harness under node (emcc's --pre-js): the process's SDL_ and ZQV_
// variables reach the program, which otherwise sees emscripten's own.
Module.preRun = (Module.preRun || []).concat(function () {
  for (var name in process.env) {
    if (/^(SDL|ZQV)_/.test(name)) ENV[name] = process.env[name];
  }
});
