/*
 * Turns a class name from a stored layout into a new component through a table of creating
 * functions, so a class can be named in a layout only once it has an entry here.
 */
#include "platform/ComponentClasses.h"

#include <functional>
#include <map>

#include "platform/Bevel.h"
#include "platform/Button.h"
#include "platform/Edit.h"
#include "platform/FontDialog.h"
#include "platform/Label.h"
#include "platform/Layout.h"
#include "platform/Timer.h"

namespace {

template <class T>
TComponent* Make(TComponent* owner) {
  return new T(owner);
}

}  // namespace

TComponent* CreateComponent(const std::string& className, TComponent* owner) {
  // Built at the first call and kept. Each entry is an instantiation of Make, which gives
  // constructors of different classes one common pointer type.
  static const std::map<std::string, TComponent* (*)(TComponent*)> classes = {
      {"TLabel", Make<TLabel>}, {"TTimer", Make<TTimer>}, {"TButton", Make<TButton>},
      {"TEdit", Make<TEdit>},   {"TBevel", Make<TBevel>}, {"TFontDialog", Make<TFontDialog>},
  };
  auto found = classes.find(className);
  if (found == classes.end()) throw ELayoutError("Unknown class " + className);
  return found->second(owner);
}
