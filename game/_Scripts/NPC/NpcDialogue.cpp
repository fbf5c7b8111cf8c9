/*
 * Loading a dialogue here only writes its id to the log.
 */
#include "_Scripts/NPC/NpcDialogue.h"

#include <string>

#include "engine/core/log.h"

void NpcDialogue::Load(int id) { engine::Log::info(std::to_string(id)); }
