// Private to platform_gui: the toolkit's warning that $XDG_RUNTIME_DIR is
// not set, which it prints at every start of a session without one (a
// plain X server, a login without a session manager), is left out. The
// toolkit then uses a folder of its own, and the user can do nothing about
// the warning from within the program; every other message of the toolkit
// goes where it went before.
//
// Threads: any; install before the toolkit's application object exists.
#pragma once

namespace plat {

void quietRuntimeDirWarning();

} // namespace plat
