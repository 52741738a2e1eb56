#include "platform/io/files/FileWrites.h"

#include "platform/core/base/Log.h"
#include "platform/core/loop/Workers.h"
#include "platform/io/files/AtomicFile.h"

namespace miravo {

struct FileWrites::State : std::enable_shared_from_this<State> {
  std::map<std::filesystem::path, Queue> queues;

  Task<bool> Add(std::filesystem::path path, std::shared_ptr<const std::string> bytes);
  void Start(const std::filesystem::path& path);
};

class FileWrites::Job : public Workers::Job {
 public:
  Job(std::weak_ptr<State> state, std::filesystem::path path,
      std::shared_ptr<const std::string> bytes)
      : _state(std::move(state)), _path(std::move(path)), _bytes(std::move(bytes)) {}

  void Run() noexcept override {
    try {
      if (_bytes) {
        WriteFileAtomically(_path, *_bytes);
        _existed = true;
      } else {
        _existed = std::filesystem::remove_all(_path) > 0;
      }
    } catch (const std::filesystem::filesystem_error& error) {
      _error = std::make_exception_ptr(IoError(error.what()));
    } catch (...) {
      _error = std::current_exception();
    }
  }

  const std::exception_ptr& Error() const { return _error; }

  void Deliver() override {
    const auto state = _state.lock();
    if (!state) return;
    const auto queue = state->queues.find(_path);
    const Change change = std::move(queue->second.changes.front());
    queue->second.changes.pop_front();
    if (queue->second.changes.empty()) {
      state->queues.erase(queue);
    } else {
      state->Start(_path);
    }
    // Last: whoever awaits may well ask for the next change at once.
    _error ? change.done.SetError(_error) : change.done.SetResult(_existed);
  }

 private:
  std::weak_ptr<State> _state;
  std::filesystem::path _path;
  std::shared_ptr<const std::string> _bytes;
  bool _existed = false;
  std::exception_ptr _error;
};

Task<bool> FileWrites::State::Add(std::filesystem::path path,
                                  std::shared_ptr<const std::string> bytes) {
  path = path.lexically_normal();
  Queue& queue = queues[path];
  queue.changes.push_back({std::move(bytes), {}});
  Task<bool> done = queue.changes.back().done.GetTask();
  if (queue.changes.size() == 1) Start(path);
  return done;
}

void FileWrites::State::Start(const std::filesystem::path& path) {
  AppWide<Workers>().Submit(
      std::make_shared<Job>(weak_from_this(), path, queues.at(path).changes.front().bytes));
}

FileWrites::FileWrites() : _state(std::make_shared<State>()) {}

FileWrites::~FileWrites() {
  // The workers have stopped by now, and whether the first change of a queue ran is not known; the
  // last one is what the path is to hold in any case.
  for (const auto& [path, queue] : _state->queues) {
    Job last(_state, path, queue.changes.back().bytes);
    last.Run();
    if (last.Error()) Log::Exception(last.Error());
  }
}

namespace {

Task<> Landed(Task<bool> change) { co_await change; }

}  // namespace

Task<> FileWrites::Write(std::filesystem::path file, std::string bytes) {
  return Landed(
      _state->Add(std::move(file), std::make_shared<const std::string>(std::move(bytes))));
}

Task<bool> FileWrites::Remove(std::filesystem::path path) {
  return _state->Add(std::move(path), nullptr);
}

std::optional<std::optional<std::string>> FileWrites::Pending(
    const std::filesystem::path& path) const {
  const auto queue = _state->queues.find(path.lexically_normal());
  if (queue == _state->queues.end()) return std::nullopt;
  const auto& newest = queue->second.changes.back().bytes;
  return newest ? std::optional<std::string>(*newest) : std::nullopt;
}

}  // namespace miravo
