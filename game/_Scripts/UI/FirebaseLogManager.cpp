/*
 * Forwards the given message unchanged to the Firebase manager's log call.
 */
#include "_Scripts/UI/FirebaseLogManager.h"

#include "VeltoSdk/VeltoSdk/Analytic/FirebaseManager.h"

void FirebaseLogManager::FirebaseLog(const std::string& message) { Velto::FirebaseManager::Log(message); }
