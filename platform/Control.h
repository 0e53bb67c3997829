#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Font.h"

class QPoint;
class QRect;
class QWidget;

// A component with a window of its own: a form or a control on it. Positions and sizes are
// pixels, a form's counted from the primary monitor's top-left corner (Screen); a framed form's
// Left, Top, Width and Height include its frame, ClientWidth and ClientHeight do not; a borderless
// form has no frame. Writes take effect at once, on hidden windows too.
class TControl : public TComponent {
 public:
  TControl(TComponent* owner, QWidget* widget);
  ~TControl() override;

  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  int ClientWidth() const;
  int ClientHeight() const;
  void SetLeft(int left);
  void SetTop(int top);
  void SetWidth(int width);
  void SetHeight(int height);
  void SetClientWidth(int width);
  void SetClientHeight(int height);
  bool Visible() const { return IsVisible; }
  virtual void SetVisible(bool visible);

  void SetParent(TControl* parent);
  TControl* Parent() const { return ParentControl; }

  // The control's own font; with ParentFont it follows its parent's.
  TFont Font;
  bool ParentFont = true;
  TColor Color = clBtnFace;
  std::string Hint;
  bool ShowHint = false;
  int TabOrder = -1;

  void SetProperty(const std::string& name, const TLayoutValue& value) override;

  // The Qt widget behind the control, for the platform's own use.
  QWidget* Handle() const { return Widget; }

 protected:
  virtual void FontChanged();

  QWidget* Widget;
  bool IsVisible = true;

 private:
  bool HasFrame() const;
  QRect Bounds() const;
  QPoint Origin() const;
  void MoveTo(int left, int top);
  int SizeOf(int requested) const;

  TControl* ParentControl = nullptr;
};
