#include "content/update/PatchUpdateSignalBus.h"
#include "support/AppTest.h"

namespace miravo {
namespace {

/// Writes down what it is told, and may take frames over it.
class Listener : public Object {
 public:
  explicit Listener(PatchUpdateSignalBus& bus) : _bus(bus) {}

  Task<> OnFetch() {
    heard.push_back("fetch");
    if (failFetch) throw IoError("the status text is gone");
    co_await DelayFrames(framesPerFetch);
    heard.push_back("fetch done");
  }
  Task<> OnProgress(int64_t bytes) {
    heard.push_back(std::to_string(bytes));
    co_return;
  }
  Task<> OnFinish() {
    heard.push_back("finish");
    _bus.OnFinishPatchUpdateSignal.Remove(this, &Listener::OnFinish);
    co_return;
  }

  std::vector<std::string> heard;
  int framesPerFetch = 0;
  bool failFetch = false;

 private:
  PatchUpdateSignalBus& _bus;
};

class PatchUpdateSignalBusTest : public AppTest {
 protected:
  Ref<PatchUpdateSignalBus> _bus = Make<PatchUpdateSignalBus>();
  Ref<Listener> _listener = Make<Listener>(*_bus);
};

TEST_F(PatchUpdateSignalBusTest, LogsEachRaiseEvenWithoutHandlers) {
  _bus->FireOnPatchUpdateStartSignal();
  _bus->FireOnFetchInitJsonSignal();
  _bus->FireOnEndAssetBundlePreDownloadSignal();
  _bus->FireOnStartUpdateCommandExecution(10);
  _bus->FireOnProgressUpdate(5);
  _bus->FireOnFinishPatchUpdateSignal();
  _bus->FireOnNetworkUnreachableSignal();
  _bus->FireOnShowErrorSignal();
  _bus->FireOnConfigReadySignal();
  EXPECT_THAT(TakeLog(LogLevel::Info),
              ElementsAre("[SIGNAL] Patch Update Start", "[SIGNAL] Fetch Init Json",
                          "[SIGNAL] End AssetBundle Pre Download", "[SIGNAL] Finish Patch Update",
                          "[SIGNAL] Network Unreachable", "[SIGNAL] Show Error"));
}

TEST_F(PatchUpdateSignalBusTest, DeliversInRaiseOrderEachSignalAfterThePreviousHasBeenHandled) {
  _listener->framesPerFetch = 2;
  _bus->OnFetchInitJsonSignal.Add(_listener.Get(), &Listener::OnFetch);
  _bus->OnProgressUpdate.Add(_listener.Get(), &Listener::OnProgress);

  _bus->FireOnFetchInitJsonSignal();
  for (const int64_t bytes : {1, 2, 3}) _bus->FireOnProgressUpdate(bytes);
  EXPECT_THAT(_listener->heard, ElementsAre("fetch"));
  RunFrames(3);
  EXPECT_THAT(_listener->heard, ElementsAre("fetch", "fetch done", "1", "2", "3"));
}

TEST_F(PatchUpdateSignalBusTest, AFailingHandlerIsLoggedAndTheNextSignalsStillArrive) {
  _listener->failFetch = true;
  _bus->OnFetchInitJsonSignal.Add(_listener.Get(), &Listener::OnFetch);
  _bus->OnProgressUpdate.Add(_listener.Get(), &Listener::OnProgress);
  _bus->FireOnFetchInitJsonSignal();
  _bus->FireOnProgressUpdate(7);
  RunFrames();
  EXPECT_THAT(_listener->heard, ElementsAre("fetch", "7"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("the status text is gone")));
}

TEST_F(PatchUpdateSignalBusTest, HandlersAreThoseSubscribedWhenTheSignalIsDelivered) {
  _listener->framesPerFetch = 1;
  _bus->OnFetchInitJsonSignal.Add(_listener.Get(), &Listener::OnFetch);
  _bus->FireOnFetchInitJsonSignal();
  _bus->FireOnFinishPatchUpdateSignal();
  _bus->FireOnFinishPatchUpdateSignal();
  // Subscribed after the raise, before the delivery; it removes itself on the first delivery.
  _bus->OnFinishPatchUpdateSignal.Add(_listener.Get(), &Listener::OnFinish);
  RunFrames(2);
  EXPECT_THAT(_listener->heard, ElementsAre("fetch", "fetch done", "finish"));
}

}  // namespace
}  // namespace miravo
