#pragma once
// The error a stand-in service throws where the real one refuses a call.

#include <stdexcept>

namespace engine::services {

class ServiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::services
