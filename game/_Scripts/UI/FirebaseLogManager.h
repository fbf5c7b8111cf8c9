#pragma once
// Sends the analytics event a scene wires to a control.

#include <string>

#include "engine/core/object.h"

class FirebaseLogManager : public engine::Component {
public:
    void FirebaseLog(const std::string& message);
};
