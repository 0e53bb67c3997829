#include "platform/FontChooser.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/QtBridge.h"

namespace {

class TFontChooserDialog : public QDialog {
 public:
  explicit TFontChooserDialog(const TFont& font) : Color(ToQColor(font.Color())) {
    setWindowTitle(QString::fromUtf8("Betűtípus"));
    setWindowModality(Qt::ApplicationModal);

    Panel = new QFontDialog(this);
    Panel->setWindowFlags(Qt::Widget);
    Panel->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    Panel->setCurrentFont(ToQFont(font));

    ColorButton = new QPushButton(QString::fromUtf8("Szín..."), this);
    connect(ColorButton, &QPushButton::clicked, this, [this] { PickColor(); });
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(QString::fromUtf8("Betűszín:"), this));
    Swatch = new QLabel(this);
    Swatch->setFixedSize(48, 20);
    colorRow->addWidget(Swatch);
    colorRow->addWidget(ColorButton);
    colorRow->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("Rendben"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("Mégse"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);
    ShowColor();
  }

  QFont ChosenFont() const { return Panel->currentFont(); }
  QColor ChosenColor() const { return Color; }

 private:
  void PickColor() {
    QColor picked = QColorDialog::getColor(Color, this, QString::fromUtf8("Betűszín"));
    if (picked.isValid()) Color = picked;
    ShowColor();
  }
  void ShowColor() {
    Swatch->setStyleSheet("background-color: " + Color.name() + "; border: 1px solid gray;");
  }

  QFontDialog* Panel;
  QPushButton* ColorButton;
  QLabel* Swatch;
  QColor Color;
};

}  // namespace

bool ChooseFont(TFont& font) {
  TFontChooserDialog dialog(font);
  if (dialog.exec() != QDialog::Accepted) return false;
  QColor color = dialog.ChosenColor();
  // A system colour stays as it is unless the user picked another colour.
  if (color != ToQColor(font.Color())) font.SetColor(FromQColor(color));
  AssignQFont(font, dialog.ChosenFont());
  return true;
}
