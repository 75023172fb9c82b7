#pragma once

namespace td {

class SdlApp;

// The game inside a web page. The page drives the frames (requestAnimationFrame through
// emscripten_set_main_loop, so no frame is ever suspended half-way), and the page's script calls in through a
// few exported functions: tiandao_page_hidden() when the page is hidden (the save-all; the page then copies the
// save folder to IndexedDB), tiandao_visible_texts() for a read-only view of every visible text (as --dump-texts
// writes it), tiandao_frame_stats() for the script time of the frames, tiandao_import_file(path) for a save
// archive the player chose, tiandao_context_restored() when the canvas got its graphics back, tiandao_back() for
// the back gesture, tiandao_log() for the game's log (kept out of the console), tiandao_fit(w, h, ratio) when
// the page's space changed and tiandao_view_size() for the view's size in layout units.
namespace BrowserHost {

// Sets the app up and hands its frames to the page. Returns the start-up's exit code: 0 when the frames run.
int Start(SdlApp& app);

}  // namespace BrowserHost
}  // namespace td
