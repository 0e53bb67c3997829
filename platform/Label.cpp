#include "platform/Label.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

#include "platform/CaptionText.h"
#include "platform/CodePage.h"
#include "platform/Layout.h"
#include "platform/QtBridge.h"

namespace {

constexpr int ToolTipShowMilliseconds = 2500;

// Tool-tip text is always plain: a hint like <b>x</b> shows those characters.
QString PlainToolTip(const std::string& hint) {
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
    return true;
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      qApp->removeEventFilter(this);
      QToolTip::hideText();
    }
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

// The caption as it is measured and drawn.
QString ShownText(const std::string& text, TTextCut cut, bool showAccelChar) {
  QString shown = ToDisplay(text, cut);
  // Without access characters every "&" is an ordinary character, in the fit as in the drawing.
  if (!showAccelChar) shown.replace("&", "&&");
  return shown;
}

}  // namespace

TLabel::TLabel(TComponent* owner) : TControl(owner) {}

QWidget* TLabel::CreateWidget() { return new TLabelWidget(this); }

void TLabel::WidgetCreated() { UpdateDisplayCaption(); }

void TLabel::SetCaption(const std::string& caption, TTextCut cut) {
  if (caption == Text && cut == Cut) return;
  Text = caption;
  Cut = cut;
  UpdateDisplayCaption();
  FitToCaption();
  if (Widget) Widget->update();
}

QString TLabel::ShownCaption() const { return ShownText(Text, Cut, ShowAccelChar); }

// The widget keeps the caption as it is drawn; without one it is converted when it is needed.
void TLabel::UpdateDisplayCaption() {
  if (Widget) static_cast<TLabelWidget*>(Widget)->DisplayCaption = ShownCaption();
}

// Measured when the size is needed: a hidden dialog's labels wait for its first opening, and the
// fits of a layout's load come to one.
void TLabel::FitToCaption() {
  if (!AutoSize) return;
  FitSource.reset();
  if (!Widget) FitSource.emplace(Text, Cut, ShowAccelChar, Font);
  SizeToMeasure();
}

// What was asked for: the caption and the font as they were at the fit.
void TLabel::MeasureSize(int& width, int& height) const {
  QSize size =
      Widget ? MeasureCaption(static_cast<TLabelWidget*>(Widget)->DisplayCaption, ToQFont(Font))
             : MeasureCaption(ShownText(FitSource->Text, FitSource->Cut, FitSource->ShowAccelChar),
                              ToQFont(FitSource->Font));
  width = size.width();
  height = size.height();
}

void TLabel::FontChanged() {
  TControl::FontChanged();
  FitToCaption();
}

void TLabel::Loaded() { FitToCaption(); }

void TLabel::SetProperty(const std::string& name, const TLayoutValue& value) {
  if (name == "Caption") {
    Text = value.String();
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
