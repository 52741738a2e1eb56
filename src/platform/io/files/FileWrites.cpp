#include "platform/io/files/FileWrites.h"

#include <algorithm>

#include "platform/core/base/Log.h"
#include "platform/core/loop/Workers.h"
#include "platform/io/files/AtomicFile.h"

namespace miravo {

struct FileWrites::State : std::enable_shared_from_this<State> {
  std::map<std::filesystem::path, Queue> queues;
  uint64_t asked = 0;

  Task<bool> Add(std::filesystem::path path, std::shared_ptr<const std::string> bytes,
                 bool makeFolders);
  /// Starts the first change of each path that waits for nothing else.
  void StartReady();
};

namespace {

/// One name for a path, however it was spelt: "a/./b/" is "a/b".
std::filesystem::path Normal(const std::filesystem::path& path) {
  auto normal = path.lexically_normal();
  if (!normal.has_filename() && normal.has_parent_path()) normal = normal.parent_path();
  return normal;
}

/// Whether `inner` is `outer` or lies within it.
bool Contains(const std::filesystem::path& outer, const std::filesystem::path& inner) {
  return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

}  // namespace

class FileWrites::Job : public Workers::Job {
 public:
  Job(std::weak_ptr<State> state, std::filesystem::path path, const Change& change)
      : _state(std::move(state)),
        _path(std::move(path)),
        _bytes(change.bytes),
        _makeFolders(change.makeFolders) {}

  void Run() noexcept override {
    try {
      if (_bytes) {
        if (_makeFolders) std::filesystem::create_directories(_path.parent_path());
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
    for (Change* const held : change.holds) --held->waitsFor;
    if (queue->second.changes.empty()) state->queues.erase(queue);
    state->StartReady();
    // Last: whoever awaits may well ask for the next change at once.
    _error ? change.done.SetError(_error) : change.done.SetResult(_existed);
  }

 private:
  std::weak_ptr<State> _state;
  std::filesystem::path _path;
  std::shared_ptr<const std::string> _bytes;
  bool _makeFolders;
  bool _existed = false;
  std::exception_ptr _error;
};

Task<bool> FileWrites::State::Add(std::filesystem::path path,
                                  std::shared_ptr<const std::string> bytes, bool makeFolders) {
  path = Normal(path);
  Change& change = queues[path].changes.emplace_back();
  change.bytes = std::move(bytes);
  change.makeFolders = makeFolders;
  change.order = ++asked;
  // A folder's removal and the changes within it land in the order they were asked for.
  for (auto& [other, queue] : queues) {
    if (other == path || !(Contains(other, path) || Contains(path, other))) continue;
    for (Change& earlier : queue.changes) {
      earlier.holds.push_back(&change);
      ++change.waitsFor;
    }
  }
  Task<bool> done = change.done.GetTask();
  StartReady();
  return done;
}

void FileWrites::State::StartReady() {
  for (auto& [path, queue] : queues) {
    Change& first = queue.changes.front();
    if (first.isStarted || first.waitsFor > 0) continue;
    first.isStarted = true;
    AppWide<Workers>().Submit(std::make_shared<Job>(weak_from_this(), path, first));
  }
}

FileWrites::FileWrites() : _state(std::make_shared<State>()) {}

FileWrites::~FileWrites() {
  // The workers have stopped by now, and whether the first change of a queue ran is not known; the
  // last one is what the path is to hold in any case. Around folders, the order still counts.
  std::vector<std::pair<const std::filesystem::path*, const Change*>> lasts;
  for (const auto& [path, queue] : _state->queues) lasts.emplace_back(&path, &queue.changes.back());
  std::ranges::sort(lasts, {}, [](const auto& last) { return last.second->order; });
  for (const auto& [path, change] : lasts) {
    Job last(_state, *path, *change);
    last.Run();
    if (last.Error()) Log::Exception(last.Error());
  }
}

namespace {

Task<> Landed(Task<bool> change) { co_await change; }

}  // namespace

Task<> FileWrites::Write(std::filesystem::path file, std::string bytes, bool makeFolders) {
  return Landed(_state->Add(std::move(file), std::make_shared<const std::string>(std::move(bytes)),
                            makeFolders));
}

Task<bool> FileWrites::Remove(std::filesystem::path path) {
  return _state->Add(std::move(path), nullptr, false);
}

std::optional<std::optional<std::string>> FileWrites::Pending(
    const std::filesystem::path& path) const {
  const auto normal = Normal(path);
  // The path's own newest change, unless a removal of a folder around it came later.
  const Change* newest = nullptr;
  for (const auto& [other, queue] : _state->queues) {
    const Change& last = queue.changes.back();
    const bool counts = other == normal || (!last.bytes && Contains(other, normal));
    if (counts && (!newest || last.order > newest->order)) newest = &last;
  }
  if (!newest) return std::nullopt;
  return newest->bytes ? std::optional<std::string>(*newest->bytes) : std::nullopt;
}

}  // namespace miravo
