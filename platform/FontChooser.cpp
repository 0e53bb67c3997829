#include "platform/FontChooser.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>
#include <QWindow>
#include <climits>

#include "platform/Application.h"
#include "platform/Component.h"
#include "platform/KeyboardReturn.h"
#include "platform/QtBridge.h"
#include "platform/ReusedDialog.h"

namespace {

// Qt's font panel, embedded in the chooser. Left alone, it hides itself on its own Esc and on
// Enter in its lists, and swallows Enter in its boxes; here all of them end the whole chooser.
class TFontPanel : public QFontDialog {
 public:
  explicit TFontPanel(QDialog* chooser) : QFontDialog(chooser), Chooser(chooser) {
    setWindowFlags(Qt::Widget);
    setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    AcceptEveryPositiveSize();
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == 0) return accept();
    QFontDialog::keyPressEvent(event);
  }
  void done(int result) override { Chooser->done(result); }

 private:
  // The panel's size box stops at 512 points; any size whose pixel height a font can hold will do.
  void AcceptEveryPositiveSize() {
    int largest = MulDivRounded(INT_MAX, 72, ScreenPixelsPerInch());
    for (QLineEdit* box : findChildren<QLineEdit*>())
      if (qobject_cast<const QIntValidator*>(box->validator()))
        box->setValidator(new QIntValidator(1, largest, box));
  }

  QDialog* Chooser;
};

// The panel starts from the face and style that the font draws with: the face may stand in for
// the font's name, and the panel would not find a style by its translated generic name.
QFont StartFont(const TFont& font) {
  QFont start = ToQFont(font);
  QFontInfo drawn(start);
  start.setFamily(drawn.family());
  start.setStyleName(drawn.styleName());
  return start;
}

// Built once and reused: each chooser built anew would leave its buttons' icons in Qt's pixmap
// cache under new keys, since a style makes a new icon for every button it is asked for.
class TFontChooserDialog : public TReusedDialog<QDialog> {
 public:
  TFontChooserDialog() {
    setWindowTitle(QString::fromUtf8("Betűtípus"));
    setWindowModality(Qt::ApplicationModal);

    Panel = new TFontPanel(this);

    ColorButton = new QPushButton(QString::fromUtf8("Szín..."), this);
    connect(ColorButton, &QPushButton::clicked, this, [this] { PickColor(); });
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(QString::fromUtf8("Betűszín:"), this));
    Swatch = new QLabel(this);
    Swatch->setFixedSize(48, 20);
    colorRow->addWidget(Swatch);
    colorRow->addWidget(ColorButton);
    colorRow->addStretch();
    Picker = new TReusedDialog<QColorDialog>(this);
    Picker->setWindowTitle(QString::fromUtf8("Betűszín"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("Rendben"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("Mégse"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
  }

  // Shows the font as a new chooser would: its face, size, style and colour, and the keyboard
  // where a new chooser puts it, not where the last opening left it.
  void StartFrom(const TFont& font) {
    Panel->setCurrentFont(StartFont(font));
    Untouched = Panel->currentFont();
    Color = ToQColor(font.Color());
    ShowColor();
    if (QWidget* focused = focusWidget()) focused->clearFocus();
  }

  // Stacked with the window it is opened from: a window manager keeps a window above the one it
  // belongs to, in that window's layer (the settings dialog is in the kept-above ticker's).
  void BelongTo(QWidget* opener) {
    bool ownWindow = opener && (opener == this || isAncestorOf(opener));
    QWidget* parent = opener && !ownWindow && opener->isVisible() ? opener : nullptr;
    winId();
    windowHandle()->setTransientParent(parent ? parent->windowHandle() : nullptr);
  }

  // The panel's font as it was before the user touched anything, and as it is now.
  QFont UntouchedFont() const { return Untouched; }
  QFont ChosenFont() const { return Panel->currentFont(); }
  QColor ChosenColor() const { return Color; }

 private:
  void PickColor() {
    Picker->setCurrentColor(Color);
    if (Picker->exec() == QDialog::Accepted && Picker->selectedColor().isValid())
      Color = Picker->selectedColor();
    ShowColor();
  }
  void ShowColor() {
    Swatch->setStyleSheet("background-color: " + Color.name() + "; border: 1px solid gray;");
  }

  TFontPanel* Panel;
  QFont Untouched;
  QPushButton* ColorButton;
  QLabel* Swatch;
  QColorDialog* Picker;
  QColor Color;
};

// The chooser of the run, owned by the application object so that it goes before Qt does.
class TFontChooserOwner : public TComponent {
 public:
  explicit TFontChooserOwner(TComponent* owner) : TComponent(owner) { Current = this; }
  ~TFontChooserOwner() override { Current = nullptr; }

  static TFontChooserDialog& Chooser() {
    if (!Current) new TFontChooserOwner(Application);
    return Current->Dialog;
  }

 private:
  TFontChooserDialog Dialog;
  static inline TFontChooserOwner* Current = nullptr;
};

}  // namespace

bool ChooseFont(TFont& font) {
  // The keyboard goes back to the control that opened the chooser when it closes.
  TKeyboardReturn keyboard;
  TFontChooserDialog& dialog = TFontChooserOwner::Chooser();
  dialog.BelongTo(keyboard.ActiveWindow());
  dialog.StartFrom(font);
  if (dialog.exec() != QDialog::Accepted) return false;
  QColor color = dialog.ChosenColor();
  // A system colour stays as it is unless the user picked another colour.
  if (color != ToQColor(font.Color())) font.SetColor(FromQColor(color));
  AssignChangedQFont(font, dialog.UntouchedFont(), dialog.ChosenFont());
  return true;
}
