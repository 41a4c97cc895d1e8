// Close requests of the window system that the toolkit drops while a modal box is open.
#pragma once

namespace zorvan {

class TOpBox;

// While a modal box (an engine message, an error) blocks the window, the toolkit drops the close
// requests the window system sends it. Where the platform lets us see them (X11), they are
// handed to box->RequestClose() instead, which acts on them once the box and the run are done.
// Elsewhere this does nothing.
void WatchCloseRequests(TOpBox* box);

}  // namespace zorvan
