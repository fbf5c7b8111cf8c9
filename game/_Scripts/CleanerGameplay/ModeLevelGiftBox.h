#pragma once
// The gift box of a cleaning level's decor phase; it shares its header with the decoration box.

#include "_Scripts/CleanerGameplay/DecorationBox.h"
