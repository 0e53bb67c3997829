#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Events.h"

struct TLayoutValue;

class TObject {
 public:
  virtual ~TObject() = default;
};

// A component owns the components created with it as owner and destroys them, newest first.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  std::string Name;
  int Tag = 0;
  TComponent* Owner() const { return OwnerComponent; }
  const std::vector<TComponent*>& Components() const { return Owned; }

  // Applies one property of a stored layout; an unknown name fails with the name in the message.
  virtual void SetProperty(const std::string& name, const TLayoutValue& value);
  // Binds a handler of the stored layout to an event such as OnTimer.
  virtual void SetEvent(const std::string& event, const TEventHandler& handler);
  // Runs once after the whole layout has been applied.
  virtual void Loaded() {}

 protected:
  void DestroyComponents();

 private:
  TComponent* OwnerComponent;
  std::vector<TComponent*> Owned;
};
