/*
 * Puts labels, buttons, edits and bevels on top of one Qt widget each, made with the control and
 * deleted with it. Place, size and button or edit text are read back from the widget, while font,
 * colour and hint are kept in the control. A font change runs OnChange, which calls the virtual
 * FontChanged to pass the font to the widget and, for a label, to fit it again. Stored layouts
 * arrive through SetProperty and SetEvent, one value at a time and in no required order for a
 * label, whose fit waits for Loaded.
 */
#include "platform/Controls.h"

#include <QApplication>
#include <QFrame>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QWidget>

#include "platform/CaptionText.h"
#include "platform/CodePage.h"
#include "platform/Guard.h"
#include "platform/Layout.h"
#include "platform/QtBridge.h"
#include "platform/Screen.h"

namespace {

constexpr int ToolTipShowMilliseconds = 2500;

// Tool-tip text is always plain: a hint like <b>x</b> shows those characters.
QString PlainToolTip(const std::string& hint) {
  // The paragraph makes Qt read the text as rich text, where the escaped characters show as
  // themselves; the pre style keeps line breaks and runs of spaces and stops Qt from wrapping
  // lines.
  return "<p style='white-space:pre'>" + ToDisplay(hint).toHtmlEscaped() + "</p>";
}

Qt::Alignment QtAlignment(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taCenter:
      return Qt::AlignHCenter;
    case TAlignment::taRightJustify:
      return Qt::AlignRight;
    default:
      return Qt::AlignLeft;
  }
}

// Reads colour, font and alignment from the label at each paint, so after a change of these a
// repaint is enough. DisplayCaption is the exception: the label must refresh it.
class TLabelWidget : public QWidget {
 public:
  explicit TLabelWidget(TLabel* label) : Label(label) {}

  // The caption as it is measured and drawn, converted once per change of the caption.
  QString DisplayCaption;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(Label->Color));
    painter.setPen(ToQColor(Label->Font.Color()));
    DrawCaption(painter, rect(), DisplayCaption, ToQFont(Label->Font),
                QtAlignment(Label->Alignment));
  }
  bool event(QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    if (Label->ShowHint && !Label->Hint.empty()) {
      auto* help = static_cast<QHelpEvent*>(event);
      QToolTip::showText(help->globalPos(), PlainToolTip(Label->Hint), this, QRect(),
                         ToolTipShowMilliseconds);
      // Qt takes a tip away at a click or an activation change, but at a key press only on
      // macOS: the next key press, a modifier's too, takes it away here.
      qApp->installEventFilter(this);
    }
    // Also true without a hint: the event counts as handled and does not go on to the parent
    // widget.
    return true;
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      qApp->removeEventFilter(this);
      QToolTip::hideText();
    }
    // The base class lets the event pass, so the key that hides the tip still reaches the focused
    // widget.
    return QWidget::eventFilter(watched, event);
  }

 private:
  TLabel* Label;
};

TAlignment AlignmentOf(const TLayoutValue& value) {
  return NamedValue<TAlignment>(value,
                                {{"taLeftJustify", TAlignment::taLeftJustify},
                                 {"taRightJustify", TAlignment::taRightJustify},
                                 {"taCenter", TAlignment::taCenter}},
                                "alignment");
}

}  // namespace

// --- TControl

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), Widget(widget) {
  // A font changed on the control itself stops following the parent's. FontChanged is virtual, so
  // a change made after construction reaches the derived class too.
  Font.OnChange = [this] {
    ParentFont = false;
    FontChanged();
  };
}

// Qt deletes child widgets along with their parent, so controls placed on this one must be
// destroyed before it.
TControl::~TControl() { delete Widget; }

// A framed window's bounds include its frame; a borderless window's and a control's are its
// client bounds, so no frame that the window manager reports can change them.
bool TControl::HasFrame() const {
  return Widget->isWindow() && !(Widget->windowFlags() & Qt::FramelessWindowHint);
}

QRect TControl::Bounds() const { return HasFrame() ? Widget->frameGeometry() : Widget->geometry(); }

// A window's place is counted from the primary monitor's top-left corner; a control's from its
// parent's.
QPoint TControl::Origin() const {
  return Widget->isWindow() ? QPoint(Screen->Left(), Screen->Top()) : QPoint();
}

int TControl::Left() const { return Bounds().x() - Origin().x(); }
int TControl::Top() const { return Bounds().y() - Origin().y(); }
int TControl::Width() const { return Bounds().width(); }
int TControl::Height() const { return Bounds().height(); }
int TControl::ClientWidth() const { return Widget->width(); }
int TControl::ClientHeight() const { return Widget->height(); }

