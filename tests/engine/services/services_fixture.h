#pragma once
// A fresh run with the services' journals off; waits for reports from the services' threads.

#include <atomic>
#include <thread>

#include "engine/services/services.h"
#include "support/engine_fixture.h"

namespace services_test {

class ServicesTest : public testing_support::EngineTest {
protected:
    ServicesTest() { engine::services::setJournalsEnabled(false); }

    // Records which thread a report came on.
    struct ThreadProbe {
        std::atomic<int> calls{0};
        std::thread::id id;
        void hit() {
            id = std::this_thread::get_id();
            ++calls;
        }
        bool offMain() const { return calls > 0 && id != std::this_thread::get_id(); }
    };
};

}  // namespace services_test
