/*
 * Runs a font chooser, the real one or a replacement shared by all dialogs, and keeps its result
 * only when confirmed.
 */
#include "platform/FontDialog.h"

#include "platform/FontChooser.h"
#include "platform/Layout.h"

namespace {

TFontDialog::TChooser& Chooser() {
  static TFontDialog::TChooser chooser;
  return chooser;
}

}  // namespace

TFontDialog::TFontDialog(TComponent* owner) : TComponent(owner) {}

void TFontDialog::SetChooser(TChooser chooser) { Chooser() = std::move(chooser); }

bool TFontDialog::Execute() {
  // The chooser edits a copy that has no listener, so cancelling leaves Font alone and confirming
  // calls its OnChange at most once.
  TFont chosen(Font);
  bool confirmed = Chooser() ? Chooser()(chosen) : ChooseFont(chosen);
  if (confirmed) Font.Assign(chosen);
  return confirmed;
}

void TFontDialog::SetProperty(const std::string& name, const TLayoutValue& value) {
  if (name.starts_with("Font.")) return Font.SetProperty(name.substr(5), value);
  if (name == "MinFontSize") {
    MinFontSize = value.Integer();
    return;
  }
  if (name == "MaxFontSize") {
    MaxFontSize = value.Integer();
    return;
  }
  TComponent::SetProperty(name, value);
}
