/*
 * Keeps the ownership tree: a component enters its owner's list when constructed and leaves it
 * when destroyed, after destroying its own children.
 */
#include "platform/Component.h"

#include <algorithm>

#include "platform/Layout.h"

TComponent::TComponent(TComponent* owner) : OwnerComponent(owner) {
  if (OwnerComponent) OwnerComponent->Owned.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (OwnerComponent) std::erase(OwnerComponent->Owned, this);
}

// Deletes the newest first; the loop ends because each child's destructor erases it from Owned.
void TComponent::DestroyComponents() {
  while (!Owned.empty()) delete Owned.back();
}

void TComponent::SetProperty(const std::string& name, const TLayoutValue& value) {
  if (name == "Tag") {
    Tag = value.Integer();
    return;
  }
  throw ELayoutError("Unknown property " + name + " of " + Name);
}

void TComponent::SetEvent(const std::string& event, const TEventHandler&) {
  throw ELayoutError("Unknown event " + event + " of " + Name);
}
