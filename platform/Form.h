#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Control.h"
#include "platform/Events.h"
#include "platform/LaunchShowCommand.h"

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };

inline constexpr int mrNone = 0;
inline constexpr int mrCancel = 2;

// The names under which a form class publishes its components and handlers to its stored layout.
struct TPublished {
  std::map<std::string, std::function<bool(TComponent*)>> Fields;
  std::map<std::string, TEventHandler> Handlers;

  template <class T>
  TPublished& Field(const std::string& name, T*& field) {
    Fields[name] = [&field](TComponent* component) {
      field = dynamic_cast<T*>(component);
      return field != nullptr;
    };
    return *this;
  }
  template <class TForm>
  TPublished& Handler(const std::string& name, TForm* form, void (TForm::*method)(TObject*)) {
    Handlers[name] = TNotifyEvent([form, method](TObject* sender) { (form->*method)(sender); });
    return *this;
  }
  template <class TForm>
  TPublished& Handler(const std::string& name, TForm* form,
                      void (TForm::*method)(TObject*, std::uint16_t&, TShiftState)) {
    Handlers[name] =
        TKeyEvent([form, method](TObject* sender, std::uint16_t& key, TShiftState shift) {
          (form->*method)(sender, key, shift);
        });
    return *this;
  }
};

// A top-level window built from its stored layout. Visible := true shows the window on top of the
// others (a borderless form is kept there, unless at the show the desktop's active window is
// full-screen on its monitor); writing the value it already has does nothing. A show takes the
// keyboard only where a program in the background may: when the program already holds the active
// window, at the main form's first show (the user has just started the program) and for a modal
// form; otherwise the keyboard stays with the application the user is working in. A click on a form
// activates it. OnActivate runs once per show, when the window is activated. Closing the main form
// ends the program.
class TForm : public TControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  const std::string& Caption() const { return Text; }
  void SetCaption(const std::string& caption);
  void SetVisible(bool visible) override;
  TBorderStyle BorderStyle() const { return Border; }
  void SetBorderStyle(TBorderStyle style);
  // Minimized, the window waits on its taskbar entry: shows and hides leave it there until the
  // user restores it, which shows the form. Maximized, the next show fills the primary monitor's
  // work area, and the hide after it gives the form its own bounds back.
  TWindowState WindowState() const;
  void SetWindowState(TWindowState state);
  // Puts the form's window minimized onto its taskbar entry, without taking the keyboard; the form
  // itself stays hidden.
  void MinimizeToTaskbar();

  // Shows the form modally over the other windows and returns its modal result once it closes.
  int ShowModal();
  int ModalResult = mrNone;
  // A close request, as the close box or Alt+F4 makes it.
  void Close();

  TKeyEvent OnKeyDown;
  TNotifyEvent OnActivate;

  void SetProperty(const std::string& name, const TLayoutValue& value) override;
  void SetEvent(const std::string& event, const TEventHandler& handler) override;

  // The key and activation handling of the form's window; called by the platform.
  void KeyDown(std::uint16_t key, TShiftState shift);
  void Activated();
  void Restored();

 protected:
  // Builds the form from the stored layout of its class: creates the components in file order,
  // applies the properties, binds each to its published field and each OnX to its handler.
  void LoadLayout(const std::string& className, const TPublished& published);
  QWidget* CreateWidget() override;
  void ChildHandlesCreated() override;
  void FontChanged() override;
  void BoundsChanged() override;

 private:
  void ApplyTabOrder();
  void Show(bool activate);
  bool StartUpShow() const;
  bool MayTakeKeyboard() const;
  void BelongToMainForm();
  void FillWorkArea();
  void LeaveMaximized();

  std::string Text;
  TBorderStyle Border = TBorderStyle::bsSizeable;
  bool LayoutLoaded = false;
  bool InModalLoop = false;
  bool ShownBefore = false;
  unsigned Shows = 0;
  bool ActivatePending = false;
  bool Maximized = false;
  struct TBounds {
    int Left, Top, Width, Height;
  } NormalBounds{};
};
