#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/core/loop/FrameLoop.h"
#include "platform/core/tasks/CompletionSource.h"

namespace miravo {

/// The application's worker threads, which start as they are needed, up to one a core, and stay
/// until it ends. They are named `kThreadName`. Use `RunOnWorker`.
class Workers {
 public:
  static constexpr const char* kThreadName = "miravo-worker";
  /// How many threads there may be.
  static size_t MostThreads();

  /// Created and destroyed on the main thread.
  class Job {
   public:
    virtual ~Job() = default;
    /// On a worker.
    virtual void Run() noexcept = 0;
    /// On the main thread, as a later frame begins.
    virtual void Deliver() = 0;
  };

  Workers() = default;
  ~Workers() { Stop(); }

  void Submit(std::shared_ptr<Job> job);

  /// Blocks until every job has run, so that the next frame delivers them all. Runs without a
  /// display call this between frames to be repeatable.
  void WaitUntilIdle();

  /// Waits for the jobs that are running. The others never run.
  void Stop();

 private:
  void Work();

  FrameLoop& _loop = AppWide<FrameLoop>();
  std::vector<std::thread> _threads;

  std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<std::shared_ptr<Job>> _queue;
  size_t _unfinished = 0;
  bool _isStopping = false;
};

/// Hops to a worker to call `work`, and back with its result or error.
///
/// The awaiting routine may be dropped meanwhile, so `work` captures plain data, by value, and
/// touches no `Object`.
template <class Work, class Result = std::invoke_result_t<Work&>>
Task<Result> RunOnWorker(Work work) {
  struct Job : Workers::Job {
    explicit Job(Work&& function) : work(std::move(function)) {}

    void Run() noexcept override {
      try {
        if constexpr (std::is_void_v<Result>) {
          work();
          result.emplace();
        } else {
          result.emplace(work());
        }
      } catch (...) {
        error = std::current_exception();
      }
    }
    void Deliver() override { result ? done.SetResult(std::move(*result)) : done.SetError(error); }

    Work work;
    decltype(detail::TaskResult<Result>::value) result;
    std::exception_ptr error;
    CompletionSource<Result> done;
  };

  auto job = std::make_shared<Job>(std::move(work));
  Task<Result> task = job->done.GetTask();
  AppWide<Workers>().Submit(std::move(job));
  return task;
}

}  // namespace miravo
