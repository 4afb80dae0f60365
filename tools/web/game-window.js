// The game's own page (emcc --pre-js, after game-pre.js): the game plays in
// the page's canvas, which the page scales to the window; full screen is
// the player's choice in the page (the button, F11 or Alt+Enter), never
// taken at start, where a browser refuses it without a key press or click.
// A choice on the address (?fullscreen or ?window) still goes first.
if (!Module["arguments"].some(function (option) {
  return /^--(window|fullscreen)$/.test(option);
})) {
  Module["arguments"].unshift("--window");
}
