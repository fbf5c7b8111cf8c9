#pragma once
// The stored "Open Room": the last room of the house opened so far.

// "Open Room", clamped into the house's rooms 0 to 3 (a stored value outside is logged and rewritten).
int StoredOpenRoom();
