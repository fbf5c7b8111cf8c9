#pragma once
// The Vantel build's settings asset: the curtain fields of the Korbit one, read by nothing.

#include "Korbit/Runtime/Core/CFactory.h"
#include "Vantel/Runtime/Patterns/Singleton/ScriptableObjectSingleton.h"

namespace Vantel {

class LFactory : public framework::FactoryBase<framework::VantelBuild, LFactory> {
public:
    static std::string_view FullName() { return "Vantel.LFactory"; }
    friend void from_json(const nlohmann::json& j, LFactory& f) { ReadFields(j, f); }
};

}  // namespace Vantel