void TControl::SetLeft(int left) { MoveTo(left, Top()); }
void TControl::SetTop(int top) { MoveTo(Left(), top); }
// The frame's share is the outer width less the client width, and zero without a frame. With an
// outer width of 316 and a client width of 300, asking for 400 gives a client width of 384.
void TControl::SetWidth(int width) { SetClientWidth(width - (Width() - ClientWidth())); }
void TControl::SetHeight(int height) { SetClientHeight(height - (Height() - ClientHeight())); }
void TControl::SetClientWidth(int width) { Widget->resize(SizeOf(width), Widget->height()); }
void TControl::SetClientHeight(int height) { Widget->resize(Widget->width(), SizeOf(height)); }

void TControl::MoveTo(int left, int top) {
  // Adds the origin that Left and Top subtract, so a written place reads back the same. With the
  // primary monitor starting at x 1920, a window's left of 10 becomes 1930 on the desktop.
  QPoint place = QPoint(left, top) + Origin();
  // For a framed window, move places the frame's corner, while setGeometry places the client area;
  // the choice has to match the rectangle that Bounds reports.
  if (HasFrame())
    Widget->move(place);
  else
    Widget->setGeometry(place.x(), place.y(), Widget->width(), Widget->height());
}

// A window of no width or height is unmapped by the window system, so a window keeps at least
// one pixel; a control may be empty.
int TControl::SizeOf(int requested) const {
  return std::max(requested, Widget->isWindow() ? 1 : 0);
}

void TControl::SetVisible(bool visible) {
  // Kept apart from the widget's own state, which Qt changes on reparenting; SetParent relies on
  // it to show the control again.
  IsVisible = visible;
  Widget->setVisible(visible);
}

// The font is taken after the widget has moved to its new parent. ParentFont is set again after
// Assign, because OnChange clears it when the font changes. Qt hides a widget whose parent is set,
// hence the show at the end.
void TControl::SetParent(TControl* parent) {
  ParentControl = parent;
  Widget->setParent(parent ? parent->Widget : nullptr);
  if (parent && ParentFont) {
    Font.Assign(parent->Font);
    ParentFont = true;
  }
  FontChanged();
  if (IsVisible) Widget->show();
}

void TControl::FontChanged() {
  Widget->setFont(ToQFont(Font));
  QPalette palette = Widget->palette();
  // Both roles are set because Qt draws plain text with WindowText and button captions with
  // ButtonText.
  palette.setColor(QPalette::WindowText, ToQColor(Font.Color()));
  palette.setColor(QPalette::ButtonText, ToQColor(Font.Color()));
  Widget->setPalette(palette);
  Widget->update();
}

void TControl::SetProperty(const std::string& name, const TLayoutValue& value) {
  if (name == "Left") return SetLeft(value.Integer());
  if (name == "Top") return SetTop(value.Integer());
  if (name == "Width") return SetWidth(value.Integer());
  if (name == "Height") return SetHeight(value.Integer());
  if (name == "ClientWidth") return SetClientWidth(value.Integer());
  if (name == "ClientHeight") return SetClientHeight(value.Integer());
  if (name == "Visible") return SetVisible(value.Boolean());
  if (name == "Hint") {
    Hint = value.String();
    return;
  }
  if (name == "ShowHint") {
    ShowHint = value.Boolean();
    return;
  }
  // Read as a boolean but not kept, so a layout that names it still loads.
  if (name == "ParentShowHint") return void(value.Boolean());
  if (name == "ParentFont") {
    ParentFont = value.Boolean();
    return;
  }
  if (name == "TabOrder") {
    TabOrder = value.Integer();
    return;
  }
  if (name == "Color") {
    Color = ColorOf(value);
    Widget->update();
    return;
  }
  // The prefix is five characters long, so Font.Name reaches the font as Name.
  if (name.starts_with("Font.")) return Font.SetProperty(name.substr(5), value);
  TComponent::SetProperty(name, value);
}

// --- TLabel

TLabel::TLabel(TComponent* owner) : TControl(owner, nullptr) { Widget = new TLabelWidget(this); }

// The order matters: the fit measures DisplayCaption, so it must be converted first. An unchanged
// caption and cut return early, sparing the conversion, the measuring and the repaint.
void TLabel::SetCaption(const std::string& caption, TTextCut cut) {
  if (caption == Text && cut == Cut) return;
  Text = caption;
  Cut = cut;
  UpdateDisplayCaption();
  FitToCaption();
  Widget->update();
}

