/*
 * Checks how the signal bus logs, queues and delivers what is raised on it. The listener writes
 * what it hears into one list, so the order of that list shows the order of delivery. A handler
 * that waits some frames keeps the first signal in delivery, while the tests raise more signals or
 * change the handlers behind it.
 */
#include "content/update/PatchUpdateSignalBus.h"
#include "platform/core/loop/Waits.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

/// Notes what it hears; a handler of a signal named "slow" takes two frames, one named "bad"
/// throws.
struct Listener : Object {
  // The name is taken by value, since the coroutine lives on after the call and still needs it
  // after the wait. A "begins" without its "ends" marks a handler that is waiting or has thrown.
  Task<> Hear(std::string name) {
    heard.push_back(name + " begins");
    if (name == "slow") co_await DelayFrames(2);
    if (name == "bad") throw FormatError("bad handler");
    heard.push_back(name + " ends");
  }
  Task<> Count(int64_t value) {
    heard.push_back(std::to_string(value));
    co_return;
  }
  // Takes itself off the signal in the middle of that signal's delivery, which the bus has to
  // endure; the test must have set bus before.
  Task<> HearOnce() {
    heard.push_back("once");
    bus->OnFinishPatchUpdateSignal.Remove(this, &Listener::HearOnce);
    co_return;
  }

  std::vector<std::string> heard;
  Ref<PatchUpdateSignalBus> bus;
};

class PatchUpdateSignalBusTest : public AppTest {
 protected:
  void Hear(PatchUpdateSignalBus::Signal& signal, std::string name) {
    // The listener serves as the key for removing the handler later. The lambda holds a bare
    // pointer, which is valid because the fixture keeps the listener.
    signal.Add(_listener.Get(),
               [listener = _listener.Get(), name] { return listener->Hear(name); });
  }

  Ref<PatchUpdateSignalBus> _bus = Make<PatchUpdateSignalBus>();
  Ref<Listener> _listener = Make<Listener>();
};

// Nine signals are raised but only six have a line: the workload, the progress and the ready
// configuration pass without one.
TEST_F(PatchUpdateSignalBusTest, LogsTheSignalsThatHaveALineAlsoWithoutHandlers) {
  _bus->FireOnPatchUpdateStartSignal();
  _bus->FireOnFetchInitJsonSignal();
  _bus->FireOnStartUpdateCommandExecution(3);
  _bus->FireOnProgressUpdate(1);
  _bus->FireOnEndAssetBundlePreDownloadSignal();
  _bus->FireOnNetworkUnreachableSignal();
  _bus->FireOnShowErrorSignal();
  _bus->FireOnConfigReadySignal();
  _bus->FireOnFinishPatchUpdateSignal();
  RunFrames();
  EXPECT_THAT(TakeLog(LogLevel::Info),
              ElementsAre("[SIGNAL] Patch Update Start", "[SIGNAL] Fetch Init Json",
                          "[SIGNAL] End AssetBundle Pre Download", "[SIGNAL] Network Unreachable",
                          "[SIGNAL] Show Error", "[SIGNAL] Finish Patch Update"));
}

TEST_F(PatchUpdateSignalBusTest, DeliversOneSignalAtATimeInRaiseOrderToTheHandlersOfDeliveryTime) {
  Hear(_bus->OnPatchUpdateStartSignal, "slow");
  Hear(_bus->OnPatchUpdateStartSignal, "start");
  _bus->FireOnPatchUpdateStartSignal();
  _bus->FireOnFetchInitJsonSignal();
  _bus->FireOnShowErrorSignal();
  // Added after the raise, removed before the delivery.
  Hear(_bus->OnFetchInitJsonSignal, "fetch");
  Hear(_bus->OnShowNetworkErrorSignal, "never");
  _bus->OnShowNetworkErrorSignal.RemoveAll(_listener.Get());

  // No frame has run yet. Delivery begins within the raise, and the handlers of one signal start
  // together: "start" ends while "slow" still waits, but the next signal has to wait for both.
  EXPECT_THAT(_listener->heard, ElementsAre("slow begins", "start begins", "start ends"));
  RunFrames(3);
  EXPECT_THAT(_listener->heard, ElementsAre("slow begins", "start begins", "start ends",
                                            "slow ends", "fetch begins", "fetch ends"));
}

TEST_F(PatchUpdateSignalBusTest, AFailingHandlerIsLoggedAndTheLaterSignalsStillArrive) {
  Hear(_bus->OnFetchInitJsonSignal, "bad");
  Hear(_bus->OnFinishPatchUpdateSignal, "finish");
  _bus->FireOnFetchInitJsonSignal();
  _bus->FireOnFinishPatchUpdateSignal();
  RunFrames();
  // The exception goes to the log and ends only its own handler, so "bad ends" is missing below
  // and Finish arrives all the same.
  EXPECT_THAT(TakeLog(LogLevel::Exception), ElementsAre("FormatError: bad handler"));
  EXPECT_THAT(_listener->heard, ElementsAre("bad begins", "finish begins", "finish ends"));
}

TEST_F(PatchUpdateSignalBusTest, EveryCountArrivesInOrderAndASelfRemovingHandlerHearsOnce) {
  Hear(_bus->OnPatchUpdateStartSignal, "slow");
  _bus->OnProgressUpdate.Add(_listener.Get(), &Listener::Count);
  _listener->bus = _bus;
  _bus->OnFinishPatchUpdateSignal.Add(_listener.Get(), &Listener::HearOnce);

  _bus->FireOnPatchUpdateStartSignal();
  // The slow handler is still waiting, so these counts queue up. The repeated 20 must arrive
  // twice; the bus merges nothing.
  for (const int64_t bytes : {10, 20, 20, 35}) _bus->FireOnProgressUpdate(bytes);
  // Both raises are queued before the handler first runs. It removes itself during the first
  // delivery, so the second finds no handler and "once" appears a single time.
  _bus->FireOnFinishPatchUpdateSignal();
  _bus->FireOnFinishPatchUpdateSignal();
  RunFrames(3);
  EXPECT_THAT(_listener->heard,
              ElementsAre("slow begins", "slow ends", "10", "20", "20", "35", "once"));
  // Gives up the listener's hold on the bus, so that it does not last beyond the test.
  _listener->bus = nullptr;
}

}  // namespace
}  // namespace miravo
