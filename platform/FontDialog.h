#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Font.h"

// The font chooser: starts from Font and offers face, size, style (bold, italic, underline,
// strikeout), script and colour, with no size limits.
class TFontDialog : public TComponent {
 public:
  explicit TFontDialog(TComponent* owner);

  TFont Font;
  int MinFontSize = 0;
  int MaxFontSize = 0;

  // Runs the chooser modally over all the program's windows. True, with Font replaced by the
  // choice, when the user confirms; false, with Font unchanged, otherwise.
  bool Execute();

  void SetProperty(const std::string& name, const TLayoutValue& value) override;

  // Replaces the chooser that Execute runs (nullptr: the real one); it edits the font in place.
  using TChooser = std::function<bool(TFont& font)>;
  static void SetChooser(TChooser chooser);
};
