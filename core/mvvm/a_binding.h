#pragma once

#include <string>
#include <string_view>

#include "core/mvvm/a_view_model.h"
#include "core/mvvm/kel_behaviour.h"
#include "engine/objects/tracked.h"

namespace core::mvvm {

// Base of all bindings: a component that connects one property of the nearest view model
// on its object or above to something a player sees or hears.
class ABinding : public KelBehaviour {
 public:
  // The property named by `property` was found.
  virtual bool IsValid() = 0;

  // Configuration: the name of the view-model property to bind.
  std::string property;

  // The nearest view model on this object or above it, if it is alive.
  AViewModel* VM() { return ResolveParent<AViewModel>(); }
};

namespace detail {

// A bound observable and the view model that owns it: the observable dies with its
// owner, so the binding tests the owner before it touches the observable again.
template <class TObservable>
class BoundProperty {
 public:
  TObservable* Get() const { return owner_.Alive() ? observable_ : nullptr; }
  bool Found() const { return Get() != nullptr; }
  void Set(AViewModel& owner, TObservable* observable) {
    if (observable == nullptr) return;
    owner_ = engine::Handle<engine::Tracked>(&owner);
    observable_ = observable;
  }

 private:
  engine::Handle<engine::Tracked> owner_;
  TObservable* observable_ = nullptr;
};

}  // namespace detail

// Binds one ObservableData<TData>: subscribes at creation (which shows the current value
// at once) and unsubscribes at destruction. Disabling does not unsubscribe.
template <class TData>
class ABindingData : public ABinding {
 public:
  // The bound observable; looked up again on every read until it is found.
  ObservableData<TData>* Data() {
    if (ObservableData<TData>* found = data_.Get()) return found;
    if (AViewModel* vm = VM()) data_.Set(*vm, vm->template GetData<TData>(property));
    return data_.Get();
  }
  bool IsValid() override { return Data() != nullptr; }

 protected:
  void OnCreate() override {
    if (ObservableData<TData>* data = Data()) data->AddListener(this, &ABindingData::OnValue);
  }
  void OnDestroy() override {
    if (ObservableData<TData>* data = data_.Get()) {
      data->RemoveListener(this, &ABindingData::OnValue);
    }
  }
  virtual void OnValue(const TData& /*value*/) {}

 private:
  detail::BoundProperty<ObservableData<TData>> data_;
};

namespace detail {

template <class TPayload>
struct CommandLookup {
  static ObservableCommand<TPayload>* Find(AViewModel& vm, std::string_view name) {
    return vm.template GetCommand<TPayload>(name);
  }
};
template <>
struct CommandLookup<void> {
  static ObservableCommand<>* Find(AViewModel& vm, std::string_view name) {
    return vm.GetCommand(name);
  }
};

// The lookup shared by both command binding forms.
template <class TPayload>
class CommandBindingBase : public ABinding {
 public:
  // The bound command; looked up again on every read until it is found.
  ObservableCommand<TPayload>* Command() {
    if (ObservableCommand<TPayload>* found = command_.Get()) return found;
    if (AViewModel* vm = VM()) command_.Set(*vm, CommandLookup<TPayload>::Find(*vm, property));
    return command_.Get();
  }
  bool IsValid() override { return Command() != nullptr; }

 protected:
  // The command, if it was found and is still alive; never looks it up.
  ObservableCommand<TPayload>* Bound() const { return command_.Get(); }

 private:
  BoundProperty<ObservableCommand<TPayload>> command_;
};

}  // namespace detail

// Binds one command. `ABindingCommand<>` binds a command without payload and calls
// OnCommand(); `ABindingCommand<TPayload>` calls OnCommand(payload). Subscribing does not
// call the listener.
template <class TPayload = void>
class ABindingCommand : public detail::CommandBindingBase<TPayload> {
 protected:
  void OnCreate() override {
    if (auto* command = this->Command()) command->AddListener(this, &ABindingCommand::OnCommand);
  }
  void OnDestroy() override {
    if (auto* command = this->Bound()) command->RemoveListener(this, &ABindingCommand::OnCommand);
  }
  virtual void OnCommand(const TPayload& /*payload*/) {}
};

template <>
class ABindingCommand<void> : public detail::CommandBindingBase<void> {
 protected:
  void OnCreate() override {
    if (auto* command = Command()) command->AddListener(this, &ABindingCommand::OnCommand);
  }
  void OnDestroy() override {
    if (auto* command = Bound()) command->RemoveListener(this, &ABindingCommand::OnCommand);
  }
  virtual void OnCommand() {}
};

// A component that works for one view model type found on its object or above. A search
// that found nothing is repeated at the next use.
template <class TViewModel>
class ComponentBehaviour : public KelBehaviour {
 public:
  TViewModel* VM() {
    if (viewModel_ != nullptr && viewModelLife_.Alive()) return viewModel_;
    viewModel_ = Owner().template GetComponentInParent<TViewModel>(true);
    viewModelLife_ = engine::Handle<engine::Tracked>(dynamic_cast<engine::Tracked*>(viewModel_));
    return viewModel_;
  }

 private:
  TViewModel* viewModel_ = nullptr;
  engine::Handle<engine::Tracked> viewModelLife_;
};

}  // namespace core::mvvm
