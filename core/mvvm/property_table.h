#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace core::mvvm {

class AViewModel;

// The named observables and commands of one view model class, with those of its bases.
// A lookup needs only the name and the observable's exact type.
class PropertyTable {
 public:
  struct Entry {
    std::string name;
    std::type_index type;
    std::function<void*(AViewModel&)> get;
  };

  explicit PropertyTable(const PropertyTable* base = nullptr) : base_(base) {}

  // The entry named `name` in this class or its bases, or nullptr.
  const Entry* Find(std::string_view name) const {
    for (const PropertyTable* t = this; t != nullptr; t = t->base_) {
      for (const Entry& e : t->entries_) {
        if (e.name == name) return &e;
      }
    }
    return nullptr;
  }
  const std::vector<Entry>& Entries() const { return entries_; }
  const PropertyTable* Base() const { return base_; }

  // Adds a member observable of `VM`, published under `name`.
  template <class VM, class TObservable>
  PropertyTable& Add(std::string name, TObservable VM::*member) {
    entries_.push_back(Entry{std::move(name), typeid(TObservable), [member](AViewModel& vm) {
                               return static_cast<void*>(&(static_cast<VM&>(vm).*member));
                             }});
    return *this;
  }
  // Adds an observable reached through a function (an observable owned by something else).
  template <class VM, class TObservable>
  PropertyTable& AddGetter(std::string name, TObservable* (*getter)(VM&)) {
    entries_.push_back(Entry{std::move(name), typeid(TObservable), [getter](AViewModel& vm) {
                               return static_cast<void*>(getter(static_cast<VM&>(vm)));
                             }});
    return *this;
  }

 private:
  const PropertyTable* base_;
  std::vector<Entry> entries_;
};

}  // namespace core::mvvm
