// One application object for the GUI tests of the settings pages, the
// filter dialog and its plots: made on first use, destroyed when the tests
// end (before the toolkit's own statics go).
#pragma once
#include "platform/ui/Application.h"

plat::Application& PagesTestApplication();
