#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Font.h"

class QPoint;
class QRect;
class QWidget;

// A component with a window of its own: a form or a control on it. Positions and sizes are
// pixels, a form's counted from the primary monitor's top-left corner (Screen); a framed form's
// Left, Top, Width and Height include its frame, ClientWidth and ClientHeight do not; a borderless
// form has no frame. Writes take effect at once, on hidden windows too.
//
// A control on a form gets its Qt widget only when it is first needed: when its form is first
// shown, or when Handle() is asked for. Until then each property keeps what was written, a read
// returns it, and the widget is made with all of it.
class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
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

  // A control on a parent whose controls have their widgets gets its own at once.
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

  // The Qt widget behind the control, made now if it is not there yet, for the platform's own use.
  QWidget* Handle();
  bool HandleAllocated() const { return Widget != nullptr; }
  bool ChildHandlesAllocated() const { return ChildHandlesMade; }

 protected:
  // Makes the control's widget (with its parent's first) and those of the controls on it.
  void HandleNeeded();
  void ChildHandlesNeeded();
  // Runs once the controls on this one have their widgets.
  virtual void ChildHandlesCreated() {}
  // The widget of the control's class, new and without parent.
  virtual QWidget* CreateWidget() = 0;
  // Gives a widget just made what was written to the control before it existed.
  virtual void WidgetCreated() {}
  virtual void FontChanged();
  void ApplyFont();
  // A size in pixels as the widget takes it: within its minimum and maximum size.
  void ResizeClient(int width, int height);
  // Without a widget, the control is sized by MeasureSize when its size is next read or its
  // widget made, unless each side is written before; with one, it is sized now.
  void SizeToMeasure();
  virtual void MeasureSize(int& width, int& height) const;
  // Measures now what is still to be measured.
  void SizeNeeded() const;
  // Runs once the widget has taken a new place or size.
  virtual void BoundsChanged() {}

  QWidget* Widget = nullptr;
  bool IsVisible = true;

 private:
  // Where and how large the control is while it has no widget, as Qt would hold it: the place is
  // relative to the parent, or on the desktop for a window.
  struct TPlacement {
    int Left = 0, Top = 0, Width = 640, Height = 480;
    bool Moved = false, Resized = false;
    bool PlaceIncludesFrame = false;  // a window's place written by a move, which counts its frame
    bool WidthToMeasure = false, HeightToMeasure = false;
  };

  void MakeWidget();
  void ApplyPlacement();
  void SetPlacedWidth(int width);
  void SetPlacedHeight(int height);
  bool IsWindow() const;
  bool HasFrame() const;
  QRect Bounds() const;
  QPoint Origin() const;
  void MoveTo(int left, int top);
  int SizeOf(int requested) const;

  TControl* ParentControl = nullptr;
  std::vector<TControl*> Controls;
  bool ChildHandlesMade = false;
  mutable TPlacement Placement;  // a read measures what is still to be measured
};
