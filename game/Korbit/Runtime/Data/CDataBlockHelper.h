#pragma once
// The clear-data switch: drops every loaded block of the build, then deletes the build's files.

#include "Korbit/Runtime/Core/FrameworkBuild.h"
#include "Korbit/Runtime/Data/CDataHelper.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"

namespace framework {

template <Build B>
class DataBlockHelper {
public:
    // Raised by ClearDeviceData; every loaded block of the build drops its instance.
    static engine::Event<>& eventDelete() { return engine::Engine::current().perRun<Statics>().eventDelete; }

    static void ClearDeviceData() {
        eventDelete().raise();
        DataHelper<B>::DeleteAllInDevice();
    }

private:
    struct Statics {
        engine::Event<> eventDelete;
    };
};

}  // namespace framework

namespace Korbit {
using CDataBlockHelper = framework::DataBlockHelper<framework::KorbitBuild>;
}
