/*
 * Keeps the registered objects in one list without empty or repeated entries at registration, and
 * destroys them from the newest to the oldest, so that the list ends up empty.
 */
#include "shell/lifecycle/ToBeFixedCleaner.h"

#include <algorithm>

#include "platform/core/base/Format.h"
#include "platform/core/base/Log.h"

namespace miravo {

void ToBeFixedCleaner::RegisterGameObject(const Ref<SceneObject>& gameObject) {
  if (!gameObject || std::ranges::find(_gameObjects, gameObject) != _gameObjects.end()) return;
  Log::Info("[ToFixFixer] Registered GameObject for cleaning: " + gameObject->Name());
  _gameObjects.push_back(gameObject);
}

void ToBeFixedCleaner::Clean() {
  try {
    // The test comes before the decrement: three entries give the indexes 2, 1 and 0, and an empty
    // list skips the body.
    for (size_t index = _gameObjects.size(); index-- > 0;) {
      if (const Ref<SceneObject> gameObject = _gameObjects[index]) {
        Log::Warning("[ToFixFixer] Cleaning GameObject: " + gameObject->Name());
        gameObject->Destroy();
      } else {
        Log::Info(Format("[ToFixFixer] Safe remove GameObject index: {0}", index));
      }
      // Going backwards, the erase shifts no entry that is still to be visited.
      _gameObjects.erase(_gameObjects.begin() + static_cast<std::ptrdiff_t>(index));
    }
  } catch (...) {
    // The error's type and message stand where a stack trace would be, on the one line.
    Log::Error("Error during cleaning GameObjects: " + Describe(std::current_exception()));
  }
  Log::Info(Format("[ToFixFixer] GameObject count [{0}] before cleaning", _gameObjects.size()));
  // A full pass has already emptied the list; this drops what an exception left in it.
  _gameObjects.clear();
}

}  // namespace miravo
