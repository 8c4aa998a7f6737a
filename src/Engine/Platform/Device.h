#pragma once

// What the game asks of the machine it runs on: who it is, whether the network reaches the server, the browser, the
// end of the application and running in the background. All of it belongs to the runtime. The application's version
// is ApplicationVersion (Engine/Core/Version.h). Main thread only, except ResolveHost.
//
// Costs: IsReachable opens and connects a datagram socket per call (about 13 microseconds; nothing is sent) and looks
// the server's name up on a thread of its own, so asking every frame never blocks. ResolveHost blocks, for seconds
// when the name server is slow or gone.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Device {

/// A random identifier of this installation, 32 hexadecimal digits, made on first use and kept in the file
/// "device-id" of the data folder so that it lasts across runs. Only in memory when there is no data folder.
const std::string& UniqueId();

/// The web API's host name or address; empty (the start) for a game with no server.
void SetServerHost(std::string host);
/// Whether the configured server can be reached: always with no server and on loopback, so that a machine without a
/// network still plays offline; otherwise whether the system has a route to the server's address. Until the server's
/// name has been looked up, whether the system has a route out at all.
bool IsReachable();

/// Opens the address in the user's browser; false when that failed.
bool OpenUrl(std::string_view url);
/// What OpenUrl does in place of starting a browser, for tests and playtest; an empty one restores the browser.
void SetUrlOpener(std::function<bool(std::string_view url)> opener);

/// The player closed the window or asked the application to end in another way. The frame loop raises
/// Scene::Quitting and stops when it sees this.
bool QuitRequested();
/// Asks the frame loop to end the application, as closing the window does.
void RequestQuit();

/// Whether the game goes on while it is in the background (minimised, hidden, another application in front).
void SetRunInBackground(bool run);
bool RunsInBackground();
/// In the background and not asked to run there: the frame loop may wait rather than run frames.
bool ShouldPause();

/// The addresses of a host name as text, IPv4 ones first; a numeric address is given back as it is; empty when the
/// name is unknown or can't be looked up. Blocks until the name service answers. Any thread.
std::vector<std::string> ResolveHost(std::string_view host);

}  // namespace Device
