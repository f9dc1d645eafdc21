// The section list now lives in app/Navigate.h; kept so that older
// includes still find it.
#pragma once
#include "app/Navigate.h"
