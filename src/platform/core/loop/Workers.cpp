/*
 * `Submit` queues a job, a thread in `Work` runs it with the mutex released, and its delivery is
 * posted to the frame loop.
 */
#include "platform/core/loop/Workers.h"

#include <pthread.h>

#include <algorithm>

namespace miravo {

size_t Workers::MostThreads() {
  // Asking costs a read of the system's files, too much for every job.
  static const size_t most = std::max(2u, std::thread::hardware_concurrency());
  return most;
}

void Workers::Submit(std::shared_ptr<Job> job) {
  const std::scoped_lock lock(_mutex);
  _queue.push_back(std::move(job));
  const size_t wanted = std::min<size_t>(++_unfinished, MostThreads());
  if (_threads.size() < wanted && !_isStopping) _threads.emplace_back(&Workers::Work, this);
  // Wakes all, since workers and `WaitUntilIdle` share the condition and a single wake could reach
  // the wrong one.
  _changed.notify_all();
}

void Workers::WaitUntilIdle() {
  std::unique_lock lock(_mutex);
  _changed.wait(lock, [this] { return _unfinished == 0 || _isStopping; });
}

void Workers::Stop() {
  {
    const std::scoped_lock lock(_mutex);
    _isStopping = true;
    _changed.notify_all();
  }
  // Joined without the lock, which the workers need in order to see the flag and leave.
  for (std::thread& thread : std::exchange(_threads, {})) thread.join();
}

void Workers::Work() {
  pthread_setname_np(pthread_self(), kThreadName);
  std::unique_lock lock(_mutex);
  while (true) {
    _changed.wait(lock, [this] { return !_queue.empty() || _isStopping; });
    if (_isStopping) return;
    auto job = std::move(_queue.front());
    _queue.pop_front();

    lock.unlock();
    job->Run();
    // Posted before the count falls, so that a count of 0 means every delivery is already with the
    // loop.
    _loop.Post([job = std::move(job)] { job->Deliver(); });
    lock.lock();

    --_unfinished;
    _changed.notify_all();
  }
}

}  // namespace miravo