// Must run after each change of Text, Cut or ShowAccelChar. Without access characters, R&D is
// stored as R&&D, which is drawn as R&D again.
void TLabel::UpdateDisplayCaption() {
  QString shown = ToDisplay(Text, Cut);
  // Without access characters every "&" is an ordinary character, in the fit as in the drawing.
  if (!ShowAccelChar) shown.replace("&", "&&");
  static_cast<TLabelWidget*>(Widget)->DisplayCaption = shown;
}

void TLabel::FitToCaption() {
  if (!AutoSize) return;
  Widget->resize(MeasureCaption(static_cast<TLabelWidget*>(Widget)->DisplayCaption, ToQFont(Font)));
}

// Also reached from SetParent, so a label that takes its parent's font is measured anew in it.
void TLabel::FontChanged() {
  TControl::FontChanged();
  FitToCaption();
}

// Caption and AutoSize from a layout do not resize the label themselves; it is fitted here, when
// text, font and AutoSize are all final.
void TLabel::Loaded() { FitToCaption(); }

void TLabel::SetProperty(const std::string& name, const TLayoutValue& value) {
  if (name == "Caption") {
    Text = value.String();
    // A stored caption is taken with the default cut, dropping one left by an earlier SetCaption.
    Cut = {};
    UpdateDisplayCaption();
    return;
  }
  if (name == "AutoSize") {
    AutoSize = value.Boolean();
    return;
  }
  if (name == "Alignment") {
    Alignment = AlignmentOf(value);
    return;
  }
  if (name == "ShowAccelChar") {
    ShowAccelChar = value.Boolean();
    UpdateDisplayCaption();
    return;
  }
  if (name == "Transparent" || name == "WordWrap") return void(value.Boolean());
  TControl::SetProperty(name, value);
}

// --- TButton

TButton::TButton(TComponent* owner) : TControl(owner, new QPushButton) {
  auto* button = static_cast<QPushButton*>(Widget);
  // The widget is deleted in the control's destructor, which ends the connection, so the captured
  // pointer does not outlive its use.
  QObject::connect(button, &QPushButton::clicked, [this] { Click(); });
}

void TButton::SetCaption(const std::string& caption) {
  Text = caption;
  static_cast<QPushButton*>(Widget)->setText(ToDisplay(caption));
}

bool TButton::Default() const { return static_cast<QPushButton*>(Widget)->isDefault(); }
void TButton::SetDefault(bool isDefault) {
  static_cast<QPushButton*>(Widget)->setDefault(isDefault);
}
void TButton::SetFocus() { Widget->setFocus(Qt::OtherFocusReason); }

void TButton::Click() {
  // The handler is looked up at each click, so it can be set or replaced after construction;
  // without one a click does nothing.
  if (OnClick) RunGuarded([this] { OnClick(this); });
}

void TButton::SetProperty(const std::string& name, const TLayoutValue& value) {
  if (name == "Caption") return SetCaption(value.String());
  if (name == "Default") return SetDefault(value.Boolean());
  TControl::SetProperty(name, value);
}

void TButton::SetEvent(const std::string& event, const TEventHandler& handler) {
  // Both the name and the handler's type must match; an OnClick with another kind of handler goes
  // to the base class like an unknown event.
  if (event == "OnClick" && std::holds_alternative<TNotifyEvent>(handler)) {
    OnClick = std::get<TNotifyEvent>(handler);
    return;
  }
  TControl::SetEvent(event, handler);
}

// --- TEdit

TEdit::TEdit(TComponent* owner) : TControl(owner, new QLineEdit) {}

// Converted from the widget at each call, so it includes what the user has typed since SetText.
std::string TEdit::Text() const { return FromDisplay(static_cast<QLineEdit*>(Widget)->text()); }
void TEdit::SetText(const std::string& text) {
  static_cast<QLineEdit*>(Widget)->setText(ToDisplay(text));
}
void TEdit::SetFocus() { Widget->setFocus(Qt::OtherFocusReason); }

void TEdit::SetProperty(const std::string& name, const TLayoutValue& value) {
  if (name == "Text") return SetText(value.String());
  TControl::SetProperty(name, value);
}

// --- TBevel

TBevel::TBevel(TComponent* owner) : TControl(owner, new QFrame) {
  static_cast<QFrame*>(Widget)->setFrameStyle(QFrame::Box | QFrame::Sunken);
}
