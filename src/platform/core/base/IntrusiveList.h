#pragma once

namespace miravo {

/// The base of something that can be in one `IntrusiveList`. It leaves the list when it is
/// destroyed, so a list never holds a dead item.
class ListLink {
 public:
  ListLink() = default;
  ListLink(const ListLink&) = delete;
  ListLink& operator=(const ListLink&) = delete;
  ~ListLink() { Unlink(); }

  void Unlink() {
    _previous->_next = _next;
    _next->_previous = _previous;
    _previous = _next = this;
  }

 private:
  template <class T>
  friend class IntrusiveList;

  ListLink* _previous = this;
  ListLink* _next = this;
};

/// A list that neither owns nor allocates.
template <class T>
class IntrusiveList {
 public:
  /// Takes the item out of whichever list it is in.
  void PushBack(T& item) {
    ListLink& link = item;
    link.Unlink();
    link._previous = _head._previous;
    link._next = &_head;
    _head._previous->_next = &link;
    _head._previous = &link;
  }

  T* PopFront() {
    if (_head._next == &_head) return nullptr;
    ListLink* const first = _head._next;
    first->Unlink();
    return static_cast<T*>(first);
  }

  /// `test` must leave the list as it is.
  template <class Test>
  bool Any(Test test) const {
    for (const ListLink* link = _head._next; link != &_head; link = link->_next) {
      if (test(static_cast<const T&>(*link))) return true;
    }
    return false;
  }

  /// Visits the items that are in the list now. `visit` may add, remove and destroy any item.
  template <class Visit>
  void ForEach(Visit visit) {
    IntrusiveList unvisited;
    while (T* item = PopFront()) unvisited.PushBack(*item);
    while (T* item = unvisited.PopFront()) {
      PushBack(*item);
      visit(*item);
    }
  }

 private:
  ListLink _head;
};

}  // namespace miravo
