#pragma once

#include <optional>
#include <string>

#include "base/TextCut.h"
#include "platform/Control.h"

class QString;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// A text that sizes itself to its caption when AutoSize is on: whenever the caption changes to a
// different text, whenever the font changes, and once when the layout has been loaded.
class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);

  const std::string& Caption() const { return Text; }
  // cut: the ends of the caption where a longer text was cut, for the display rule.
  void SetCaption(const std::string& caption, TTextCut cut = {});
  bool AutoSize = true;
  TAlignment Alignment = TAlignment::taLeftJustify;
  bool ShowAccelChar = true;

  void SetProperty(const std::string& name, const TLayoutValue& value) override;
  void Loaded() override;

 protected:
  QWidget* CreateWidget() override;
  void WidgetCreated() override;
  void FontChanged() override;
  void MeasureSize(int& width, int& height) const override;

 private:
  QString ShownCaption() const;
  void UpdateDisplayCaption();
  void FitToCaption();
  std::string Text;
  TTextCut Cut;
  // The caption and the font of a fit still to be measured.
  struct TFitSource {
    std::string Text;
    TTextCut Cut;
    bool ShowAccelChar;
    TFont Font;
  };
  std::optional<TFitSource> FitSource;
};
